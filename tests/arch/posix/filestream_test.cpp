// Tests of the file stream and its open functions.
#include "arch/posix/filestream.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "io/exceptions.h"
#include "tests/support/tempdir.h"

namespace {

// Opens files in temporary folders through openFileStream and its relatives and exercises reading,
// writing, seeking and the SDL interface. The plain open throws with the system's message, the
// checked one puts the name in front, and the third returns null. Written data is checked through
// an independent ifstream, so it must have left the stream's buffers by then.
std::string fileContents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(GenericFileStream, OpenModeFollowsTheFlags)
{
    struct Case {
        int flags;
        const char* mode;
    };
    // open_Create wins over the other flags and gives w+, which truncates but can also read. Read
    // with write gives r+, which needs an existing file and keeps its contents. open_Text leaves
    // out the b.
    const Case cases[] = {
        {open_Read, "rb"},
        {open_Write, "wb"},
        {open_Read | open_Write, "r+b"},
        {open_Create, "w+b"},
        {open_Write | open_Create, "w+b"},
        {open_Read | open_Text, "r"},
        {open_Read | open_Write | open_Text, "r+"},
        {open_Write | open_Create | open_Text, "w+"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(GenericFileStream::getOpenMode(c.flags), c.mode) << c.flags;
    }
    // Text alone names no direction, so there is no mode.
    EXPECT_EQ(GenericFileStream::getOpenMode(open_Text), nullptr);
}

TEST(GenericFileStream, MissingFile)
{
    testsupport::TempDir dir;
    const simple_string name = dir.file("missing.dat").c_str();
    try {
        openFileStream(name, open_Read);
        FAIL() << "no exception";
    } catch (FileOpenException& e) {
        EXPECT_STREQ(e.what(), std::strerror(ENOENT));
    }
    try {
        openFileStreamChecked(name, open_Read);
        FAIL() << "no exception";
    } catch (FileOpenException& e) {
        EXPECT_EQ(simple_string(e.what()), simple_string(name + ": " + std::strerror(ENOENT)));
    }
    EXPECT_EQ(openFileStreamOrNull(name, open_Read).ptr(), nullptr);
    EXPECT_EQ(openFileStreamOrNull(name, open_Read | open_Write).ptr(), nullptr);
}

TEST(GenericFileStream, DirectoryIsNotAFile)
{
    testsupport::TempDir dir;
    EXPECT_THROW(openFileStream(dir.path().c_str(), open_Read), FileOpenException);
}

TEST(GenericFileStream, CreateWriteSeekAndRead)
{
    testsupport::TempDir dir;
    const std::string path = dir.file("new.dat");
    Ptr<Stream> s = openFileStream(path.c_str(), open_Create);
    EXPECT_EQ(s->getCapabilities(), 7);
    EXPECT_EQ(s->getName(), path.c_str());
    EXPECT_EQ(s->write("hello world", 11), 11u);
    EXPECT_EQ(s->getSize(), 11);
    EXPECT_EQ(s->getPos(), 11);  // getSize returns to where it was
    ASSERT_TRUE(s->setPos(6));
    char buf[16];
    // Positions 6 to 10 remain, so a request for 16 bytes returns 5 and the next one returns 0.
    ASSERT_EQ(s->read(buf, sizeof buf), 5u);
    EXPECT_EQ(std::string(buf, 5), "world");
    EXPECT_EQ(s->read(buf, 1), 0u);
    EXPECT_FALSE(s->setPos(-1));
    // Reading and writing alternate without an explicit seek between them.
    ASSERT_TRUE(s->setPos(0));
    ASSERT_EQ(s->read(buf, 2), 2u);
    // C streams require a seek between reading and writing, so the stream has to see to that
    // itself. The read took positions 0 and 1, LL lands on 2 and 3, and the next read gives the o
    // at 4.
    EXPECT_EQ(s->write("LL", 2), 2u);
    ASSERT_EQ(s->read(buf, 1), 1u);
    EXPECT_EQ(buf[0], 'o');
    // Dropping the last reference closes the file, so the data is complete before it is read back.
    s = Ptr<Stream>();
    EXPECT_EQ(fileContents(path), "heLLo world");

    // open_Create truncates an existing file.
    s = openFileStream(path.c_str(), open_Create);
    EXPECT_EQ(s->getSize(), 0);
}

TEST(GenericFileStream, ReadOnlyFileRefusesWritesThroughSdl)
{
    testsupport::TempDir dir;
    dir.writeText("ro.dat", "abc");
    Ptr<Stream> s = openFileStream(dir.file("ro.dat").c_str(), open_Read);
    SDL_ClearError();
    EXPECT_EQ(SDL_RWwrite(s->getRWops(), "xyz", 1, 3), 0);
    EXPECT_STREQ(SDL_GetError(), "Write error (disk full)");
    char buf[3];
    // The refused write has not moved the position, so all three bytes can still be read.
    EXPECT_EQ(SDL_RWread(s->getRWops(), buf, 1, 3), 3);
    EXPECT_EQ(fileContents(dir.file("ro.dat")), "abc");
}

TEST(GenericFileStream, TwoChildrenReadAlternately)
{
    testsupport::TempDir dir;
    dir.writeText("data.txt", "0123456789");
    Ptr<Stream> file = openFileStream(dir.file("data.txt").c_str(), open_Read);
    // Children share the file but keep positions of their own. With a shared position, a would
    // read 0, 3, 6 and 9 instead of 0 to 3.
    Ptr<Stream> a = file->createChild();
    Ptr<Stream> b = file->createChild();
    std::string fromA, fromB;
    char c;
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(a->read(&c, 1), 1u);
        fromA += c;
        ASSERT_EQ(b->read(&c, 1), 1u);
        fromB += c;
        ASSERT_EQ(b->read(&c, 1), 1u);
        fromB += c;
    }
    EXPECT_EQ(fromA, "0123");
    EXPECT_EQ(fromB, "01234567");
}
