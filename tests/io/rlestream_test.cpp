// Tests of the run-length decompressing stream.
#include "io/rlestream.h"

#include <gtest/gtest.h>

#include <string>

#include "io/exceptions.h"
#include "tests/io/memstream.h"
#include "tests/support/bytewriter.h"

using testsupport::ByteWriter;

namespace {

Ptr<Stream> source(const ByteWriter& w, const char* name = "pic.cc")
{
    // The source can seek although the decompressing stream can't, so the tests can check that it
    // doesn't simply pass on the capabilities.
    return Ptr<Stream>(new TestMemoryStream(w.str(), Stream::cap_Read | Stream::cap_Seek, name));
}

// Declared size, one block {5, escape FF} with FF 03 41 42 43, then the end block: AAABC.
ByteWriter aaabc(uint32_t declared)
{
    ByteWriter w;
    // The declared size goes into the header only; the block decodes to 5 bytes whatever it says.
    // Passing 4 or 6 therefore makes a file that contradicts itself.
    w.u32(declared).u16(5).u8(0xFF).u8(0xFF).u8(3).u8('A').bytes("BC").u16(0).u8(0);
    return w;
}

// n must exceed the data in the stream: the error may show up only when the reader goes on to the
// end marker.
void expectDamaged(RleReaderStream& s, std::size_t n)
{
    std::string buf(n, '\0');
    try {
        s.read(buf.data(), n);
        FAIL() << "no error";
    } catch (FileIOException& e) {
        EXPECT_STREQ(e.what(), "Damaged compression");
    }
}

}  // namespace

TEST(RleReaderStream, DecodesRunsAndLiterals)
{
    RleReaderStream s(source(aaabc(5)));
    EXPECT_EQ(s.getSize(), 5);
    EXPECT_EQ(s.getName(), "pic.cc");
    EXPECT_EQ(s.getCapabilities(), Stream::cap_Read);
    char buf[10];
    ASSERT_EQ(s.read(buf, 10), 5u);
    EXPECT_EQ(std::string(buf, 5), "AAABC");
    EXPECT_EQ(s.getPos(), 5);
    // Reading again after the end gives 0 bytes and no error.
    EXPECT_EQ(s.read(buf, 10), 0u);
    EXPECT_FALSE(s.setPos(0));
    EXPECT_EQ(s.write("x", 1), 0u);
}

TEST(RleReaderStream, DeclaredSizeIsCheckedAtTheEndMarker)
{
    {
        RleReaderStream s(source(aaabc(6)));
        expectDamaged(s, 10);
    }
    {
        // A reader that asks for exactly what is there never reaches the end marker.
        RleReaderStream s(source(aaabc(6)));
        char buf[5];
        EXPECT_EQ(s.read(buf, 5), 5u);
    }
    {
        // Here the block holds 5 bytes where 4 are declared, so too much data is an error just
        // like too little.
        RleReaderStream s(source(aaabc(4)));
        expectDamaged(s, 10);
    }
}

TEST(RleReaderStream, ReadsAcrossBlocksInSmallPieces)
{
    // Two blocks with different escapes; the data ends where fewer than 3 bytes remain.
    ByteWriter w;
    // The escape is 00: x and y are literals and 00 02 z is a run of two, which makes the 4 bytes
    // xyzz.
    w.u32(9).u16(4).u8(0x00).bytes("xy").u8(0x00).u8(2).u8('z');
    // The escape is now q: a run of one q, then abc, then a run of one zero byte. That makes 5
    // bytes, and 4 + 5 is the declared 9.
    w.u16(5).u8('q').u8('q').u8(1).u8('q').bytes("abc").u8('q').u8(1).u8(0);
    w.u16(0);  // only 2 bytes: the end
    RleReaderStream s(source(w));
    std::string out;
    char c;
    // Reading single bytes stops in the middle of runs and blocks, so the stream must remember how
    // much of a run is left and which escape applies.
    while (s.read(&c, 1) == 1) {
        out += c;
    }
    EXPECT_EQ(out, std::string("xyzz") + "qabc" + std::string(1, '\0'));
}

TEST(RleReaderStream, EveryDamageIsReported)
{
    struct Case {
        const char* what;
        ByteWriter data;
    };
    // The block size counts decoded bytes, so in the first row a run of 4 doesn't fit a block of
    // 3. The other rows break off an escape sequence or the input at different points, or exceed
    // the declared size.
    const Case cases[] = {
        {"run longer than the block", ByteWriter().u32(3).u16(3).u8(0xFF).u8(0xFF).u8(4).u8('A')},
        {"run of length 0", ByteWriter().u32(3).u16(3).u8(0xFF).u8(0xFF).u8(0).u8('A').bytes("BCD")},
        {"escape as the last byte", ByteWriter().u32(2).u16(2).u8(0xFF).u8('A').u8(0xFF)},
        {"escape without a value", ByteWriter().u32(2).u16(2).u8(0xFF).u8('A').u8(0xFF).u8(1)},
        {"input ends inside a block", ByteWriter().u32(5).u16(5).u8(0xFF).bytes("AB")},
        {"block header at the very end", ByteWriter().u32(5).u16(5).u8(0xFF)},
        {"more data than declared", ByteWriter().u32(1).u16(2).u8(0xFF).bytes("AB").u16(0).u8(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RleReaderStream s(source(c.data));
        // 16 is more than any of the declared sizes, so the read has to run into the damage.
        expectDamaged(s, 16);
    }
}

TEST(RleReaderStream, ShortSourceFailsAtConstruction)
{
    // The header with the size takes 4 bytes, so none of these lengths can hold it and the
    // constructor must throw before anything is read.
    for (std::size_t n : {0, 1, 3}) {
        try {
            RleReaderStream s(source(ByteWriter().fill(n, 0)));
            ADD_FAILURE() << n;
        } catch (FileIOException& e) {
            EXPECT_STREQ(e.what(), "Damaged compression") << n;
        }
    }
    // The header alone is empty data.
    RleReaderStream empty(source(ByteWriter().u32(0)));
    char c;
    EXPECT_EQ(empty.read(&c, 1), 0u);
}

TEST(RleReaderStream, EscapeByteAsDataIsARunOfOne)
{
    ByteWriter w;
    // The letter E is the escape here, so an E in the data has to be written as a run: E 01 E. The
    // five coded bytes after the header decode to the 3 bytes aEb.
    w.u32(3).u16(3).u8('E').u8('a').u8('E').u8(1).u8('E').u8('b').u16(0).u8(0);
    RleReaderStream s(source(w));
    char buf[8];
    ASSERT_EQ(s.read(buf, 8), 3u);
    EXPECT_EQ(std::string(buf, 3), "aEb");
}

TEST(RleReaderStream, DamageThroughTheSdlHandleBecomesSdlsError)
{
    RleReaderStream s(source(aaabc(6)));
    char buf[10];
    // Clears any older message, so the text checked below must come from this read.
    SDL_ClearError();
    // The exception must not reach the caller of SDL's C interface. The handle reports 0 items
    // read and leaves the message as SDL's error.
    EXPECT_EQ(SDL_RWread(s.getRWops(), buf, 1, 10), 0);
    EXPECT_STREQ(SDL_GetError(), "Damaged compression");
}
