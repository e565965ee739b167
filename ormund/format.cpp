// The message formatter: directive parser, sections and the per-type conversions.
#include "ormund/format.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

// Widths and precisions come from translated texts; larger values are cut to this so that a
// damaged translation cannot ask for gigabytes of padding.
constexpr uint32_t maxWidth = 1000;

simple_string toSimpleString(const std::string& text)
{
    if (text.empty()) {
        return simple_string();
    }
    return simple_string(text.data(), static_cast<uint32_t>(text.size()));
}

// Records whether the latest number was zero (bit 0) or one (bit 1) for the sections that
// formatText opens with '{'. Any other value clears both bits, and the higher bits are kept.
void setConditionBits(const Format& format, uint64_t value)
{
    uint32_t bits = format.getConditions() & ~3u;
    if (value == 0) {
        bits |= 1;
    } else if (value == 1) {
        bits |= 2;
    }
    format.setConditions(bits);
}

// A ',' before every group of three digits, counted from the right.
std::string groupThousands(const std::string& digits)
{
    std::string result;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        // For "1234567" the comma falls before index 1 (6 digits left) and index 4 (3 left),
        // giving "1,234,567". Index 0 is excluded so that "123" gets no leading comma.
        if (i != 0 && (n - i) % 3 == 0) {
            result += ',';
        }
        result += digits[i];
    }
    return result;
}

// A minus wins over '+', and '+' wins over the space flag.
std::string sign(bool negative, int flags)
{
    if (negative) {
        return "-";
    } else if (flags & fmt_Plus) {
        return "+";
    } else if (flags & fmt_Space) {
        return " ";
    } else {
        return std::string();
    }
}

long double powerOfTen(uint32_t n)
{
    // Multiplies the squares that match the set bits of n: 13 is 8 + 4 + 1, so the result is 10^1
    // * 10^4 * 10^8.
    long double result = 1;
    long double base = 10;
    while (n != 0) {
        if (n & 1) {
            result *= base;
        }
        n >>= 1;
        // The last square would go unused, and for a large n it could overflow.
        if (n != 0) {
            base *= base;
        }
    }
    return result;
}

// Digits beyond this many are printed as zeros, which roundDigits fills in.
constexpr int numDigits = 99;

// The first numDigits decimal digits of a finite, non-negative magnitude and its decimal
// exponent (the place of the first digit).
std::string decimalDigits(long double magnitude, int& exponent)
{
    std::string digits(numDigits, '0');
    exponent = 0;
    // The logarithm of zero is not finite, so zero leaves early with all digits '0' and exponent
    // 0.
    if (magnitude == 0) {
        return digits;
    }

    // Scales from the original magnitude each time, so correcting the exponent does not pile up
    // rounding errors.
    auto scale = [magnitude](int e) {
        return e >= 0 ? magnitude / powerOfTen(static_cast<uint32_t>(e))
                      : magnitude * powerOfTen(static_cast<uint32_t>(-e));
    };
    // log10 may land just beside a whole number near a power of ten. The two loops correct the
    // estimate until scaled lies in [1, 10); 1234 gives exponent 3 and 1.234.
    exponent = static_cast<int>(std::floor(std::log10(magnitude)));
    long double scaled = scale(exponent);
    while (scaled >= 10) {
        ++exponent;
        scaled = scale(exponent);
    }
    while (scaled < 1) {
        --exponent;
        scaled = scale(exponent);
    }

    // Each pass takes the integer part as a digit and shifts the rest up: 1.234 gives '1' and
    // leaves 2.34. The clamp keeps a rounding error from producing a character outside '0' to '9'.
    for (int i = 0; i < numDigits; ++i) {
        int digit = static_cast<int>(scaled);
        if (digit < 0) {
            digit = 0;
        } else if (digit > 9) {
            digit = 9;
        }
        digits[i] = static_cast<char>('0' + digit);
        scaled = (scaled - digit) * 10;
    }
    return digits;
}

// Keeps `count` digits (count >= 1), rounding by the first dropped digit. A carry out of the
// leading digit gives a 1 followed by `count` zeros and increases the exponent.
std::string roundDigits(const std::string& digits, size_t count, int& exponent)
{
    std::string kept = digits.substr(0, count);
    kept.resize(count, '0');
    // When all digits are kept, nothing is dropped and the padding zeros stand.
    const char dropped = count < digits.size() ? digits[count] : '0';
    if (dropped >= '5') {
        // "9996" cut to 3 digits drops a '6'. The nines turn to zeros from the right, i reaches 0,
        // and a '1' in front gives "1000" with the exponent one higher. "1249" stops at once and
        // gives "125".
        size_t i = count;
        while (i > 0 && kept[i - 1] == '9') {
            kept[i - 1] = '0';
            --i;
        }
        if (i > 0) {
            ++kept[i - 1];
        } else {
            kept.insert(kept.begin(), '1');
            ++exponent;
        }
    }
    return kept;
}

void trimFraction(std::string& text)
{
    const size_t point = text.find('.');
    if (point == std::string::npos) {
        return;
    }
    size_t end = text.size();
    // "2.500" becomes "2.5", and "3.000" loses its point too and becomes "3". Stopping at the
    // point protects the zeros of a whole number such as "100".
    while (end > point + 1 && text[end - 1] == '0') {
        --end;
    }
    if (end == point + 1) {
        end = point;
    }
    text.resize(end);
}

// Moves p past the digits for the caller. Without digits it returns 0 and p stays put.
uint32_t parseNumber(const char*& p)
{
    uint32_t n = 0;
    while (*p >= '0' && *p <= '9') {
        // Saturates instead of wrapping; such numbers are cut later anyway.
        if (n < 100000000) {
            // n is below 100000000 here, so the result is at most 999999999 and fits in 32 bits.
            n = n * 10 + static_cast<uint32_t>(*p - '0');
        }
        ++p;
    }
    return n;
}

int clampWidth(uint32_t n)
{
    return static_cast<int>(n > maxWidth ? maxWidth : n);
}

FormatValue pointerValue(const void* p)
{
    return static_cast<FormatValue>(reinterpret_cast<uintptr_t>(p));
}

}  // namespace

/*
 *  Format
 */

Format& Format::operator<<(int value)
{
    // The word carries just the 32 bits; formatInt casts them back, so -1 travels as 0xFFFFFFFF
    // and comes out as -1.
    return add(static_cast<uint32_t>(value), formatInt);
}

Format& Format::operator<<(short value)
{
    return add(static_cast<uint16_t>(value), formatShort);
}

Format& Format::operator<<(long value)
{
    return add(static_cast<uint32_t>(value), formatInt);
}

Format& Format::operator<<(unsigned int value)
{
    return add(value, formatUnsignedInt);
}

Format& Format::operator<<(unsigned long value)
{
    return add(static_cast<uint32_t>(value), formatUnsignedInt);
}

Format& Format::operator<<(unsigned short value)
{
    return add(value, formatUnsignedShort);
}

Format& Format::operator<<(unsigned char value)
{
    return add(value, formatUnsignedChar);
}

Format& Format::operator<<(double value)
{
    // Held by value: the word is as wide as a double here.
    FormatValue word;
    static_assert(sizeof(word) == sizeof(value));
    // Copies the bit pattern, where a cast would convert the number to an integer and lose its
    // fraction. formatDouble copies it back.
    std::memcpy(&word, &value, sizeof(word));
    return add(word, formatDouble);
}

Format& Format::operator<<(const char* value)
{
    // Only the address is stored, so the text must stay alive until formatText has run.
    return add(pointerValue(value), formatCString);
}

Format& Format::operator<<(const simple_string& value)
{
    // The address of the caller's string object is kept, not its characters, so the object must
    // outlive the formatting.
    return add(pointerValue(&value), formatString);
}

Format& Format::add(FormatValue value, Formatter formatter)
{
    // Arguments beyond maxArgs are dropped; a directive that asks for one prints "<invalid>".
    if (m_count < maxArgs) {
        m_args[m_count].value = value;
        m_args[m_count].formatter = formatter;
        ++m_count;
    }
    return *this;
}

/*
 *  formatText
 */

simple_string formatText(const Format& format)
{
    std::string out;
    int argIndex = 0;
    uint32_t depth = 0;
    // A stack of bits, one for each open section, with the innermost in bit 0. Output appears only
    // while the whole word is 0, so a hidden outer section also silences the sections inside it.
    uint32_t hidden = 0;
    // Clears what an earlier run on the same Format may have left, so the sections depend on this
    // run's arguments alone.
    format.setConditions(0);

    const char* p = format.getText();
    if (p == nullptr) {
        return simple_string();
    }
    while (true) {
        const char* percent = std::strchr(p, '%');
        if (percent == nullptr) {
            break;
        }
        if (hidden == 0) {
            out.append(p, static_cast<size_t>(percent - p));
        }
        p = percent + 1;

        // Directive: flags, number, optional '$' (argument index, then start over), precision.
        bool invisible = false;
        int flags = 0;
        uint32_t number = 0;
        // Runs again after each '$'. In "%1$05d" the first round reads 1 and selects the second
        // argument, as indexes start at 0; the second round reads the flag '0' and the width 5.
        while (true) {
            while (true) {
                const char c = *p;
                if (c == '!') {
                    invisible = true;
                } else if (c == '#') {
                    // A '0' is a flag only ahead of the number: in "%10d" the '1' ends the flags
                    // and parseNumber takes both digits.
                    flags |= fmt_Alternate;
                } else if (c == '0') {
                    flags |= fmt_ZeroFill;
                } else if (c == '-') {
                    flags |= fmt_LeftJustify;
                } else if (c == ' ') {
                    flags |= fmt_Space;
                } else if (c == '+') {
                    flags |= fmt_Plus;
                } else if (c == '\'') {
                    flags |= fmt_Thousands;
                } else {
                    break;
                }
                ++p;
            }
            number = parseNumber(p);
            if (*p != '$') {
                break;
            }
            ++p;
            // Cutting the index keeps the cast to int in range, and an index that large still
            // fails the count check below. Later directives continue from the chosen argument.
            argIndex =
                number > static_cast<uint32_t>(Format::maxArgs) ? Format::maxArgs : static_cast<int>(number);
            // In "%0$d" the index 0 was first taken for the zero-fill flag, and this clears it
            // again. A '!' before the '$' stays in force.
            flags = 0;
            number = 0;
        }
        const int width = clampWidth(number);
        // -1 means that no precision was given, whereas a '.' without digits gives 0.
        int precision = -1;
        if (*p == '.') {
            ++p;
            precision = clampWidth(parseNumber(p));
        }
        const char conversion = *p;
        if (conversion == '\0') {
            // The format ends inside the directive.
            return toSimpleString(out);
        }
        ++p;

        if (conversion == '{') {
            // Makes room for the new section's bit and keeps the state of the enclosing ones above
            // it.
            hidden <<= 1;
            ++depth;
            const uint32_t bit = number % 32;
            const bool isSet = (format.getConditions() >> bit) & 1;
            // The section is hidden when its condition bit is clear, or with '!' when it is set.
            // In "%d file%!1{s%}" the value 1 sets bit 1, so the "s" is hidden and "1 file"
            // results; 3 leaves it clear and gives "3 files".
            if (isSet == invisible) {
                hidden |= 1;
            }
        } else if (conversion == '|') {
            // Switches to the other branch of the innermost section. Outside a section a stray '|'
            // or '}' is ignored.
            if (depth > 0) {
                hidden ^= 1;
            }
        } else if (conversion == '}') {
            if (depth > 0) {
                hidden >>= 1;
                --depth;
            }
        } else if (hidden == 0) {
            // Directives in a hidden section do not get here, so they neither consume an argument
            // nor change the condition bits.
            simple_string text;
            if (conversion == '%') {
                text = simple_string("%");
            } else if (argIndex < format.getCount()) {
                // The width goes to the formatter for zero filling; padding with spaces happens
                // below, for every type alike.
                text = format.getFormatter(argIndex)(format.getValue(argIndex), conversion, width, precision,
                                                     flags, format);
                ++argIndex;
            } else {
                text = simple_string("<invalid>");
            }
            // A conversion marked '!' still consumes its argument and sets the conditions. For the
            // value 1, "%!d%1{one%|many%}" prints "one" without the number, and for 5 it prints
            // "many".
            if (!invisible) {
                const size_t length = text.length();
                // A text of 5 characters in a width of 8 gets 3 spaces. A longer text is not cut,
                // and the comparison keeps the unsigned subtraction from wrapping.
                const size_t pad = length < static_cast<size_t>(width) ? width - length : 0;
                if (!(flags & fmt_LeftJustify)) {
                    out.append(pad, ' ');
                }
                out.append(text.c_str(), length);
                if (flags & fmt_LeftJustify) {
                    out.append(pad, ' ');
                }
            }
        }
    }
    // The text after the last directive is still pending, and it is dropped if a section was left
    // open and hidden.
    if (hidden == 0) {
        out.append(p);
    }
    return toSimpleString(out);
}

/*
 *  Formatters of the argument types
 */

simple_string formatInt(FormatValue value, char conversion, int width, int precision, int flags,
                        const Format& format)
{
    return formatSigned(static_cast<int32_t>(static_cast<uint32_t>(value)), conversion, width, precision,
                        flags, format);
}

simple_string formatShort(FormatValue value, char conversion, int width, int precision, int flags,
                          const Format& format)
{
    return formatSigned(static_cast<int16_t>(static_cast<uint16_t>(value)), conversion, width, precision,
                        flags, format);
}

simple_string formatUnsignedInt(FormatValue value, char conversion, int width, int precision, int flags,
                                const Format& format)
{
    return formatUnsigned(static_cast<uint32_t>(value), conversion, width, precision, flags, format);
}

simple_string formatUnsignedShort(FormatValue value, char conversion, int width, int precision, int flags,
                                  const Format& format)
{
    return formatUnsigned(static_cast<uint16_t>(value), conversion, width, precision, flags, format);
}

simple_string formatUnsignedChar(FormatValue value, char conversion, int width, int precision, int flags,
                                 const Format& format)
{
    return formatUnsigned(static_cast<uint8_t>(value), conversion, width, precision, flags, format);
}

simple_string formatDouble(FormatValue value, char conversion, int width, int precision, int flags,
                           const Format& format)
{
    double d;
    std::memcpy(&d, &value, sizeof(d));
    return formatFloat(d, conversion, width, precision, flags);
}

simple_string formatCString(FormatValue value, char conversion, int width, int precision, int flags,
                            const Format& format)
{
    const char* text = reinterpret_cast<const char*>(static_cast<uintptr_t>(value));
    // 'p' prints the address; any other letter prints the text.
    if (conversion == 'p') {
        return formatPointer(text, conversion, width, precision, flags, format);
    }
    if (text == nullptr) {
        return simple_string("(nil)");
    }
    if (precision >= 0) {
        // strnlen looks at no more than precision bytes, so a text without a terminating zero can
        // be printed if the precision bounds it.
        return simple_string(text, static_cast<uint32_t>(strnlen(text, static_cast<size_t>(precision))));
    }
    return simple_string(text);
}

simple_string formatString(FormatValue value, char conversion, int width, int precision, int flags,
                           const Format& format)
{
    const simple_string& text = *reinterpret_cast<const simple_string*>(static_cast<uintptr_t>(value));
    // The precision is a maximum length; a shorter string is returned whole.
    if (precision >= 0 && static_cast<size_t>(precision) < text.length()) {
        return simple_string(text.c_str(), static_cast<uint32_t>(precision));
    }
    return text;
}

/*
 *  Conversions
 */

simple_string formatSigned(int32_t value, char conversion, int width, int precision, int flags,
                           const Format& format)
{
    // Only 'd' shows a minus sign. Other letters print the 32-bit pattern, so -1 with 'x' gives
    // "ffffffff".
    if (conversion == 'd' && value < 0) {
        // Negating in unsigned arithmetic also works for the smallest int, whose magnitude
        // 2147483648 does not fit in an int32_t. The conditions see the magnitude, so -1 counts as
        // one.
        const uint32_t magnitude = 0u - static_cast<uint32_t>(value);
        // fmt_Plus makes the unsigned form reserve a column for the sign: -42 with zero fill and
        // width 6 comes back as "+00042" and leaves as "-00042".
        std::string text(
            formatUnsigned(magnitude, conversion, width, precision, flags | fmt_Plus, format).c_str());
        // The '+' that the unsigned form put in front becomes the minus sign.
        if (!text.empty() && text[0] == '+') {
            text[0] = '-';
        }
        return toSimpleString(text);
    }
    return formatUnsigned(static_cast<uint32_t>(value), conversion, width, precision, flags, format);
}

simple_string formatUnsigned(uint64_t value, char conversion, int width, int precision, int flags,
                             const Format& format)
{
    // Done before the conversion is looked at, so 'c' sets the conditions too.
    setConditionBits(format, value);
    if (conversion == 'c') {
        const char ch = static_cast<char>(value & 0xFF);
        return simple_string(&ch, 1);
    }

    const char* digitSet = conversion == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
    const unsigned base = (conversion == 'x' || conversion == 'X') ? 16 : conversion == 'o' ? 8 : 10;
    std::string digits;
    // Builds the digits from the last to the first. The test at the end lets 0 produce one digit,
    // "0".
    do {
        digits.insert(digits.begin(), digitSet[value % base]);
        value /= base;
    } while (value != 0);

    // The precision is a minimum number of digits: 7 with precision 3 gives "007". These zeros are
    // grouped with the rest, while those of the zero fill come after grouping and get no commas.
    if (precision >= 0 && digits.size() < static_cast<size_t>(precision)) {
        digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
    }
    if (flags & fmt_Thousands) {
        digits = groupThousands(digits);
    }

    std::string prefix;
    if (flags & fmt_Alternate) {
        if (conversion == 'o') {
            // Octal needs no prefix when the digits already start with '0', as for the value 0 or
            // after precision padding.
            if (digits[0] != '0') {
                prefix = "0";
            }
        } else if (conversion == 'x') {
            prefix = "0x";
        } else if (conversion == 'X') {
            prefix = "0X";
        }
    }
    // The zeros go between prefix and digits, and the width covers sign, prefix and digits
    // together. For 255 with "%#08x", "0x" and "ff" take 4 of 8 places, so 4 zeros give
    // "0x0000ff".
    if (flags & fmt_ZeroFill) {
        size_t target = static_cast<size_t>(width > 0 ? width : 0);
        if ((flags & (fmt_Plus | fmt_Space)) && target > 0) {
            --target;
        }
        const size_t have = prefix.size() + digits.size();
        if (have < target) {
            digits.insert(0, target - have, '0');
        }
    }
    std::string text = sign(false, flags) + prefix + digits;
    return toSimpleString(text);
}

simple_string formatFloat(double value, char conversion, int width, int precision, int flags)
{
    // False for a negative zero and for nan, so neither gets a minus sign.
    const bool negative = value < 0;
    std::string body;
    // nan and inf skip the zero fill below, and formatText pads them with spaces instead.
    if (std::isnan(value)) {
        body = "nan";
    } else if (std::isinf(value)) {
        body = "inf";
    } else {
        const long double magnitude = std::fabs(static_cast<long double>(value));
        if (precision < 0) {
            precision = 6;
        }
        // The capital and small letters of ASCII are 32 apart.
        const char lower =
            (conversion == 'E' || conversion == 'G') ? static_cast<char>(conversion + 32) : conversion;
        bool trim = false;
        bool exponentForm = lower == 'e';
        if (lower == 'g') {
            if (precision == 0) {
                precision = 1;
            }
            // With precision 6, 1234567 and 0.00001 take the exponent form, while exactly 1000000
            // does not. Zero takes it as well, and the trimming below reduces it to "0".
            exponentForm = magnitude < 0.0001L || magnitude > powerOfTen(static_cast<uint32_t>(precision));
            trim = !(flags & fmt_Alternate);
        }

        int exponent;
        const std::string digits = decimalDigits(magnitude, exponent);
        if (exponentForm) {
            const size_t count = static_cast<size_t>(precision) + 1;
            std::string kept = roundDigits(digits, count, exponent);
            // A carry leaves one digit too many. For 9.996 with precision 2, roundDigits returns
            // "1000" and exponent 1; cut to 3 digits this becomes "1.00e+01".
            kept.resize(count);
            body = kept.substr(0, 1) + "." + kept.substr(1);
            if (trim) {
                trimFraction(body);
            }
            // A trimmed 'g' result leaves out an exponent of zero, so 0 prints as "0" and not
            // "0e+00".
            if (!trim || exponent != 0) {
                const char letter = conversion == 'G' ? 'E' : conversion == 'g' ? 'e' : conversion;
                std::string e = std::to_string(exponent < 0 ? -exponent : exponent);
                // The exponent has at least two digits, so 5 is written as "05".
                if (e.size() < 2) {
                    e.insert(0, 1, '0');
                }
                if (flags & fmt_Thousands) {
                    e = groupThousands(e);
                }
                body += letter;
                body += exponent < 0 ? '-' : '+';
                body += e;
            }
        } else {
            // Digit i stands for 10^(exponent - i); keep those down to 10^-precision.
            const long count = static_cast<long>(exponent) + 1 + precision;
            std::string kept;
            // 1234.56 with precision 1 has exponent 3, so 5 digits are kept and "12346" prints as
            // 1234.6. In 99.96 the carry gives "1000" and exponent 2, hence 100.0.
            if (count > 0) {
                kept = roundDigits(digits, static_cast<size_t>(count), exponent);
            } else if (count == 0 && digits[0] >= '5') {
                // No digit is kept, but the first dropped one rounds up into the last printed
                // place: 0.06 with precision 1 becomes 0.1. roundDigits needs a count of at least
                // 1, so the case is handled here.
                kept = "1";
                exponent = -precision;
            } else {
                // The value is less than half of the last printed place and prints as zero.
                kept = "0";
                exponent = 0;
            }
            // Places outside the kept digits read as '0'. For 0.05 the exponent is -2, so the
            // first decimal asks for index -1 and gets '0', and the second asks for index 0 and
            // gets '5'.
            auto digitAt = [&kept](long i) {
                return i >= 0 && static_cast<size_t>(i) < kept.size() ? kept[i] : '0';
            };
            std::string integer;
            if (exponent >= 0) {
                for (long i = 0; i <= exponent; ++i) {
                    integer += digitAt(i);
                }
            } else {
                integer = "0";
            }
            if (flags & fmt_Thousands) {
                integer = groupThousands(integer);
            }
            body = integer + ".";
            for (long j = 1; j <= precision; ++j) {
                body += digitAt(exponent + j);
            }
            if (trim) {
                trimFraction(body);
            }
        }

        if (flags & fmt_ZeroFill) {
            size_t target = static_cast<size_t>(width > 0 ? width : 0);
            // Leaves a column for the sign added at the end: -2.5 with precision 1 and width 7 is
            // filled to "0002.5" and becomes "-0002.5".
            if ((negative || (flags & (fmt_Plus | fmt_Space))) && target > 0) {
                --target;
            }
            if (body.size() < target) {
                body.insert(0, target - body.size(), '0');
            }
        }
    }
    return toSimpleString(sign(negative, flags) + body);
}

simple_string formatPointer(const void* value, char conversion, int width, int precision, int flags,
                            const Format& format)
{
    if (value == nullptr) {
        // formatUnsigned is not reached for null, so the zero condition is set here.
        setConditionBits(format, 0);
        return simple_string("(nil)");
    }
    // The conversion letter is replaced by 'x' and the alternate flag is forced, so an address
    // appears in small hexadecimal digits after "0x".
    return formatUnsigned(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(value)), 'x', width, precision,
                          flags | fmt_Alternate, format);
}
