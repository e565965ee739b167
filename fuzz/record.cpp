// Fuzz target of the record codec on short input: a layout of every field kind unpacked from
// whatever bytes are there never reads past them, and packs back.
#include "io/record.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

struct Element {
    int32_t wide;
    uint16_t narrow;
    bool flag;
};

struct Record {
    bool flags[2];
    int16_t i16[2];
    int32_t i32;
    uint16_t u16;
    uint32_t u32;
    unsigned char bytes[5];
    char text[7];
    int32_t i16as32[2];
    Element elements[3];
};

const RecordField ELEMENT_LAYOUT[] = {
    {rf_Bool, 1, offsetof(Element, flag), 0, nullptr},
    {rf_Int32, 1, offsetof(Element, wide), 0, nullptr},
    {rf_UInt16, 1, offsetof(Element, narrow), 0, nullptr},
    {rf_End, 0, 0, 0, nullptr},
};

const RecordField LAYOUT[] = {
    {rf_Bool, 2, offsetof(Record, flags), 0, nullptr},
    {rf_Int16, 2, offsetof(Record, i16), 0, nullptr},
    {rf_Int32, 1, offsetof(Record, i32), 0, nullptr},
    {rf_UInt16, 1, offsetof(Record, u16), 0, nullptr},
    {rf_UInt32, 1, offsetof(Record, u32), 0, nullptr},
    {rf_Bytes, 5, offsetof(Record, bytes), 0, nullptr},
    {rf_GameText, 7, offsetof(Record, text), 0, nullptr},
    {rf_Int16AsInt32, 2, offsetof(Record, i16as32), 0, nullptr},
    {rf_Array, 3, offsetof(Record, elements), sizeof(Element), ELEMENT_LAYOUT},
    {rf_End, 0, 0, 0, nullptr},
};

// File size of LAYOUT.
const size_t RECORD_SIZE = 4 + 4 + 4 + 2 + 4 + 5 + 7 + 4 + 3 * (2 + 4 + 2);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first byte chooses how much of the record counts as skipped.
    const size_t skip = size > 0 ? data[0] % (RECORD_SIZE + 2) : 0;
    const uint8_t* in = size > 0 ? data + 1 : data;
    const size_t available = size > 0 ? size - 1 : 0;

    // An exact-size copy, so that any read beyond the available bytes is caught.
    std::vector<uint8_t> copy(in, in + available);
    Record record = {};
    const uint8_t* end = unpackRecordBounded(copy.data(), &record, LAYOUT, skip, available);
    if (end < copy.data() || end > copy.data() + copy.size()) {
        __builtin_trap();
    }

    std::vector<uint8_t> out(RECORD_SIZE);
    if (packRecord(out.data(), &record, LAYOUT) != out.data() + RECORD_SIZE) {
        __builtin_trap();
    }
    if (available >= RECORD_SIZE) {
        Record again = {};
        unpackRecord(copy.data(), &again, LAYOUT);
    }
    fromGameString(copy.data(), copy.size());
    char field[9];
    storeGameString(field, sizeof field, fromGameString(copy.data(), copy.size()));
    return 0;
}
