// Tests of the stream base: the SDL handle, child streams and reading whole streams.
#include "io/stream.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "io/buffer.h"
#include "tests/io/memstream.h"
#include "tests/support/bytewriter.h"

namespace {

// Checks a memory stream through its SDL_RWops handle, through child streams sharing one parent,
// and through the helpers that read or measure the rest of a stream. The handle tests call SDL's
// own functions and compare both the returned number and SDL_GetError(), after clearing the error
// so that an older message cannot satisfy them. The child tests read patternBytes(), whose bytes
// equal their offsets here, so a value tells where it was read. The throwing stream defined first
// feeds one handle test: its read throws a standard exception, its write a plain int.
class ThrowingStream : public TestMemoryStream {
   public:
    ThrowingStream() : TestMemoryStream("abc") {}
    std::size_t read(void*, std::size_t) override { throw std::runtime_error("Damaged compression"); }
    std::size_t write(const void*, std::size_t) override { throw 42; }
};

}  // namespace

TEST(StreamHandle, SeekFollowsWhenceAndReportsPosition)
{
    TestMemoryStream s(patternBytes(100));
    SDL_RWops* rw = s.getRWops();
    EXPECT_EQ(SDL_RWseek(rw, 10, SEEK_SET), 10);
    EXPECT_EQ(SDL_RWseek(rw, 5, SEEK_CUR), 15);
    // The seeks build on each other: 10, then 10 + 5 = 15, then 100 - 20 = 80 counted from the
    // end.
    EXPECT_EQ(SDL_RWseek(rw, -20, SEEK_END), 80);
    EXPECT_EQ(SDL_RWtell(rw), 80);
    // The handle keeps no position of its own that could differ from the stream's.
    EXPECT_EQ(s.getPos(), 80);
}

TEST(StreamHandle, SeekErrors)
{
    struct Case {
        int caps;
        int offset;
        int whence;
    };
    // Whatever the reason, the caller sees the same -1 and the same message. Offset 101 is the
    // first one refused, since position 100, just behind the last byte, is still valid.
    const Case cases[] = {
        {Stream::cap_Read, 0, SEEK_SET},                       // not seekable
        {Stream::cap_Read | Stream::cap_Seek, 0, 3},           // unknown whence
        {Stream::cap_Read | Stream::cap_Seek, 101, SEEK_SET},  // setPos refuses
        {Stream::cap_Read | Stream::cap_Seek, -1, SEEK_SET},
    };
    for (const Case& c : cases) {
        TestMemoryStream s(patternBytes(100), c.caps);
        // The SDL error outlives a loop turn, so the message of the previous case would otherwise
        // pass for this one.
        SDL_ClearError();
        EXPECT_EQ(SDL_RWseek(s.getRWops(), c.offset, c.whence), -1) << c.offset << "/" << c.whence;
        EXPECT_STREQ(SDL_GetError(), "Seek error") << c.offset << "/" << c.whence;
    }
}

TEST(StreamHandle, ReadCountsWholeItemsAndReportsEndOfFile)
{
    TestMemoryStream s("0123456789");
    SDL_RWops* rw = s.getRWops();
    char buf[16] = {};
    EXPECT_EQ(SDL_RWread(rw, buf, 4, 3), 2);  // 10 bytes are two whole items of 4
    // The last two bytes reach the buffer although the returned count leaves them out, so the
    // stream now stands at its end and the next read gets nothing.
    EXPECT_EQ(std::string(buf, 10), "0123456789");
    SDL_ClearError();
    EXPECT_EQ(SDL_RWread(rw, buf, 1, 5), 0);
    EXPECT_STREQ(SDL_GetError(), "Read error (end of file)");
}

TEST(StreamHandle, WriteToReadOnlyStreamFails)
{
    TestMemoryStream s("abc", Stream::cap_Read | Stream::cap_Seek);
    SDL_ClearError();
    EXPECT_EQ(SDL_RWwrite(s.getRWops(), "xyz", 1, 3), 0);
    EXPECT_STREQ(SDL_GetError(), "Write error (disk full)");
    EXPECT_EQ(s.data(), "abc");

    TestMemoryStream w("");
    // The result counts items, not bytes: one item of three bytes gives 1.
    EXPECT_EQ(SDL_RWwrite(w.getRWops(), "xyz", 3, 1), 1);
    EXPECT_EQ(w.data(), "xyz");
}

TEST(StreamHandle, ExceptionsStayOnTheStreamSide)
{
    // SDL is a C library, so an exception must not travel through its frames. It becomes a result
    // of 0, and what() becomes the SDL error text.
    ThrowingStream s;
    char buf[4];
    SDL_ClearError();
    EXPECT_EQ(SDL_RWread(s.getRWops(), buf, 1, 4), 0);
    EXPECT_STREQ(SDL_GetError(), "Damaged compression");
    // Something that is not a standard exception gets the plain text.
    EXPECT_EQ(SDL_RWwrite(s.getRWops(), buf, 1, 4), 0);
    EXPECT_STREQ(SDL_GetError(), "Write error (disk full)");
}

TEST(StreamHandle, CloseLeavesTheStreamToItsOwner)
{
    Ptr<Stream> s(new TestMemoryStream("abc"));
    // Closing gives up the handle only; the Ptr still owns the stream, which the read below
    // proves.
    EXPECT_EQ(SDL_RWclose(s->getRWops()), 0);
    char c;
    EXPECT_EQ(s->read(&c, 1), 1u);
}

TEST(StreamHandle, SdlLoadsAPictureThroughIt)
{
    // A 2x1 24-bit BMP: file header, info header, one row padded to 8 bytes.
    testsupport::ByteWriter w;
    // The file size is 14 + 40 + 8 = 62 bytes, and the pixels start at offset 14 + 40 = 54.
    w.bytes("BM").u32(14 + 40 + 8).u32(0).u32(14 + 40);
    w.u32(40).i32(2).i32(1).u16(1).u16(24).u32(0).u32(8).i32(2835).i32(2835).u32(0).u32(0);
    // Pixels are stored as blue, green, red, so this is one red and one blue pixel. Their 6 bytes
    // are followed by 2 bytes of padding, because BMP rows are a multiple of 4 bytes long.
    w.u8(0x00).u8(0x00).u8(0xFF).u8(0xFF).u8(0x00).u8(0x00).u16(0);
    TestMemoryStream s(w.str(), Stream::cap_Read | Stream::cap_Seek);
    // The 0 tells SDL not to close the handle, which belongs to s.
    SDL_Surface* surface = SDL_LoadBMP_RW(s.getRWops(), 0);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    EXPECT_EQ(surface->w, 2);
    EXPECT_EQ(surface->h, 1);
    SDL_FreeSurface(surface);
}

TEST(Stream, HasCapabilitiesNeedsEveryBit)
{
    TestMemoryStream s("", Stream::cap_Read | Stream::cap_Seek);
    // An empty mask asks for nothing, so it is met by a stream with whatever capabilities.
    EXPECT_TRUE(s.hasCapabilities(0));
    EXPECT_TRUE(s.hasCapabilities(Stream::cap_Read | Stream::cap_Seek));
    EXPECT_FALSE(s.hasCapabilities(Stream::cap_Read | Stream::cap_Write));
}

TEST(ChildStream, ChildrenKeepTheirOwnPositions)
{
    Ptr<Stream> parent(new TestMemoryStream(patternBytes(100)));
    // A child takes over the position its parent has at creation, so a and b both begin at 10.
    parent->setPos(10);
    Ptr<Stream> a = parent->createChild();
    Ptr<Stream> b = parent->createChild();
    Ptr<Stream> c = a->createChild();  // a sibling, starting where the parent stands
    EXPECT_EQ(a->getPos(), 10);

    unsigned char buf[5];
    ASSERT_EQ(a->read(buf, 5), 5u);
    EXPECT_EQ(buf[0], 10);
    ASSERT_EQ(b->read(buf, 3), 3u);
    EXPECT_EQ(buf[0], 10);
    // b has moved the shared parent to 13 in between. a still continues at 15, which works only if
    // its own position is restored in the parent before the read.
    ASSERT_EQ(a->read(buf, 1), 1u);
    EXPECT_EQ(buf[0], 15);
    ASSERT_EQ(b->read(buf, 1), 1u);
    EXPECT_EQ(buf[0], 13);
    EXPECT_EQ(a->getPos(), 16);  // inactive: its saved position
    EXPECT_EQ(b->getPos(), 14);  // active: the parent's position

    // Positioning c must not disturb a, which goes on at 16 afterwards.
    ASSERT_TRUE(c->setPos(90));
    ASSERT_EQ(c->read(buf, 1), 1u);
    EXPECT_EQ(buf[0], 90);
    ASSERT_EQ(a->read(buf, 1), 1u);
    EXPECT_EQ(buf[0], 16);

    EXPECT_EQ(a->getSize(), 100);
    EXPECT_EQ(a->getName(), "mem");
    EXPECT_EQ(a->getCapabilities(), parent->getCapabilities());
}

TEST(ChildStream, ChildrenOfADestroyedStreamBecomeParentless)
{
    Ptr<Stream> parent(new TestMemoryStream(patternBytes(100)));
    Ptr<Stream> a = parent->createChild();
    Ptr<Stream> b = parent->createChild();
    char buf[4];
    ASSERT_EQ(a->read(buf, 4), 4u);  // a is active when the parent goes
    // This drops the last reference to the parent, while a and b keep the two children alive
    // without it.
    parent = Ptr<Stream>();

    // The active and the inactive child have to give the same answers, none of which may touch the
    // destroyed parent.
    for (Stream* s : {a.ptr(), b.ptr()}) {
        EXPECT_EQ(s->read(buf, 4), 0u);
        EXPECT_EQ(s->write(buf, 4), 0u);
        EXPECT_FALSE(s->setPos(0));
        EXPECT_EQ(s->getSize(), -1);
        EXPECT_EQ(s->getName(), "?");
        EXPECT_EQ(s->getCapabilities(), 0);
    }
    // A parentless stream still returns a child object, and that child is parentless too.
    Ptr<Stream> orphan = a->createChild();
    EXPECT_EQ(orphan->read(buf, 1), 0u);
}

TEST(ChildStream, DestroyingTheActiveChildLeavesOthersWorking)
{
    Ptr<Stream> parent(new TestMemoryStream(patternBytes(100)));
    Ptr<Stream> a = parent->createChild();
    {
        Ptr<Stream> b = parent->createChild();
        Ptr<Stream> c = parent->createChild();
        unsigned char buf[7];
        // This makes b active and moves the parent to 7. Both b and c are gone after the block,
        // and a must then read from its own position 0, not from 7.
        ASSERT_EQ(b->read(buf, 7), 7u);
    }
    unsigned char x;
    ASSERT_EQ(a->read(&x, 1), 1u);
    EXPECT_EQ(x, 0);
    // The parent is destroyed with a child still linked: no consistency check fires.
    parent = Ptr<Stream>();
    EXPECT_EQ(a->read(&x, 1), 0u);
}

TEST(ReadWholeStream, AppendsTheRestOfTheStream)
{
    Buffer<char> buffer;
    TestMemoryStream empty("");
    readWholeStream(empty, buffer);
    EXPECT_EQ(buffer.size(), 0u);

    buffer.append("xy", 2);
    const std::string data = patternBytes(10000);  // several chunks
    TestMemoryStream s(data);
    // Only the bytes from here on are appended, behind the "xy" already in the buffer: 2 + 10000 -
    // 3 = 9999.
    s.setPos(3);
    readWholeStream(s, buffer);
    ASSERT_EQ(buffer.size(), 2 + data.size() - 3);
    EXPECT_EQ(std::string(buffer.data(), buffer.size()), "xy" + data.substr(3));
}

TEST(GetRemainingBytes, CountsFromThePositionOrSaysUnknown)
{
    TestMemoryStream s(patternBytes(100));
    EXPECT_EQ(getRemainingBytes(s), 100);
    s.setPos(60);
    EXPECT_EQ(getRemainingBytes(s), 40);
    s.setPos(100);
    EXPECT_EQ(getRemainingBytes(s), 0);
    // -1 keeps an unknown size apart from 0, which means that the end is reached.
    s.setSizeKnown(false);
    EXPECT_EQ(getRemainingBytes(s), -1);
}
