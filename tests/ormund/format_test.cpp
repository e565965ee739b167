// Tests of the message formatter.
#include "ormund/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// Checks formatText, which extends printf directives with conditional sections, argument numbers
// and hidden output. Integers set condition bits as they are formatted: after a 1 condition 1
// holds, after a 0 condition 0. A section such as %1{a%|b%} shows its first part if the condition
// holds and its second if not, and '!' reverses the test. fmt() wraps the call and copies the
// result by pointer and length into a std::string for comparison. The last tests fill a Format
// record themselves to reach its argument limit, its formatter functions and its condition bits.
template <typename... Args>
std::string fmt(const char* text, const Args&... args)
{
    simple_string result = formatText(text, args...);
    return std::string(result.c_str(), result.length());
}

}  // namespace

TEST(FormatText, PluralSectionFollowsTheLastInteger)
{
    // %!1{ shows the "s" unless the last integer was 1, so 0 takes the plural as well.
    EXPECT_EQ(fmt("%d fight%!1{s%}", 0), "0 fights");
    EXPECT_EQ(fmt("%d fight%!1{s%}", 1), "1 fight");
    EXPECT_EQ(fmt("%d fight%!1{s%}", 2), "2 fights");
    // For 1 the reversed condition fails, so the part behind %| is shown, and " has" replaces "s
    // have".
    EXPECT_EQ(fmt("%d ship%!1{s have%| has%} been written back to the game.", 1),
              "1 ship has been written back to the game.");
    EXPECT_EQ(fmt("%d ship%!1{s have%| has%} been written back to the game.", 3),
              "3 ships have been written back to the game.");
    // Negative values set the bits from their magnitude.
    EXPECT_EQ(fmt("%d point%!1{s%}", -1), "-1 point");
}

TEST(FormatText, OnlyTheShownAlternativeConsumesItsArgument)
{
    // Both alternatives contain a %s, but there is one text for them. If the hidden one used it up
    // too, the last %d would find no 7.
    EXPECT_EQ(fmt("%d %1{%s%|%ss%} [%d]", 1, "torpedo", 7), "1 torpedo [7]");
    EXPECT_EQ(fmt("%d %1{%s%|%ss%} [%d]", 3, "torpedo", 7), "3 torpedos [7]");
}

TEST(FormatText, HiddenDirectiveStillSetsTheBits)
{
    // %0$!d goes back to argument 0 and formats the 2 again without printing it, so the section
    // after it depends on the 2.
    EXPECT_EQ(fmt(" %d %s unit%0$!d%!1{s%}", 2, "fighter"), " 2 fighter units");
    EXPECT_EQ(fmt(" %d %s unit%0$!d%!1{s%}", 1, "fighter"), " 1 fighter unit");
    // Without the re-evaluation the bits would still be those of 1.
    EXPECT_EQ(fmt("%d %!d%d unit%!1{s%}", 5, 1, 2), "5 2 units");
    // Hiding drops the padding as well, so the widths of 5 leave no spaces between the bars.
    EXPECT_EQ(fmt("%!5d|%!-5s|", 3, "x"), "||");
}

TEST(FormatText, ArgumentNumbers)
{
    // Argument numbers count from 0, unlike the positions of POSIX printf, which count from 1.
    EXPECT_EQ(fmt("%1$s %0$s", "a", "b"), "b a");
    // A directive without a number goes on behind the last one used: after argument 1 comes
    // argument 2, the "c".
    EXPECT_EQ(fmt("%1$s %s", "a", "b", "c"), "b c");
    // Flags before the '$' are dropped, flags after it count; '!' survives the '$'.
    EXPECT_EQ(fmt("%-0$5d|", 42), "   42|");
    EXPECT_EQ(fmt("%0$-5d|", 42), "42   |");
    EXPECT_EQ(fmt("%!0$d%0$05d", 42), "00042");
    // An index beyond the arguments gives <invalid> and does not move.
    EXPECT_EQ(fmt("%7$d %d", 1), "<invalid> <invalid>");
}

TEST(FormatText, SectionsAndTheirEdges)
{
    // No argument has been formatted yet, so all conditions are false and only the reversed one
    // shows its text.
    EXPECT_EQ(fmt("%!1{x%}"), "x");
    EXPECT_EQ(fmt("%1{x%}"), "");
    EXPECT_EQ(fmt("%1{a%|b%}"), "b");
    EXPECT_EQ(fmt("%!d%0{zero%|other%}", 0), "zero");
    // Section numbers are taken modulo 32.
    EXPECT_EQ(fmt("%!d%33{one%}", 1), "one");
    // A section inside a hidden one stays hidden, whatever its own condition.
    EXPECT_EQ(fmt("%!d[%1{a%!1{b%}c%}]", 0), "[]");
    // The 0 opens the outer section, and since condition 1 is false the reversed inner one shows
    // "b" and skips "B".
    EXPECT_EQ(fmt("%!d[%0{a%!1{b%|B%}c%}]", 0), "[abc]");
    // Hidden text uses no argument and runs no formatter: the bits stay those of 1.
    EXPECT_EQ(fmt("%!d%0{%d%}%1{one%}", 1, 0), "one");
    // Unbalanced '|' and '}' are ignored.
    EXPECT_EQ(fmt("a%|b%}c"), "abc");
    // Texts and floating values leave the bits alone.
    EXPECT_EQ(fmt("%!d%s%.1f%1{ one%}", 1, "t", 0.0), "t0.0 one");
}

TEST(FormatText, PercentInvalidAndTruncatedDirectives)
{
    EXPECT_EQ(fmt("%d%%", 50), "50%");
    // A percent sign obeys the width like other output: two spaces and the sign make 3 characters.
    EXPECT_EQ(fmt("%3%|"), "  %|");
    EXPECT_EQ(fmt("%s"), "<invalid>");
    EXPECT_EQ(fmt("%s %s", "a"), "a <invalid>");
    // A directive cut off by the end of the text prints nothing, not even <invalid>.
    EXPECT_EQ(fmt("abc%"), "abc");
    EXPECT_EQ(fmt("abc%-5.2"), "abc");
    EXPECT_EQ(fmt("%d (%.1f%%)", 3, 37.5), "3 (37.5%)");
    EXPECT_EQ(fmt("no directives"), "no directives");
}

TEST(FormatText, IntegerWidthPrecisionAndFlags)
{
    struct Case {
        const char* format;
        int value;
        const char* expected;
    };
    // Zero padding goes between the sign or prefix and the digits, so %05d of -42 gives -0042.
    // Precision is a minimum number of digits and is applied before grouping: %'.7d turns 1 into
    // 0000001 and then into 0,000,001. Unlike printf, %.0d of 0 still prints a digit.
    const Case cases[] = {
        {"%5d", 42, "   42"},
        {"%-5d|", 42, "42   |"},
        {"%05d", -42, "-0042"},
        {"%+d", 5, "+5"},
        {"% d", 5, " 5"},
        {"%+5d", 5, "   +5"},
        {"%+05d", 5, "+0005"},
        {"%+0d", 5, "+5"},
        {"%0d", -5, "-5"},
        {"%'d", 1234567, "1,234,567"},
        {"%'d", -1234567, "-1,234,567"},
        {"%'d", 123, "123"},
        {"%#x", 255, "0xff"},
        {"%#X", 255, "0XFF"},
        {"%#08x", 255, "0x0000ff"},
        {"%#o", 8, "010"},
        {"%#o", 0, "0"},
        {"%o", 8, "10"},
        {"%c", 65, "A"},
        {"%5c", 66, "    B"},
        {"%.3d", 7, "007"},
        {"%.0d", 0, "0"},
        {"%10d", 1, "         1"},
        {"%x", -1, "ffffffff"},
        {"%u", -1, "4294967295"},
        {"%d", std::numeric_limits<int>::min(), "-2147483648"},
        {"%.5d", -42, "-00042"},
        {"%'.7d", 1, "0,000,001"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fmt(c.format, c.value), c.expected) << c.format << " of " << c.value;
    }
}

TEST(FormatText, EachIntegerTypeWidensAsItsFormatter)
{
    EXPECT_EQ(fmt("%d", short(-1)), "-1");
    // The short is sign-extended to 32 bits before printing, hence eight digits and not ffff.
    EXPECT_EQ(fmt("%x", short(-1)), "ffffffff");
    EXPECT_EQ(fmt("%d", static_cast<unsigned short>(65535)), "65535");
    EXPECT_EQ(fmt("%d", static_cast<unsigned char>(200)), "200");
    EXPECT_EQ(fmt("%c", static_cast<unsigned char>('z')), "z");
    // Signedness comes from the argument's type, so %d does not turn this value into -1.
    EXPECT_EQ(fmt("%d", 4294967295u), "4294967295");
    EXPECT_EQ(fmt("%X", 0xBEEFu), "BEEF");
    // long is a 32-bit quantity in these messages.
    EXPECT_EQ(fmt("%d", -5L), "-5");
    // Only the low 32 bits count: 0x100000005 loses its top bit and leaves 5.
    EXPECT_EQ(fmt("%d", 0x100000005UL), "5");
    EXPECT_EQ(fmt("%d bit%!1{s%}", static_cast<unsigned char>(1)), "1 bit");
}

TEST(FormatText, FixedForm)
{
    struct Case {
        const char* format;
        double value;
        const char* expected;
    };
    // Rounding may add a digit in front, as when 9.96 becomes 10.0. Two results differ from
    // printf: %.0f keeps the decimal point, giving "5.", and negative zero prints without a sign.
    const Case cases[] = {
        {"%.1f", 9.96, "10.0"},
        {"%.1f", 99.96, "100.0"},
        {"%.1f", 0.96, "1.0"},
        {"%.1f", 0.05, "0.1"},
        {"%.1f", 0.001, "0.0"},
        {"%.1f", 12.34, "12.3"},
        {"%.1f", -12.34, "-12.3"},
        {"%.1f", 100, "100.0"},
        {"%.0f", 5, "5."},
        {"%.0f", 0.7, "1."},
        {"%f", 0, "0.000000"},
        {"%f", -0.0, "0.000000"},
        {"%f", 3.14159, "3.141590"},
        {"%10.2f|", 3.14159, "      3.14|"},
        {"%-8.2f|", 3.14159, "3.14    |"},
        {"%08.2f", -3.14159, "-0003.14"},
        {"%+.1f", 2, "+2.0"},
        {"% .1f", 2, " 2.0"},
        {"%+08.1f", 2, "+00002.0"},
        {"%'.1f", 1234567.0, "1,234,567.0"},
        {"%.3f", 0.0005, "0.001"},
        {"%.3f", 0.0004, "0.000"},
        {"%.2f", 999.999, "1000.00"},
        {"%.1f", 1e-300, "0.0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fmt(c.format, c.value), c.expected) << c.format << " of " << c.value;
    }
    // The largest double has 309 digits before the point, and the point that %.0f keeps makes 310
    // characters. Only the first 16 digits are compared, about as many as a double determines.
    const std::string huge = fmt("%.0f", std::numeric_limits<double>::max());
    EXPECT_EQ(huge.size(), 310u);
    EXPECT_EQ(huge.substr(0, 16), "1797693134862315");
}

TEST(FormatText, ExponentAndGeneralForms)
{
    struct Case {
        const char* format;
        double value;
        const char* expected;
    };
    // In the general form precision counts the digits after the point, not the significant ones as
    // in printf, so %.1g of 1234 gives 1.2e+03. Trailing zeros are removed unless '#' is given.
    // 1000000 still prints in fixed form, while 1e7 switches to the exponent.
    const Case cases[] = {
        {"%e", 12345.678, "1.234568e+04"},
        {"%.2E", 0.000123, "1.23E-04"},
        {"%e", 0, "0.000000e+00"},
        {"%e", 1e100, "1.000000e+100"},
        {"%e", -2.5, "-2.500000e+00"},
        {"%.1e", 9.96, "1.0e+01"},
        {"%e", 4.9406564584124654e-324, "4.940656e-324"},
        {"%e", 1.7976931348623157e308, "1.797693e+308"},
        {"%g", 1234.5, "1234.5"},
        {"%g", 10, "10"},
        {"%g", 0.00001, "1e-05"},
        {"%g", 0, "0"},
        {"%#g", 2, "2.000000"},
        {"%g", 0.5, "0.5"},
        {"%g", 1e7, "1e+07"},
        {"%G", 0.00001, "1E-05"},
        {"%g", 1000000, "1000000"},
        {"%.1g", 1234, "1.2e+03"},
        {"%.0g", 0.5, "0.5"},
        {"%g", -3, "-3"},
        {"%g", 1, "1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fmt(c.format, c.value), c.expected) << c.format << " of " << c.value;
    }
}

TEST(FormatText, InfinityAndNanPrintAsWords)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(fmt("%f", inf), "inf");
    EXPECT_EQ(fmt("%e", -inf), "-inf");
    EXPECT_EQ(fmt("%g", nan), "nan");
    EXPECT_EQ(fmt("%+.1f", inf), "+inf");
    EXPECT_EQ(fmt("%6.1f|", -inf), "  -inf|");
    // The zero flag does not apply to words; the field is filled with spaces instead.
    EXPECT_EQ(fmt("%06.1f", inf), "   inf");
}

TEST(FormatText, TextsAndPointers)
{
    const simple_string abc("abc");
    EXPECT_EQ(fmt("%.2s", abc), "ab");
    // Precision cuts a text but never extends it, so 5 leaves the three letters alone.
    EXPECT_EQ(fmt("%.5s|%s", abc, abc), "abc|abc");
    EXPECT_EQ(fmt("%.2s", "abc"), "ab");
    EXPECT_EQ(fmt("%6s|%-6s|", "abc", abc), "   abc|abc   |");
    // The argument's type selects the formatter, so a text prints as a text even under %d.
    EXPECT_EQ(fmt("%d", abc), "abc");
    EXPECT_EQ(fmt("%s", static_cast<const char*>(nullptr)), "(nil)");
    EXPECT_EQ(fmt("%p", static_cast<const char*>(nullptr)), "(nil)");
    EXPECT_EQ(fmt("%s", simple_string()), "");

    // Pointers print all 64 bits, and set the condition bits like integers.
    const char* p = reinterpret_cast<const char*>(uintptr_t(0x123456789abcdef0ULL));
    // The address is made up, which works because %p prints the pointer and does not read what it
    // points to.
    EXPECT_EQ(fmt("%p", p), "0x123456789abcdef0");
    EXPECT_EQ(fmt("%20p|", p), "  0x123456789abcdef0|");
    // The address 1 sets condition 1 just as the integer 1 does.
    const char* one = reinterpret_cast<const char*>(uintptr_t(1));
    EXPECT_EQ(fmt("%p%1{ one%}", one), "0x1 one");
}

TEST(FormatText, RecordHoldsAtMostTenArguments)
{
    // Eleven directives meet eleven added values, but the record stops at ten. The value 10 is
    // dropped, and the last directive finds no argument.
    Format format("%d%d%d%d%d%d%d%d%d%d%d");
    for (int i = 0; i < 11; ++i) {
        format << i;
    }
    EXPECT_EQ(format.getCount(), Format::maxArgs);
    const simple_string result = formatText(format);
    EXPECT_STREQ(result.c_str(), "0123456789<invalid>");
}

TEST(FormatText, FormatterReceivesTheDirective)
{
    struct Seen {
        static simple_string formatter(FormatValue value, char conversion, int width, int precision,
                                       int flags, const Format&)
        {
            // The function prints its own parameters, so the result shows what it was called with.
            // The cast to int lets %c print the conversion letter.
            return formatText("%d:%c:%d:%d:%d", static_cast<int>(value), static_cast<int>(conversion), width,
                              precision, flags);
        }
    };
    // The unusual letters q and y are passed on to the formatter as they are. The second directive
    // shows the defaults: width 0, precision -1 for none given, and no flags.
    Format format("[%'-#5.3q] [%y]");
    format.add(7, Seen::formatter).add(8, Seen::formatter);
    const simple_string result = formatText(format);
    EXPECT_STREQ(result.c_str(), "[7:q:5:3:37] [8:y:0:-1:0]");
}

TEST(FormatText, ConditionBitsStartClearOnEveryCall)
{
    Format format("%1{set%|clear%}");
    // If bits left in the record survived into the call, the first alternative "set" would appear.
    format.setConditions(0xFFFFFFFF);
    EXPECT_STREQ(formatText(format).c_str(), "clear");
}

TEST(FormatText, OversizedNumbersInTheFormatStayBounded)
{
    // Taken literally this width would ask for almost 100 billion characters.
    const std::string padded = fmt("%99999999999d", 1);
    EXPECT_LE(padded.size(), 1000u);
    EXPECT_EQ(padded.back(), '1');
    // The number is 2 to the power of 32 and would wrap to 0 in 32 bits. The "1.00" checked below
    // rules that out, since precision 0 gives just "1.".
    const std::string precise = fmt("%.4294967296f", 1.0);
    EXPECT_LE(precise.size(), 1100u);
    EXPECT_EQ(precise.substr(0, 4), "1.00");
}
