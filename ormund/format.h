// The message formatter: printf-like directives with argument numbers, hidden output and
// conditional sections driven by the integer arguments (how plurals are written).
#pragma once

#include <cstdint>

#include "ormund/sstring.h"

class Format;

// Flag bits of a directive.
enum FormatFlag : int {
    fmt_Alternate = 1,    // '#'
    fmt_ZeroFill = 2,     // '0'
    fmt_LeftJustify = 4,  // '-'
    fmt_Space = 8,        // ' '
    fmt_Plus = 16,        // '+'
    fmt_Thousands = 32,   // '\''
};

// One argument's value word: the value itself for integers and floating values, the address of
// the caller's object for texts and strings.
using FormatValue = uint64_t;

// Formats one argument: (value word, conversion character, width, precision (-1: none), flags,
// the record whose condition bits integer formatters set).
using Formatter = simple_string (*)(FormatValue value, char conversion, int width, int precision, int flags,
                                    const Format& format);

// The argument record of formatText. Arguments are added in order with operator<<; at most
// maxArgs are kept (later ones are dropped, so their directives give "<invalid>"). A string
// argument is held by address: the record must not outlive it.
class Format {
 public:
    static constexpr int maxArgs = 10;

    explicit Format(const char* text) : m_text(text), m_count(0), m_conditions(0) {}

    Format& operator<<(int value);
    Format& operator<<(short value);
    Format& operator<<(long value);  // a 32-bit quantity: formatted from its low 32 bits
    Format& operator<<(unsigned int value);
    Format& operator<<(unsigned long value);  // a 32-bit quantity: formatted from its low 32 bits
    Format& operator<<(unsigned short value);
    Format& operator<<(unsigned char value);
    Format& operator<<(double value);
    Format& operator<<(const char* value);
    Format& operator<<(const simple_string& value);

    // Adds an argument with its own formatter.
    Format& add(FormatValue value, Formatter formatter);

    const char* getText() const { return m_text; }
    int getCount() const { return m_count; }
    FormatValue getValue(int index) const { return m_args[index].value; }
    Formatter getFormatter(int index) const { return m_args[index].formatter; }

    // Condition bits: cleared by formatText when it starts; integer formatters set bit 0 for the
    // value 0 and bit 1 for the value 1.
    uint32_t getConditions() const { return m_conditions; }
    void setConditions(uint32_t bits) const { m_conditions = bits; }

 private:
    struct Argument {
        FormatValue value;
        Formatter formatter;
    };

    const char* m_text;
    Argument m_args[maxArgs];
    int m_count;
    mutable uint32_t m_conditions;
};

// Formats the record's text with its arguments.
simple_string formatText(const Format& format);

// Shorthand: formatText(Format(text) << args...).
template <typename... Args>
simple_string formatText(const char* text, const Args&... args)
{
    Format format(text);
    ((format << args), ...);
    return formatText(format);
}

// The formatters of the argument types.
simple_string formatInt(FormatValue value, char conversion, int width, int precision, int flags,
                        const Format& format);
simple_string formatShort(FormatValue value, char conversion, int width, int precision, int flags,
                          const Format& format);
simple_string formatUnsignedInt(FormatValue value, char conversion, int width, int precision, int flags,
                                const Format& format);
simple_string formatUnsignedShort(FormatValue value, char conversion, int width, int precision, int flags,
                                  const Format& format);
simple_string formatUnsignedChar(FormatValue value, char conversion, int width, int precision, int flags,
                                 const Format& format);
simple_string formatDouble(FormatValue value, char conversion, int width, int precision, int flags,
                           const Format& format);
simple_string formatCString(FormatValue value, char conversion, int width, int precision, int flags,
                            const Format& format);
simple_string formatString(FormatValue value, char conversion, int width, int precision, int flags,
                           const Format& format);

// The conversions behind them.
simple_string formatSigned(int32_t value, char conversion, int width, int precision, int flags,
                           const Format& format);
simple_string formatUnsigned(uint64_t value, char conversion, int width, int precision, int flags,
                             const Format& format);
simple_string formatFloat(double value, char conversion, int width, int precision, int flags);
simple_string formatPointer(const void* value, char conversion, int width, int precision, int flags,
                            const Format& format);
