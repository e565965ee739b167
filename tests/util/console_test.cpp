// Tests of the console log, its window on stderr and the crash path.
#include "util/console.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ormund/assert.h"

namespace {

// A console of its own with a record of every sig_message.
class ConsoleTest : public ::testing::Test {
 protected:
    // The handler is registered with this fixture's address, and registering it already uses
    // m_log, so m_log has to be constructed before m_connection.
    ConsoleTest() : m_connection(m_log.sig_message.add(this, &ConsoleTest::onMessage)) {}

    void onMessage(const Console& log, int n)
    {
        // The signal passes the console that got the line; here it must be the fixture's own, not
        // the process-wide one.
        EXPECT_EQ(&log, &m_log);
        // Each signal stands for one new line, so reading entry 0 is enough to catch them all. A
        // write of two lines signals twice.
        EXPECT_EQ(n, 1);
        const Console::Message& m = log.getMessage(0);
        m_seen.push_back(std::to_string(m.level) + ":" + m.text.c_str());
    }

    // The newest `count` lines, oldest first, as level:text.
    std::vector<std::string> newest(uint32_t count) const
    {
        std::vector<std::string> result;
        // Entry 0 is the newest line, so counting down gives oldest first: a count of 2 reads
        // entry 1, then entry 0. The index is n - 1 because an unsigned n could not pass below 0
        // to end the loop.
        for (uint32_t n = count; n > 0; --n) {
            const Console::Message& m = m_log.getMessage(n - 1);
            result.push_back(std::to_string(m.level) + ":" + m.text.c_str());
        }
        return result;
    }

    Console m_log;
    std::vector<std::string> m_seen;
    // Members are built in this order and destroyed in reverse, so the connection comes last: it
    // is made when m_log and m_seen exist and goes before them.
    SignalConnection m_connection;
};

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(ConsoleTest, KeepsTheLastHundredLines)
{
    // One line more than the log holds: writing "101" drops "1", which leaves "2" as the oldest at
    // index 99.
    for (int i = 1; i <= 101; ++i) {
        m_log.write(Console::Info, simple_string(std::to_string(i).c_str()));
    }
    EXPECT_EQ(m_log.getNumMessages(), 100u);
    EXPECT_STREQ(m_log.getMessage(0).text.c_str(), "101");
    EXPECT_STREQ(m_log.getMessage(99).text.c_str(), "2");
    // Every line was signalled, also those that pushed an old one out.
    EXPECT_EQ(m_seen.size(), 101u);
    EXPECT_EQ(m_seen.back(), "1:101");
    // Beyond the stored lines there is only an empty entry.
    EXPECT_STREQ(m_log.getMessage(100).text.c_str(), "");
    EXPECT_EQ(m_log.getMessage(100).level, 0);
}

TEST_F(ConsoleTest, CountGrowsUntilTheRingIsFull)
{
    EXPECT_EQ(m_log.getNumMessages(), 0u);
    EXPECT_STREQ(m_log.getMessage(0).text.c_str(), "");
    m_log.write(Console::Warning, "only");
    EXPECT_EQ(m_log.getNumMessages(), 1u);
    EXPECT_EQ(m_log.getMessage(0).level, Console::Warning);
    // A write without a third argument stores 0 as the extra value.
    EXPECT_EQ(m_log.getMessage(0).extra, 0);
    m_log.write(Console::Error, "extra", 7);
    EXPECT_EQ(m_log.getMessage(0).extra, 7);
    EXPECT_STREQ(m_log.getMessage(1).text.c_str(), "only");
}

TEST_F(ConsoleTest, WriteAddsOneLinePerLineOfTheText)
{
    struct Case {
        const char* text;
        Lines lines;
    };
    // Each line feed separates two lines, so a text with k of them gives k + 1 lines: "a\n" ends
    // with an empty line, "\n\n" gives three and the empty text still gives one.
    const Case cases[] = {
        {"a\nb", {"2:a", "2:b"}},     {"a\n", {"2:a", "2:"}},       {"\na", {"2:", "2:a"}}, {"", {"2:"}},
        {"\n\n", {"2:", "2:", "2:"}}, {"one line", {"2:one line"}},
    };
    for (const Case& c : cases) {
        // Only the record is cleared. The log keeps the lines of earlier cases, which is why the
        // stored lines are compared through newest() with the size of the expected list.
        m_seen.clear();
        m_log.write(Console::Warning, c.text);
        EXPECT_EQ(m_seen, c.lines) << "text \"" << c.text << "\"";
        EXPECT_EQ(newest(static_cast<uint32_t>(c.lines.size())), c.lines) << "text \"" << c.text << "\"";
    }
}

TEST_F(ConsoleTest, StreamCollectsUntilLineEndOrFlush)
{
    m_log << "x";
    m_log << "y";
    EXPECT_TRUE(m_seen.empty());
    m_log << "\n";
    EXPECT_EQ(m_seen, Lines({"1:xy"}));

    m_seen.clear();
    // The two complete lines come out at once, while "42 partial" has no line end and waits for
    // the flush.
    m_log << "first\nsecond\n" << 42 << " partial";
    EXPECT_EQ(m_seen, Lines({"1:first", "1:second"}));
    m_log.flush();
    EXPECT_EQ(m_seen, Lines({"1:first", "1:second", "1:42 partial"}));

    // Flushing with nothing pending adds nothing; endl adds exactly one line.
    m_seen.clear();
    m_log.flush();
    // std::endl inserts a line feed and then flushes. The line feed already completes "done", so
    // the flush finds nothing pending and must not add an empty line.
    m_log << "done" << std::endl;
    EXPECT_EQ(m_seen, Lines({"1:done"}));
    EXPECT_TRUE(m_log.good());
}

TEST_F(ConsoleTest, StreamAndWriteInterleaveInOrder)
{
    m_log << "stream ";
    m_log.write(Console::Error, "direct");
    m_log << "line" << std::endl;
    // A direct write does not push out pending stream text: "direct" overtakes "stream ", which
    // stays buffered until its line ends.
    EXPECT_EQ(m_seen, Lines({"3:direct", "1:stream line"}));
}

TEST(ConsoleInstance, IsOneObjectForTheProcess)
{
    EXPECT_EQ(&console(), &console());
}

TEST(ConsoleWindow, WritesTheStoredLinesOldestFirstAndReturns)
{
    // The statement runs in a child process, so neither the exit nor the lines written there reach
    // this one. The pattern has no ^, so lines already in the shared console may come first.
    EXPECT_EXIT(
        {
            console().write(Console::Info, "first line");
            console().write(Console::Warning, "second\nthird");
            showConsoleWindow();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "first line\nsecond\nthird\n$");
}

TEST(ConsoleWindow, ReportsASystemErrorWithItsCaption)
{
    EXPECT_EXIT(
        {
            errno = ENOENT;
            reportWindowsError("Unable to create window");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "^Unable to create window: No such file or directory\n$");
}

namespace {

// Prints the level of each new console line, so that the death test sees the levels too.
void printLevel(const Console& log, int)
{
    // No line end here, so the markers of successive lines run together as in "[1][3]".
    std::fprintf(stderr, "[%d]", log.getMessage(0).level);
}

}  // namespace

TEST(AssertionFailedDeathTest, LogsTheCheckAndTakesTheCrashPath)
{
    // The markers show five console lines, at levels 1, 3, 3, 3 and 1, before the stored text is
    // printed. This path reports -1 as no real signal was raised.
    EXPECT_EXIT(
        {
            console().sig_message.add(printLevel);
            assertionFailed("pos <= length()", "sstring", 42);
        },
        ::testing::ExitedWithCode(1),
        "^\\[1\\]\\[3\\]\\[3\\]\\[3\\]\\[1\\]"
        "(.*\n)*"
        "sstring:42: INTERNAL ERROR: pos <= length\\(\\)\n"
        "\n"
        "## The program has just crashed\\. Above are its last words\\.\n"
        "## If you send a bug report, please include this information\\.\n"
        "Signal number was -1\n$");
}

TEST(AssertionFailedDeathTest, MacroReportsTheFailedExpression)
{
    // With 3 the condition is false, so the macro must report it. The pattern accepts any line
    // number, so moving this test does not break it.
    const int count = 3;
    EXPECT_EXIT(ORMUND_ASSERT(count < 2, "io/streams"), ::testing::ExitedWithCode(1),
                "io/streams:[0-9]+: INTERNAL ERROR: count < 2\n");
}

TEST(CrashHandlerDeathTest, SegmentationFaultTakesTheCrashPath)
{
    // The handler must be installed before the raise: by default SIGSEGV kills the process, which
    // would then not exit with code 1.
    EXPECT_EXIT(
        {
            console().write(Console::Info, "last words");
            installCrashHandler();
            raise(SIGSEGV);
        },
        ::testing::ExitedWithCode(1),
        "last words\n\n## The program has just crashed\\. Above are its last words\\.\n.*\n"
        "Signal number was 11\n$");
}
