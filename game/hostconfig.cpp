// Loading, parsing and formatting of the host configuration `config` through its option table.
#include "game/hostconfig.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "game/configoption.h"
#include "game/gameconfig.h"
#include "game/pconfigparser.h"
#include "io/directory.h"
#include "io/exceptions.h"
#include "io/stdstream.h"
#include "io/translate.h"
#include "ormund/assert.h"
#include "ormund/format.h"
#include "util/console.h"
#include "util/gamedir.h"

namespace {

// Converts between option text and the typed members of `config`, driven by the rows of
// config_options. Defaults and the fields of the binary file both go through assignOption, which
// parses each value and stores it according to the row's kind. formatOptionValue goes the other
// way and also supplies the text for "$name" references. loadHostConfiguration sets the defaults
// first and then lays one configuration source over them. Since everything writes directly to the
// shared `config`, an exception leaves the earlier assignments in place.
const char* const MODULE = "game/config";

// "hconfig.hst" is never larger than this; bytes from 336 on are not read.
constexpr int32_t HCONFIG_MAX_SIZE = 1000;

const char* const PCONFIG_FILE = "pconfig.src";
const char* const SHIPLIST_FILE = "shiplist.txt";
const char* const HCONFIG_FILE = "hconfig.hst";
const char* const CONFIG_SECTION = "dravo";

const TConfigOption& getOption(int option)
{
    ORMUND_ASSERT(option >= 0 && option < NUM_CONFIG_OPTIONS, MODULE);
    return config_options[option];
}

// Being marked noreturn, this lets formatValue end its default case without a return value.
[[noreturn]] void badKind()
{
    assertionFailed("FAIL", MODULE, __LINE__);
}

// Lower-cases ASCII letters only, so that bytes of other character sets stay as they are.
simple_string toLowerAscii(const char* name)
{
    simple_string result(name);
    for (uint32_t i = 0; i < result.length(); ++i) {
        char ch = result[i];
        if (ch >= 'A' && ch <= 'Z') {
            result[i] = static_cast<char>(ch - 'A' + 'a');
        }
    }
    return result;
}

enum class IntResult { Ok, Invalid, Overflow };

// An optional sign, then decimal digits, "0x" and hexadecimal digits, or a leading "0" and
// octal digits, filling the whole text. Values beyond 32 bits are reported, never wrapped.
IntResult parseInteger(const simple_string& text, int64_t& value)
{
    const char* p = text.c_str();
    const uint32_t n = text.length();
    uint32_t i = 0;
    bool negative = false;
    // The sign comes before the base prefix, so "-0x10" is -16.
    if (i < n && (p[i] == '+' || p[i] == '-')) {
        negative = (p[i] == '-');
        ++i;
    }
    unsigned base = 10;
    if (i + 1 < n && p[i] == '0' && (p[i + 1] == 'x' || p[i + 1] == 'X')) {
        base = 16;
        i += 2;
    } else if (i < n && p[i] == '0') {
        // The leading zero is not skipped, so a plain "0" still has a digit to read and gives 0.
        // "010" is 8, and "08" is invalid.
        base = 8;
    }
    // Catches an empty text, a lone sign and a bare "0x", none of which has a digit.
    if (i >= n) {
        return IntResult::Invalid;
    }
    uint64_t acc = 0;
    bool overflow = false;
    for (; i < n; ++i) {
        const char ch = p[i];
        unsigned digit;
        if (ch >= '0' && ch <= '9') {
            digit = static_cast<unsigned>(ch - '0');
        } else if (ch >= 'a' && ch <= 'f') {
            digit = static_cast<unsigned>(ch - 'a' + 10);
        } else if (ch >= 'A' && ch <= 'F') {
            digit = static_cast<unsigned>(ch - 'A' + 10);
        } else {
            return IntResult::Invalid;
        }
        if (digit >= base) {
            return IntResult::Invalid;
        }
        // Accumulation stops at the first excess, so the 64-bit sum cannot wrap, but the loop goes
        // on checking digits: a long number with a stray letter is Invalid, not Overflow.
        if (!overflow) {
            acc = acc * base + digit;
            // The limit is the magnitude of the smallest int32_t, so -2147483648 gets through.
            // +2147483648 passes here too and is left to the range check in parseValue.
            if (acc > 0x80000000ULL) {
                overflow = true;
            }
        }
    }
    if (overflow) {
        return IntResult::Overflow;
    }
    value = negative ? -static_cast<int64_t>(acc) : static_cast<int64_t>(acc);
    return IntResult::Ok;
}

// One parsed value: the number of the integer, switch and no/yes/allies kinds, or the text.
struct Value {
    int32_t number = 0;
    simple_string text;
};

// Works out a value without touching `config`, so a bad text throws before its own slot is
// changed. The caller stores the result with storeValue.
Value parseValue(const TConfigOption& opt, const simple_string& text)
{
    Value result;
    switch (opt.m_kind) {
        case ck_Bool:
            if (stringMatch("Yes", text) || stringMatch("True", text) || stringMatch("External", text)) {
                result.number = 1;
            } else if (stringMatch("No", text) || stringMatch("False", text)) {
                result.number = 0;
            } else {
                throw std::domain_error(
                    formatText(translate("Invalid boolean value `%s' for `%s'"), text, opt.m_name).c_str());
            }
            break;
        case ck_NoYesAllies:
            if (stringMatch("Yes", text) || stringMatch("True", text)) {
                result.number = 1;
            } else if (stringMatch("No", text) || stringMatch("False", text)) {
                result.number = 0;
            } else if (stringMatch("Allies", text)) {
                result.number = 2;
            } else {
                throw std::domain_error(
                    formatText(translate("Invalid value `%s' for `%s'"), text, opt.m_name).c_str());
            }
            break;
        case ck_Int16:
        case ck_Int32: {
            int64_t value = 0;
            IntResult r = parseInteger(text, value);
            if (r == IntResult::Invalid) {
                throw std::domain_error(
                    formatText(translate("Invalid integer value for option `%s'"), opt.m_name).c_str());
            }
            // The comparison is done in 64 bits, before narrowing. As both limits are int32_t, a
            // value that passes also fits the cast below.
            if (r == IntResult::Overflow || value < opt.m_min || value > opt.m_max) {
                throw std::domain_error(
                    formatText(translate("Value out of range for option `%s'"), opt.m_name).c_str());
            }
            result.number = static_cast<int32_t>(value);
            break;
        }
        case ck_String:
            result.text = text;
            break;
        default:
            badKind();
    }
    return result;
}

// The member pointer is untyped, so the kind alone selects the element type and with it the
// distance between values. A row whose kind differs from the real type of its member would write
// to the wrong bytes.
void storeValue(const TConfigOption& opt, int index, const Value& value)
{
    switch (opt.m_kind) {
        case ck_Bool:
            static_cast<uint8_t*>(opt.m_member)[index] = static_cast<uint8_t>(value.number);
            break;
        case ck_Int16:
            static_cast<int16_t*>(opt.m_member)[index] = static_cast<int16_t>(value.number);
            break;
        case ck_Int32:
        case ck_NoYesAllies:
            static_cast<int32_t*>(opt.m_member)[index] = value.number;
            break;
        case ck_String:
            static_cast<simple_string*>(opt.m_member)[index] = value.text;
            break;
        default:
            badKind();
    }
}

simple_string formatValue(const TConfigOption& opt, int index)
{
    static const char* const noYesAllies[] = {"no", "yes", "allies"};
    switch (opt.m_kind) {
        case ck_Bool:
            return simple_string(static_cast<const uint8_t*>(opt.m_member)[index] ? "yes" : "no");
        case ck_Int16:
            return itoa(static_cast<const int16_t*>(opt.m_member)[index]);
        case ck_Int32:
            return itoa(static_cast<const int32_t*>(opt.m_member)[index]);
        case ck_NoYesAllies: {
            int32_t v = static_cast<const int32_t*>(opt.m_member)[index];
            // Only the parser stores these values, so they are always 0 to 2.
            ORMUND_ASSERT(v >= 0 && v <= 2, MODULE);
            return simple_string(noYesAllies[v]);
        }
        case ck_String:
            return static_cast<const simple_string*>(opt.m_member)[index];
        default:
            badKind();
    }
}

// Skips leading blanks because assignOption trims the text before it looks for the '$'; both must
// recognise the same defaults as references.
bool isReference(const char* defaultText)
{
    while (*defaultText == ' ' || *defaultText == '\t') {
        ++defaultText;
    }
    return *defaultText == '$';
}

// Parses one stream for the configuration section.
void parseConfigStream(PConfigParser& parser, const Ptr<Stream>& stream, bool inSection)
{
    // The name is set for each stream because one parser reads both text files in turn.
    parser.setFileName(stream->getName());
    StandardStream text(stream);
    parser.parse(text, CONFIG_SECTION, inSection, 0);
}

}  // namespace

int findOption(const char* name)
{
    // Table and alias names are lower case, so the key must be as well for the exact comparisons
    // below.
    const simple_string key = toLowerAscii(name);
    int lo = 0;
    int hi = NUM_CONFIG_OPTIONS;
    // Binary search over the half-open range lo to hi. It depends on the table being sorted in the
    // order that compare uses; a misplaced row could become impossible to find.
    while (lo < hi) {
        int mid = lo + (hi - lo) / 2;
        int cmp = key.compare(config_options[mid].m_name);
        if (cmp == 0) {
            return mid;
        }
        if (cmp < 0) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    // Aliases are tried only after the table, so a real option name wins over an equal alias.
    for (const TConfigAlias& alias : config_aliases) {
        if (key == alias.m_name) {
            return alias.m_option;
        }
    }
    return -1;
}

int findOption(const simple_string& name)
{
    // Names with a zero byte are no option names.
    if (std::strlen(name.c_str()) != name.length()) {
        return -1;
    }
    return findOption(name.c_str());
}

void assignOption(int option, const simple_string& input)
{
    const TConfigOption& opt = getOption(option);
    simple_string text = trim(input);

    if (text.length() > 0 && text[0] == '$') {
        // Blanks may stand between the '$' and the name. Aliases work here too, since findOption
        // resolves them.
        int other = findOption(trimLeft(simple_string(text, 1)));
        if (other < 0) {
            throw std::domain_error(simple_string("invalid reference `" + text + "'").c_str());
        }
        int count = config_options[other].m_count;
        // Copies no more values than this option can hold; surplus values would end up in the text
        // of the last one and usually fail to parse. If the other option has fewer, the rules for
        // too few values below apply.
        if (opt.m_count < count) {
            count = opt.m_count;
        }
        text = formatOptionValue(other, count);
    }

    // An option of one value takes the whole text, so a single string keeps its commas.
    const int n = opt.m_count;
    int index = 0;
    // Splits off all values but the last. With three values and the text "5,7", 5 is stored at
    // index 0, then "7" has no comma and the loop stops at index 1.
    while (index < n - 1) {
        uint32_t comma = text.find(',');
        if (comma == npos) {
            break;
        }
        storeValue(opt, index, parseValue(opt, trim(simple_string(text, 0, comma))));
        text = simple_string(text, comma + 1);
        ++index;
    }

    // Too few values leave the rest, and every value after it, untouched.
    if (index < n - 1 && !opt.m_repeat) {
        throw std::domain_error(
            simple_string(simple_string("Too few values in assignment to `") + opt.m_name + "'").c_str());
    }
    // The last value takes all remaining text. For an integer option of two values, "1,2,3" leaves
    // "2,3" here, which is invalid; a string would keep the comma.
    const Value last = parseValue(opt, trim(text));
    // Fills the remaining slots with the last value: "5,7" in a repeating option of three values
    // becomes 5,7,7. Without m_repeat, only the final slot is left at this point.
    for (; index < n; ++index) {
        storeValue(opt, index, last);
    }
}

simple_string formatOptionValue(int option, int count)
{
    const TConfigOption& opt = getOption(option);
    // Clips the count so that formatValue never reads past the last value of the member. A count
    // of 0 gives an empty text.
    if (count > opt.m_count) {
        count = opt.m_count;
    }
    simple_string result;
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            result += ',';
        }
        result += formatValue(opt, i);
    }
    return result;
}

void setDefaultConfig()
{
    // The first pass gives every option a value in table order, so a reference to an earlier row
    // already copies the new default.
    for (int i = 0; i < NUM_CONFIG_OPTIONS; ++i) {
        assignOption(i, config_options[i].m_default);
    }
    // A default that copies an option further down the table would otherwise see that
    // option's value from before (a previous game, or nothing at all).
    for (int i = 0; i < NUM_CONFIG_OPTIONS; ++i) {
        if (isReference(config_options[i].m_default)) {
            assignOption(i, config_options[i].m_default);
        }
    }
    // Set after both passes, so no default from the table can replace it.
    config.GameName = "Unnamed Game";
}

void parsePconfig(const Ptr<Stream>& pconfig, const Ptr<Stream>& shiplist)
{
    // One parser serves both streams, because the loop at the end asks it which options were
    // assigned.
    PConfigParser parser(pconfig->getName());
    parseConfigStream(parser, pconfig, true);
    if (shiplist.ptr() != nullptr) {
        parseConfigStream(parser, shiplist, false);
    }
    // Evaluates defaults again so that references follow the file. If the file sets one option to
    // 5 and another, unassigned, defaults to a "$" reference to it, the second now becomes 5
    // instead of the default copied earlier.
    for (int i = 0; i < NUM_CONFIG_OPTIONS; ++i) {
        if (!parser.isAssigned(i)) {
            assignOption(i, config_options[i].m_default);
        }
    }
}

void readHconfig(Stream& stream)
{
    const int32_t size = stream.getSize();
    // Must come before the read, since the size decides how many bytes go into the fixed buffer.
    if (size < 0 || size > HCONFIG_MAX_SIZE) {
        throw FileFormatException(formatText(translate("File `%s' has invalid size"), stream.getName()));
    }

    uint8_t data[HCONFIG_MAX_SIZE];
    int32_t have = 0;
    // A read may deliver fewer bytes than asked for, so it is repeated until the file is complete.
    // A read of 0 bytes ends the loop, and the check after it reports the shortage.
    while (have < size) {
        auto got = stream.read(data + have, static_cast<uint32_t>(size - have));
        if (got == 0) {
            break;
        }
        have += static_cast<int32_t>(got);
    }
    if (have < size) {
        throw FileIOException(formatText(translate("Error reading `%s'"), stream.getName()));
    }

    for (int i = 0; i < NUM_CONFIG_OPTIONS; ++i) {
        const TConfigOption& opt = config_options[i];
        if (opt.m_hconfigType == hf_None) {
            continue;
        }
        const int32_t width = (opt.m_hconfigType == hf_Int32 ? 4 : 2);
        // A field counts only if all its values are in the file. Eleven 16-bit values at offset 20
        // need a size of at least 42; with less, the whole option keeps its earlier value.
        if (opt.m_hconfigOffset + opt.m_hconfigCount * width > size) {
            continue;
        }
        // The binary values are turned into option text so that assignOption applies the same
        // range checks and repeat rule as for any other input.
        simple_string text;
        for (int k = 0; k < opt.m_hconfigCount; ++k) {
            const uint8_t* p = data + opt.m_hconfigOffset + k * width;
            if (k > 0) {
                text += ',';
            }
            switch (opt.m_hconfigType) {
                case hf_Bool16:
                    text += (p[0] | p[1]) != 0 ? "Yes" : "No";
                    break;
                case hf_Int16:
                    // The low byte comes first: 0x2C 0x01 gives 44 + 256 = 300. The cast restores
                    // the sign, so 0xFF 0xFF gives -1.
                    text += itoa(static_cast<int16_t>(p[0] | (p[1] << 8)));
                    break;
                case hf_Int32:
                    // The bytes are widened to unsigned before shifting, so a high top byte does
                    // not shift into the sign bit of an int.
                    text += itoa(static_cast<int32_t>(uint32_t(p[0]) | (uint32_t(p[1]) << 8) |
                                                      (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24)));
                    break;
                default:
                    badKind();
            }
        }
        assignOption(i, text);
    }
}

void loadHostConfiguration()
{
    // Defaults come first because a short binary file leaves some options alone, and because
    // values of a previous game must not survive.
    setDefaultConfig();
    // The first file found decides: with "pconfig.src" present, "hconfig.hst" is not opened, and
    // "shiplist.txt" is considered only together with "pconfig.src".
    if (Ptr<Stream> pconfig =
            openFileInDirectoryOrNull(game_file_directory, PCONFIG_FILE, open_Read | open_Text);
        pconfig.ptr() != nullptr) {
        Ptr<Stream> shiplist =
            openFileInDirectoryOrNull(game_file_directory, SHIPLIST_FILE, open_Read | open_Text);
        parsePconfig(pconfig, shiplist);
    } else if (Ptr<Stream> hconfig = openFileInDirectoryOrNull(game_file_directory, HCONFIG_FILE, open_Read);
               hconfig.ptr() != nullptr) {
        readHconfig(*hconfig);
    } else {
        console().write(Console::Warning, translate("No host configuration file found -- using defaults"));
    }
}
