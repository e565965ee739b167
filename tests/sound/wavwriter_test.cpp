// Tests of the PCM WAV writer against a file laid out by hand.
#include "tools/writers/wavwriter.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/bytewriter.h"

namespace {

testsupport::ByteWriter header(uint32_t rate, unsigned channels, unsigned bits, uint32_t dataSize)
{
    testsupport::ByteWriter w;
    const unsigned align = channels * bits / 8;
    w.bytes("RIFF").u32(36 + dataSize + (dataSize & 1)).bytes("WAVE");
    w.bytes("fmt ").u32(16).u16(1).u16(channels).u32(rate).u32(rate * align).u16(align).u16(bits);
    w.bytes("data").u32(dataSize);
    return w;
}

TEST(WavWriter, WritesPcmChunks)
{
    WavWriter stereo16(44100, 2, 16);
    stereo16.add({0, -1, 32767, -32768, 40000, -40000});
    testsupport::ByteWriter expected = header(44100, 2, 16, 12);
    expected.i16(0).i16(-1).i16(32767).i16(-32768).i16(32767).i16(-32768);
    EXPECT_EQ(stereo16.getBytes(), expected.data());
    EXPECT_EQ(stereo16.getNumFrames(), 3u);

    // an odd data size is padded to an even chunk
    WavWriter mono8(11025, 1, 8);
    mono8.add({128, 0, 255, 300, -4});
    expected = header(11025, 1, 8, 5);
    expected.u8(128).u8(0).u8(255).u8(255).u8(0).u8(0);
    EXPECT_EQ(mono8.getBytes(), expected.data());
    EXPECT_EQ(mono8.getNumFrames(), 5u);
}

}  // namespace
