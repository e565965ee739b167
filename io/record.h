// Table-driven codec between little-endian file records and memory structures, and the
// fixed-width text fields of game files.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ormund/sstring.h"

// Kinds of RecordField. File side little-endian, memory side native.
enum {
    // End of a layout.
    rf_End = 0,
    // File: 16-bit integer. Memory: one byte, 1 when the file value is not 0.
    rf_Bool = 1,
    rf_Int16 = 2,
    rf_Int32 = 3,
    rf_UInt16 = 4,
    rf_UInt32 = 5,
    // count bytes, copied as they are.
    rf_Bytes = 6,
    // count bytes of text, recoded game -> display when unpacking, display -> game when packing.
    rf_GameText = 7,
    // File: signed 16-bit. Memory: int32, sign-extended; packing writes the low 16 bits.
    rf_Int16AsInt32 = 8,
    // count elements of the sub layout; element i at offset + i * stride in memory, back to
    // back in the file.
    rf_Array = 9
};

// One instruction of a record layout. A layout is an array of them ending with rf_End.
struct RecordField {
    int16_t type;
    // Number of elements; for rf_Bytes and rf_GameText the number of bytes.
    int16_t count;
    // Byte offset in the memory structure.
    uint16_t offset;
    // rf_Array: memory size of one element.
    uint16_t stride;
    // rf_Array: the element's layout.
    const RecordField* sub;
};

// Converts the file record at in into the structure at out; returns the position after it.
const uint8_t* unpackRecord(const void* in, void* out, const RecordField* layout);

// Converts the structure at in into file bytes at out; returns the position after them.
uint8_t* packRecord(void* out, const void* in, const RecordField* layout);

// As unpackRecord for a record of which only the file bytes from skip to skip + available are
// present at in (older, shorter versions of a record). Fields not present keep the values the
// caller put there. Returns the position after the bytes used, never past the available ones.
const uint8_t* unpackRecordBounded(const void* in, void* out, const RecordField* layout, std::size_t skip,
                                   std::size_t available);

// n little-endian values; returns the position after them.
const uint8_t* unpackUInt16Array(const void* in, uint16_t* out, std::size_t n);
const uint8_t* unpackUInt32Array(const void* in, uint32_t* out, std::size_t n);

// The bytes of a space-padded text field up to the first zero byte or the width, without
// trailing spaces. No recoding.
simple_string fromGameString(const void* field, std::size_t width);

// Stores the first min(width, length) bytes of the text and fills the rest of the field with
// spaces; no terminating zero. No recoding.
void storeGameString(void* field, std::size_t width, const simple_string& text);
