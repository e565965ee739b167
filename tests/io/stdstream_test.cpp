// Tests of the standard text stream over a Stream.
#include "io/stdstream.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/io/memstream.h"

namespace {

// Lines of different lengths, a CR, an empty line, no final newline; longer than one buffer.
std::string sampleText()
{
    // The loop adds 2677 bytes: 2367 letters, 300 line feeds, 6 carriage returns and the closing
    // "last".
    std::string text;
    for (int i = 0; i < 300; ++i) {
        // Length and letter cycle with the unequal periods 17 and 26, so a lost or repeated
        // stretch shows in a comparison. For i = 50 the line is 16 times 'y' and ends in CR LF;
        // for i = 17 it is empty.
        text += std::string(std::size_t(i % 17), char('a' + i % 26)) + (i % 50 == 0 ? "\r\n" : "\n");
    }
    return text + "last";
}

}  // namespace

TEST(StandardStream, ReadingLinesGivesExactlyTheBytes)
{
    const std::string text = sampleText();
    ASSERT_GT(text.size(), 2 * StandardStreambuf::BUFFER_SIZE);
    StandardStream in(Ptr<Stream>(new TestMemoryStream(text, Stream::cap_Read)));
    std::string joined, line;
    while (std::getline(in, line)) {
        joined += line;
        // getline sets eofbit only when the input ends before a newline, so "last" gets no newline
        // that the text never had.
        if (!in.eof()) {
            joined += '\n';
        }
    }
    EXPECT_EQ(joined, text);
}

TEST(StandardStream, OutputFailsWithoutWriteCapability)
{
    // The raw pointer stays usable after the inner block because the Ptr outside it still owns the
    // stream.
    TestMemoryStream* mem = new TestMemoryStream("abc", Stream::cap_Read | Stream::cap_Seek);
    Ptr<Stream> stream(mem);
    {
        StandardStream out(stream);
        out << "hello" << std::flush;
        EXPECT_TRUE(out.bad());
        // Stream errors are sticky, so without clear() the second check would pass even if put()
        // and flush() had worked.
        out.clear();
        out.put('x');
        out.flush();
        EXPECT_TRUE(out.bad());
    }
    EXPECT_EQ(mem->data(), "abc");
}

TEST(StandardStream, OutputReachesTheStreamBySyncAndDestruction)
{
    TestMemoryStream* mem = new TestMemoryStream("");
    Ptr<Stream> stream(mem);
    const std::string big(3000, 'z');
    {
        StandardStream out(stream);
        out << "head\n";
        EXPECT_EQ(mem->data(), "");  // still buffered
        out.flush();
        EXPECT_EQ(mem->data(), "head\n");
        out << big << "tail";
        // Nothing flushes after this point; what is still buffered has to be written when out is
        // destroyed at the end of the block.
        EXPECT_TRUE(out.good());
    }
    EXPECT_EQ(mem->data(), "head\n" + big + "tail");
}

TEST(StandardStream, SeekingAccountsForBufferedBytes)
{
    const std::string text = sampleText();
    StandardStream io(Ptr<Stream>(new TestMemoryStream(text)));
    std::string line;
    std::getline(io, line);
    // The text starts with CR LF, so line holds just the CR and the position is 2, however far the
    // buffer has read ahead.
    EXPECT_EQ(io.tellg(), std::streampos(line.size() + 1));

    io.seekg(-4, std::ios::end);
    std::getline(io, line);
    EXPECT_EQ(line, "last");

    // Reading "last" ran into the end of the input and set eofbit.
    io.clear();
    io.seekg(2, std::ios::beg);
    EXPECT_EQ(io.get(), text[2]);
    // The get() above moved the position from 2 to 3, and 3 more lead to 6.
    io.seekg(3, std::ios::cur);
    EXPECT_EQ(io.get(), text[6]);

    io.seekg(-1, std::ios::beg);
    EXPECT_TRUE(io.fail());
}

TEST(StandardStream, WritingAfterReadingGoesWhereTheReaderStopped)
{
    TestMemoryStream* mem = new TestMemoryStream("abcdef");
    Ptr<Stream> stream(mem);
    {
        StandardStream io(stream);
        EXPECT_EQ(io.get(), 'a');
        EXPECT_EQ(io.get(), 'b');
        // Two characters are consumed but more are buffered, so the 'X' has to go to offset 2 and
        // not to where the underlying stream stands.
        io.put('X');
        io.flush();
        EXPECT_EQ(io.get(), 'd');
    }
    EXPECT_EQ(mem->data(), "abXdef");
}

TEST(StandardStream, AttachingFlushesThePreviousStream)
{
    TestMemoryStream* first = new TestMemoryStream("");
    Ptr<Stream> one(first);
    StandardStream io(one);
    io << "pending";
    // The buffered text belongs to the old stream and has to be written before the switch, or it
    // would be lost or land in the new one.
    io.rdbuf()->attach(Ptr<Stream>(new TestMemoryStream("next")));
    EXPECT_EQ(first->data(), "pending");
    std::string word;
    io >> word;
    EXPECT_EQ(word, "next");
}
