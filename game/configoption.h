// The static option table of the host configuration: one descriptor per option, sorted by name.
#pragma once

#include <cstdint>

// Kinds of option value.
enum TConfigKind : uint8_t {
    ck_Bool = 1,        // one byte per value, 0 or 1
    ck_Int16 = 2,       // int16_t per value
    ck_Int32 = 3,       // int32_t per value
    ck_String = 6,      // simple_string per value
    ck_NoYesAllies = 8  // int32_t per value: 0 no, 1 yes, 2 allies
};

// Field types of the binary "hconfig.hst".
enum THconfigField : uint8_t {
    hf_None = 0,    // the option is not in the file
    hf_Bool16 = 1,  // int16, 0 is "No", anything else "Yes"
    hf_Int16 = 2,
    hf_Int32 = 3
};

// One row of the option table.
struct TConfigOption {
    const char* m_name;  // lower case
    uint8_t m_kind;      // TConfigKind
    void* m_member;      // the first value of the option in `config`
    uint16_t m_count;    // number of values
    bool m_repeat;       // the last value given fills the remaining values
    int32_t m_min;       // range of the integer kinds, inclusive
    int32_t m_max;
    const char* m_default;  // in the option syntax; "$name" copies another option's value
    uint8_t m_hconfigType;  // THconfigField
    uint16_t m_hconfigCount;
    uint16_t m_hconfigOffset;
};

// Another name for a table row.
struct TConfigAlias {
    const char* m_name;  // lower case
    int m_option;        // row index
};

constexpr int NUM_CONFIG_OPTIONS = 289;
constexpr int NUM_CONFIG_ALIASES = 6;

extern const TConfigOption config_options[NUM_CONFIG_OPTIONS];
extern const TConfigAlias config_aliases[NUM_CONFIG_ALIASES];
