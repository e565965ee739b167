// Table-driven codec between little-endian file records and memory structures, and game strings.
#include "io/record.h"

#include <algorithm>
#include <cstring>

#include "io/charset.h"
#include "ormund/assert.h"

namespace {

// Combining single bytes makes the result independent of the host's byte order and of alignment:
// 34 12 in the file becomes 0x1234.
uint16_t getU16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

// Each byte is widened to uint32_t before shifting. As a promoted int, a byte of 0x80 or more
// shifted by 24 would not fit.
uint32_t getU32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void putU16(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

void putU32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

// Memory fields may be unaligned inside packed structures; they are accessed through memcpy.
template <class T>
void store(uint8_t* mem, const T& value)
{
    std::memcpy(mem, &value, sizeof value);
}

template <class T>
T load(const uint8_t* mem)
{
    T value;
    std::memcpy(&value, mem, sizeof value);
    return value;
}

// A negative count is treated as zero; converted directly to size_t it would become a huge number.
std::size_t elementCount(const RecordField& f)
{
    return f.count > 0 ? std::size_t(f.count) : 0;
}

// Size of a field in the file.
std::size_t fileSize(const RecordField& f)
{
    const std::size_t n = elementCount(f);
    switch (f.type) {
        case rf_Bool:
        case rf_Int16:
        case rf_UInt16:
        case rf_Int16AsInt32:
            return 2 * n;
        case rf_Int32:
        case rf_UInt32:
            return 4 * n;
        case rf_Bytes:
        case rf_GameText:
            return n;
        case rf_Array: {
            std::size_t element = 0;
            // An element's file size is the sum of its sub layout, without padding: an rf_Int16
            // and an rf_Int32 make 6 bytes, so a count of 3 gives 18. A null sub layout counts as
            // 0 bytes, in step with the codecs, which skip such an array.
            for (const RecordField* sub = f.sub; sub != nullptr && sub->type != rf_End; ++sub) {
                element += fileSize(*sub);
            }
            return element * n;
        }
    }
    assertionFailed("known record field kind", "io/record", __LINE__);
}

// Converts one field that is completely present (not rf_Array).
void unpackField(const uint8_t* in, uint8_t* mem, const RecordField& f)
{
    // The caller guarantees that fileSize(f) bytes can be read at in. A new field kind needs a
    // case here, in packField and in fileSize, and the sizes must agree or every later field
    // shifts.
    const std::size_t n = elementCount(f);
    switch (f.type) {
        case rf_Bool:
            for (std::size_t i = 0; i < n; ++i) {
                mem[i] = getU16(in + 2 * i) != 0 ? 1 : 0;
            }
            break;
        case rf_Int16:
            for (std::size_t i = 0; i < n; ++i) {
                store(mem + 2 * i, int16_t(getU16(in + 2 * i)));
            }
            break;
        case rf_UInt16:
            for (std::size_t i = 0; i < n; ++i) {
                store(mem + 2 * i, getU16(in + 2 * i));
            }
            break;
        case rf_Int32:
            for (std::size_t i = 0; i < n; ++i) {
                store(mem + 4 * i, int32_t(getU32(in + 4 * i)));
            }
            break;
        case rf_UInt32:
            for (std::size_t i = 0; i < n; ++i) {
                store(mem + 4 * i, getU32(in + 4 * i));
            }
            break;
        case rf_Int16AsInt32:
            for (std::size_t i = 0; i < n; ++i) {
                // The inner cast to int16_t produces the sign extension: FE FF becomes -2, where
                // widening the unsigned value would give 65534.
                store(mem + 4 * i, int32_t(int16_t(getU16(in + 2 * i))));
            }
            break;
        case rf_Bytes:
            std::memcpy(mem, in, n);
            break;
        case rf_GameText:
            std::memcpy(mem, in, n);
            // Recoding happens in place on the copy, so the file bytes stay unchanged.
            recodeBuffer(getGameToDisplayTable(), mem, n);
            break;
        default:
            assertionFailed("known record field kind", "io/record", __LINE__);
    }
}

void packField(uint8_t* out, const uint8_t* mem, const RecordField& f)
{
    const std::size_t n = elementCount(f);
    switch (f.type) {
        case rf_Bool:
            for (std::size_t i = 0; i < n; ++i) {
                // The memory byte is written as it is, without being reduced to 0 or 1, so a 5 in
                // memory is stored as 05 00.
                putU16(out + 2 * i, mem[i]);
            }
            break;
        case rf_Int16:
        case rf_UInt16:
            // Signed and unsigned values share this case because only the bit pattern is copied.
            for (std::size_t i = 0; i < n; ++i) {
                putU16(out + 2 * i, load<uint16_t>(mem + 2 * i));
            }
            break;
        case rf_Int32:
        case rf_UInt32:
            for (std::size_t i = 0; i < n; ++i) {
                putU32(out + 4 * i, load<uint32_t>(mem + 4 * i));
            }
            break;
        case rf_Int16AsInt32:
            for (std::size_t i = 0; i < n; ++i) {
                // Values outside the 16-bit range lose their upper half: 70000 is written as 4464,
                // while -2 becomes FE FF and unpacks to -2 again.
                putU16(out + 2 * i, uint16_t(load<uint32_t>(mem + 4 * i)));
            }
            break;
        case rf_Bytes:
            std::memcpy(out, mem, n);
            break;
        case rf_GameText:
            std::memcpy(out, mem, n);
            recodeBuffer(getDisplayToGameTable(), out, n);
            break;
        default:
            assertionFailed("known record field kind", "io/record", __LINE__);
    }
}

// What is left of the file bytes during bounded unpacking.
struct Budget {
    // Record bytes that still lie before the first present one. The input pointer does not move
    // for them.
    std::size_t skip;
    // Bytes that can still be read from the current input position.
    std::size_t available;
};

// The budget is passed by reference through all nested arrays, so the present range may begin or
// end in the middle of an element. The input pointer refers to the first present byte, not to the
// start of the record.
const uint8_t* unpackBounded(const uint8_t* in, uint8_t* out, const RecordField* layout, Budget& budget)
{
    for (const RecordField* f = layout; f->type != rf_End; ++f) {
        if (f->type == rf_Array) {
            for (std::size_t i = 0, n = elementCount(*f); i < n; ++i) {
                if (f->sub != nullptr) {
                    in = unpackBounded(in, out + f->offset + i * f->stride, f->sub, budget);
                }
            }
            continue;
        }
        const std::size_t size = fileSize(*f);
        if (budget.skip == 0) {
            if (budget.available >= size) {
                unpackField(in, out + f->offset, *f);
                in += size;
                budget.available -= size;
            } else {
                in += budget.available;
                // Dropping the remainder keeps later fields from being read out of this one. With
                // 3 bytes left, an rf_Int32 followed by an rf_Int16 leaves both unchanged;
                // otherwise the second would take the first two bytes of the first.
                budget.available = 0;
            }
        } else if (budget.skip >= size) {
            // The whole field lies before the present bytes, so only the skip count shrinks.
            budget.skip -= size;
        } else {
            // The start of this field is absent, so its tail is passed over without conversion.
            // With skip 1, an rf_Int32 and 10 bytes available, 3 bytes are consumed and the next
            // field starts with 7. The minimum covers data that ends inside this same field.
            const std::size_t present = std::min(size - budget.skip, budget.available);
            in += present;
            budget.available -= present;
            budget.skip = 0;
        }
    }
    return in;
}

}  // namespace

// The record must be completely present, as no length is checked. Offsets in a sub layout are
// relative to its element: offset 4, stride 8 and index 2 place the element at byte 20 of the
// structure.
const uint8_t* unpackRecord(const void* in, void* out, const RecordField* layout)
{
    const uint8_t* p = static_cast<const uint8_t*>(in);
    uint8_t* mem = static_cast<uint8_t*>(out);
    for (const RecordField* f = layout; f->type != rf_End; ++f) {
        if (f->type == rf_Array) {
            for (std::size_t i = 0, n = elementCount(*f); i < n; ++i) {
                if (f->sub != nullptr) {
                    p = unpackRecord(p, mem + f->offset + i * f->stride, f->sub);
                }
            }
        } else {
            unpackField(p, mem + f->offset, *f);
            p += fileSize(*f);
        }
    }
    return p;
}

// Only bytes described by the layout are written, back to back, so padding in the structure never
// reaches the file. The caller provides enough room at out.
uint8_t* packRecord(void* out, const void* in, const RecordField* layout)
{
    uint8_t* p = static_cast<uint8_t*>(out);
    const uint8_t* mem = static_cast<const uint8_t*>(in);
    for (const RecordField* f = layout; f->type != rf_End; ++f) {
        if (f->type == rf_Array) {
            for (std::size_t i = 0, n = elementCount(*f); i < n; ++i) {
                if (f->sub != nullptr) {
                    p = packRecord(p, mem + f->offset + i * f->stride, f->sub);
                }
            }
        } else {
            packField(p, mem + f->offset, *f);
            p += fileSize(*f);
        }
    }
    return p;
}

// With skip 4 and available 6, just the fields lying wholly within record bytes 4 to 9 are
// converted.
const uint8_t* unpackRecordBounded(const void* in, void* out, const RecordField* layout, std::size_t skip,
                                   std::size_t available)
{
    Budget budget = {skip, available};
    return unpackBounded(static_cast<const uint8_t*>(in), static_cast<uint8_t*>(out), layout, budget);
}

const uint8_t* unpackUInt16Array(const void* in, uint16_t* out, std::size_t n)
{
    const uint8_t* p = static_cast<const uint8_t*>(in);
    for (std::size_t i = 0; i < n; ++i, p += 2) {
        out[i] = getU16(p);
    }
    return p;
}

const uint8_t* unpackUInt32Array(const void* in, uint32_t* out, std::size_t n)
{
    const uint8_t* p = static_cast<const uint8_t*>(in);
    for (std::size_t i = 0; i < n; ++i, p += 4) {
        out[i] = getU32(p);
    }
    return p;
}

simple_string fromGameString(const void* field, std::size_t width)
{
    const char* p = static_cast<const char*>(field);
    std::size_t n = 0;
    while (n < width && p[n] != 0) {
        ++n;
    }
    // Trimming starts from the first zero byte, not from the field's end, so "AB", two spaces, a
    // zero and leftover bytes give "AB". A field of spaces gives an empty string, and leading
    // spaces stay.
    while (n > 0 && p[n - 1] == ' ') {
        --n;
    }
    return simple_string(p, simple_string::size_type(n));
}

void storeGameString(void* field, std::size_t width, const simple_string& text)
{
    char* p = static_cast<char*>(field);
    // Limiting n to the width also keeps width - n from wrapping below. "ABC" fills a width of 5
    // as "ABC" plus two spaces and a width of 2 as "AB".
    const std::size_t n = std::min<std::size_t>(width, text.length());
    std::memcpy(p, text.c_str(), n);
    std::memset(p + n, ' ', width - n);
}
