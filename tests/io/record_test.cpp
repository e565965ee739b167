// Tests of the record codec and the game-string helpers.
#include "io/record.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "io/charset.h"
#include "tests/support/bytewriter.h"

using testsupport::ByteWriter;

namespace {

// Takes 22 bytes in the file: 2 for the number and 20 for the text, which has no room for a
// terminator.
struct Simple {
    int16_t number;
    char name[20];
};

// The order of the rows is the order in the file, while offsetof says where the value goes in
// memory. The rf_End row ends the walk, as no count is passed along.
const RecordField SIMPLE_LAYOUT[] = {
    {rf_Int16, 1, offsetof(Simple, number), 0, nullptr},
    {rf_GameText, 20, offsetof(Simple, name), 0, nullptr},
    {rf_End, 0, 0, 0, nullptr},
};

// Every kind once; memory order differs from file order on purpose.
struct Element {
    int32_t wide;
    uint16_t narrow;
};

struct Everything {
    uint32_t u32[2];
    int32_t i32;
    int32_t i16as32[2];
    int16_t i16[3];
    uint16_t u16;
    char text[6];
    unsigned char bytes[4];
    bool flags[3];
    Element elements[2];
};

// Reads narrow before wide, the reverse of the struct. An element takes 6 bytes in the file but
// usually 8 in memory, because of padding.
const RecordField ELEMENT_LAYOUT[] = {
    {rf_UInt16, 1, offsetof(Element, narrow), 0, nullptr},
    {rf_Int32, 1, offsetof(Element, wide), 0, nullptr},
    {rf_End, 0, 0, 0, nullptr},
};

// Sizes in the file, row by row: 6, 6, 4, 2, 8, 4, 6, 4 and 2 * 6 = 12, together 52 bytes. A flag
// takes 2 bytes there but one bool in memory, and rf_Int16AsInt32 widens 2 bytes to 4.
const RecordField EVERYTHING_LAYOUT[] = {
    {rf_Bool, 3, offsetof(Everything, flags), 0, nullptr},
    {rf_Int16, 3, offsetof(Everything, i16), 0, nullptr},
    {rf_Int32, 1, offsetof(Everything, i32), 0, nullptr},
    {rf_UInt16, 1, offsetof(Everything, u16), 0, nullptr},
    {rf_UInt32, 2, offsetof(Everything, u32), 0, nullptr},
    {rf_Bytes, 4, offsetof(Everything, bytes), 0, nullptr},
    {rf_GameText, 6, offsetof(Everything, text), 0, nullptr},
    {rf_Int16AsInt32, 2, offsetof(Everything, i16as32), 0, nullptr},
    {rf_Array, 2, offsetof(Everything, elements), sizeof(Element), ELEMENT_LAYOUT},
    {rf_End, 0, 0, 0, nullptr},
};

// Must list the values in the order of EVERYTHING_LAYOUT. The numbers include the limits of their
// types, so a wrong sign or width shows up.
ByteWriter everythingBytes()
{
    ByteWriter w;
    w.u16(1).u16(0).u16(1);              // flags
    w.i16(-2).i16(32767).i16(-32768);    // i16
    w.i32(-100000);                      // i32
    w.u16(65535);                        // u16
    w.u32(0xFFFFFFFFu).u32(0x12345678);  // u32
    w.u8(0).u8(0x80).u8(0xFF).u8(7);     // bytes
    w.text("Hi", 6);                     // text
    w.i16(-1).i16(1234);                 // i16as32
    w.u16(7).i32(-7).u16(8).i32(8);      // elements
    return w;
}

}  // namespace

TEST(RecordCodec, EveryKindRoundTrips)
{
    const ByteWriter file = everythingBytes();
    Everything rec;
    // Filled with a pattern that isn't zero, so a field that unpacking forgets can't pass by luck.
    std::memset(&rec, 0x55, sizeof rec);
    const uint8_t* end = unpackRecord(file.data().data(), &rec, EVERYTHING_LAYOUT);
    // The returned pointer stands just behind the record, which shows that exactly its bytes were
    // consumed.
    EXPECT_EQ(end, file.data().data() + file.size());

    EXPECT_EQ(rec.flags[0], true);
    EXPECT_EQ(rec.flags[1], false);
    EXPECT_EQ(rec.flags[2], true);
    EXPECT_EQ(rec.i16[0], -2);
    EXPECT_EQ(rec.i16[1], 32767);
    EXPECT_EQ(rec.i16[2], -32768);
    EXPECT_EQ(rec.i32, -100000);
    EXPECT_EQ(rec.u16, 65535);
    EXPECT_EQ(rec.u32[0], 0xFFFFFFFFu);
    EXPECT_EQ(rec.u32[1], 0x12345678u);
    // Compared by length, since the first byte is zero and would end a string comparison at once.
    EXPECT_EQ(std::memcmp(rec.bytes, "\x00\x80\xFF\x07", 4), 0);
    // Unpacked text keeps the padding spaces of the field and has no terminator, so it has to be
    // read with its width.
    EXPECT_EQ(std::string(rec.text, 6), "Hi    ");
    EXPECT_EQ(rec.i16as32[0], -1);
    EXPECT_EQ(rec.i16as32[1], 1234);
    EXPECT_EQ(rec.elements[0].narrow, 7);
    EXPECT_EQ(rec.elements[0].wide, -7);
    EXPECT_EQ(rec.elements[1].narrow, 8);
    EXPECT_EQ(rec.elements[1].wide, 8);

    // One byte more than the record needs, holding a mark that shows whether packing writes too
    // far.
    std::vector<uint8_t> out(file.size() + 1, 0xEE);
    EXPECT_EQ(packRecord(out.data(), &rec, EVERYTHING_LAYOUT), out.data() + file.size());
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.end() - 1), file.data());
    EXPECT_EQ(out.back(), 0xEE);
}

TEST(RecordCodec, SimpleRecordRoundTrips)
{
    const ByteWriter file = ByteWriter().i16(42).text("USS Enterprise", 20);
    ASSERT_EQ(file.size(), 22u);
    Simple rec;
    EXPECT_EQ(unpackRecord(file.data().data(), &rec, SIMPLE_LAYOUT), file.data().data() + 22);
    EXPECT_EQ(rec.number, 42);
    std::vector<uint8_t> out(22);
    EXPECT_EQ(packRecord(out.data(), &rec, SIMPLE_LAYOUT), out.data() + 22);
    EXPECT_EQ(out, file.data());
}

TEST(RecordCodec, OddFileValues)
{
    struct Mem {
        bool flag;
        int32_t wide;
    } mem;
    const RecordField layout[] = {
        {rf_Bool, 1, offsetof(Mem, flag), 0, nullptr},
        {rf_Int16AsInt32, 1, offsetof(Mem, wide), 0, nullptr},
        {rf_End, 0, 0, 0, nullptr},
    };
    // 0x0100 is stored as the bytes 00 01. The flag must come out true, so looking at the low byte
    // alone isn't enough.
    const ByteWriter file = ByteWriter().u16(0x0100).u16(0xFFFF);
    unpackRecord(file.data().data(), &mem, layout);
    EXPECT_EQ(mem.flag, true);
    EXPECT_EQ(mem.wide, -1);

    // Too large for 16 bits: packing keeps the low half, 70000 - 65536 = 4464. The flag is written
    // as 1, not as the 0x0100 it was read from.
    mem.wide = 70000;
    uint8_t out[4];
    packRecord(out, &mem, layout);
    EXPECT_EQ(ByteWriter().u16(1).u16(70000 & 0xFFFF).data(), std::vector<uint8_t>(out, out + 4));
}

TEST(RecordCodec, ArrayElementsUseTheStride)
{
    struct Item {
        int16_t a;
        char pad[40];
    };
    static_assert(sizeof(Item) == 42);
    const RecordField itemLayout[] = {{rf_Int16, 1, 0, 0, nullptr}, {rf_End, 0, 0, 0, nullptr}};
    // The stride of 42 moves the memory pointer, while the file pointer moves by the 2 bytes the
    // item layout consumes. So 4 bytes of input fill two items that lie 42 bytes apart.
    const RecordField layout[] = {{rf_Array, 2, 0, 42, itemLayout}, {rf_End, 0, 0, 0, nullptr}};
    Item items[2] = {};
    const ByteWriter file = ByteWriter().i16(11).i16(22);
    EXPECT_EQ(unpackRecord(file.data().data(), items, layout), file.data().data() + 4);
    EXPECT_EQ(items[0].a, 11);
    EXPECT_EQ(items[1].a, 22);
}

TEST(RecordCodec, TextIsRecodedBetweenCharacterSets)
{
    // Memory uses latin1 and the file cp437, so the file byte 0x84 becomes 0xE4 in memory, and
    // packing must turn it back.
    setCharsets(findCharset("latin1"), findCharset("cp437"));
    const ByteWriter file = ByteWriter().i16(1).u8(0x84).u8(0xE1).text("x", 18);  // "äßx" in cp437
    Simple rec;
    unpackRecord(file.data().data(), &rec, SIMPLE_LAYOUT);
    EXPECT_EQ(uint8_t(rec.name[0]), 0xE4);
    EXPECT_EQ(uint8_t(rec.name[1]), 0xDF);
    EXPECT_EQ(rec.name[2], 'x');
    std::vector<uint8_t> out(22);
    packRecord(out.data(), &rec, SIMPLE_LAYOUT);
    // The character sets apply to the whole program. They are reset before the last check, so that
    // later tests get their text without recoding.
    setCharsets(nullptr, nullptr);
    EXPECT_EQ(out, file.data());
}

TEST(RecordCodec, BoundedUnpackingOfShortRecords)
{
    const ByteWriter file = ByteWriter().i16(42).text("Name", 20);
    struct Case {
        std::size_t skip, available;
        int16_t number;    // expected; 7 = left unchanged
        const char* name;  // expected; "old" = left unchanged
        std::size_t consumed;
    };
    // The record has 2 + 20 bytes. skip is the number of bytes missing at its front, and available
    // is how many follow. A field is stored only if all its bytes are there, but the bytes of a
    // partial field still count as consumed. With skip 1 and 21 available, the second byte of the
    // integer is passed over and the name is read from the next 20.
    const Case cases[] = {
        {0, 22, 42, "Name", 22},  // all there
        {0, 21, 42, "old", 21},   // the text is one byte short
        {0, 1, 7, "old", 1},      // nothing complete
        {0, 0, 7, "old", 0},      // nothing at all
        {2, 20, 7, "Name", 20},   // the integer lies in the skipped part
        {1, 21, 7, "Name", 21},   // the integer straddles the end of the skipped part
        {30, 5, 7, "old", 0},     // everything skipped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "skip " << c.skip << " available " << c.available);
        Simple rec;
        // Known old values, so that a field left alone can be told from one that was read.
        rec.number = 7;
        storeGameString(rec.name, 20, "old");
        // Exactly the available bytes, so a read beyond them shows up under the sanitizer.
        std::vector<uint8_t> in(file.data().begin() + std::min(c.skip, file.size()),
                                file.data().begin() + std::min(c.skip + c.available, file.size()));
        // Confirms the case itself before the call: for skip 30 the expected size is min(5, 22 -
        // 22) = 0.
        ASSERT_EQ(in.size(), std::min(c.available, file.size() - std::min(c.skip, file.size())));
        const uint8_t* end = unpackRecordBounded(in.data(), &rec, SIMPLE_LAYOUT, c.skip, c.available);
        EXPECT_EQ(std::size_t(end - in.data()), c.consumed);
        EXPECT_EQ(rec.number, c.number);
        EXPECT_EQ(fromGameString(rec.name, 20), c.name);
    }
}

TEST(RecordCodec, BoundedUnpackingNeverPassesTheAvailableBytes)
{
    const ByteWriter file = everythingBytes();
    // Cuts the record at every length from nothing to all 52 bytes, so that the end falls inside
    // each kind of field, including the array elements.
    for (std::size_t n = 0; n <= file.size(); ++n) {
        std::vector<uint8_t> in(file.data().begin(), file.data().begin() + n);
        Everything rec = {};
        const uint8_t* end = unpackRecordBounded(in.data(), &rec, EVERYTHING_LAYOUT, 0, n);
        // The end is n even if the cut splits a value, so a caller can go on from there without
        // working out the rest.
        EXPECT_EQ(std::size_t(end - in.data()), n) << n;
    }
}

TEST(RecordCodec, LittleEndianArrays)
{
    const ByteWriter file = ByteWriter().u16(0x1234).u16(0xFFFF).u32(0xDEADBEEF).u32(1);
    uint16_t a[2];
    uint32_t b[2];
    const uint8_t* p = unpackUInt16Array(file.data().data(), a, 2);
    // Starts where the first call stopped: 2 * 2 bytes and then 2 * 4 bytes make 12.
    EXPECT_EQ(unpackUInt32Array(p, b, 2), file.data().data() + 12);
    EXPECT_EQ(a[0], 0x1234);
    EXPECT_EQ(a[1], 0xFFFF);
    EXPECT_EQ(b[0], 0xDEADBEEFu);
    EXPECT_EQ(b[1], 1u);
}

TEST(GameString, FromFieldIsCutAndTrimmed)
{
    struct Case {
        std::string field;
        std::size_t width;
        const char* text;
    };
    // Fields with an inner zero are built with an explicit length, as a plain literal would end at
    // that zero.
    const Case cases[] = {
        {"AB   ", 5, "AB"},
        {"ABCDE", 5, "ABCDE"},
        {"ABCDEFG", 5, "ABCDE"},                // the width cuts
        {std::string("AB\0CD", 5), 5, "AB"},    // a zero ends it
        {std::string("A B \0X", 6), 6, "A B"},  // inner spaces stay
        {"     ", 5, ""},
        {" \tA\t ", 5, " \tA\t"},  // only spaces are trimmed
    };
    for (const Case& c : cases) {
        // Only the width is passed, not the length of the string, so "ABCDEFG" with width 5 must
        // give "ABCDE".
        EXPECT_EQ(fromGameString(c.field.data(), c.width), c.text) << '"' << c.field << '"';
    }
}

TEST(GameString, StoreCutsAndPads)
{
    // One byte longer than the field. The '#' in the last place must survive, which shows that no
    // terminator is written behind the text.
    char field[21];
    std::memset(field, '#', sizeof field);
    storeGameString(field, 20, "abcdefghijklmnopqrstuvwxyz0123");
    EXPECT_EQ(std::string(field, 21), "abcdefghijklmnopqrst#");
    // Shorter text goes over the longer one, so the rest must be overwritten with spaces or the
    // old letters would remain.
    storeGameString(field, 20, "abc");
    EXPECT_EQ(std::string(field, 21), "abc                 #");
    storeGameString(field, 20, "");
    EXPECT_EQ(std::string(field, 21), std::string(20, ' ') + "#");
}
