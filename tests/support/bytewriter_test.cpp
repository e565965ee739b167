// The fixture writer is the yardstick of every binary test: check its byte order once.
#include "tests/support/bytewriter.h"

#include <gtest/gtest.h>

using testsupport::ByteWriter;

TEST(ByteWriter, WritesLittleEndianValuesAndPaddedTexts)
{
    ByteWriter w;
    w.u8(0xAB).i16(-2).u32(0x11223344).text("ab", 4).i32(-1);
    const std::vector<uint8_t> expected = {0xAB, 0xFE, 0xFF, 0x44, 0x33, 0x22, 0x11, 'a',
                                           'b',  ' ',  ' ',  0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(w.data(), expected);
}

TEST(ByteWriter, PatchesValuesWrittenEarlier)
{
    ByteWriter w;
    w.u32(0).u16(0);
    w.patchU32(0, 0x01020304);
    w.patchU16(4, 0xBEEF);
    const std::vector<uint8_t> expected = {4, 3, 2, 1, 0xEF, 0xBE};
    EXPECT_EQ(w.data(), expected);
    EXPECT_THROW(w.patchU16(5, 1), std::out_of_range);
}
