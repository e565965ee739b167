// The console log, its POSIX window on stderr, the crash path and the consistency-check handler.
#include "util/console.h"

#include <signal.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ormund/assert.h"

namespace {

// Text reaches a ring of the newest lines through write or through the stream buffer, which holds
// a partial line back until a line end or a flush; both paths meet in addLine. A failed check and
// a segmentation fault both end in onCrashSignal, which logs the crash, prints the ring to stderr
// and ends the process. The shared inCrashPath flag sends a failure during that report straight to
// stderr.
struct sigaction previousCrashAction;
bool crashHandlerInstalled = false;
bool inCrashPath = false;

extern "C" void crashSignalHandler(int signalNumber)
{
    onCrashSignal(signalNumber);
}

void consoleAssertionHandler(const char* expr, const char* file, int line)
{
    if (inCrashPath) {
        // The check failed while the crash was being reported: the log cannot be trusted.
        std::fprintf(stderr, "%s:%d: INTERNAL ERROR: %s\n", file, line, expr);
        std::_Exit(1);
    }
    console() << file << ":" << line << ": INTERNAL ERROR: " << expr << std::endl;
    onCrashSignal(-1);
}

// Every program that links the console reports failed checks through it.
const bool assertionHandlerInstalled = (setAssertionHandler(consoleAssertionHandler), true);

}  // namespace

/*
 *  Console
 */

Console::Console() : std::ostream(nullptr), m_streambuf(*this), m_newest(maxMessages - 1), m_count(0)
{
    // The base starts with a null buffer because m_streambuf is not built yet at that point;
    // attaching it here also clears the bad state that a null buffer sets.
    rdbuf(&m_streambuf);
}

Console::~Console()
{
    // The stream must not outlive its buffer, which is destroyed before the base.
    rdbuf(nullptr);
}

void Console::write(int level, const simple_string& text, int extra)
{
    const char* data = text.c_str();
    const uint32_t length = text.length();
    uint32_t start = 0;
    for (uint32_t i = 0; i < length; ++i) {
        if (data[i] == '\n') {
            addLine(level, data + start, i - start, extra);
            start = i + 1;
        }
    }
    addLine(level, data + start, length - start, extra);
}

void Console::write(int level, const char* text, int extra)
{
    write(level, simple_string(text), extra);
}

const Console::Message& Console::getMessage(uint32_t n) const
{
    if (n >= m_count) {
        static const Message none;
        return none;
    }
    // Adding maxMessages first keeps the unsigned difference from wrapping: with m_newest 2 and n
    // 5 the index is (2 + 100 - 5) % 100 = 97.
    return m_messages[(m_newest + maxMessages - n) % maxMessages];
}

void Console::addLine(int level, const char* data, uint32_t length, int extra)
{
    // The constructor leaves m_newest at 99, so the first line lands in slot 0; once the ring is
    // full, a new line overwrites the oldest.
    m_newest = (m_newest + 1) % maxMessages;
    if (m_count < maxMessages) {
        ++m_count;
    }
    Message& entry = m_messages[m_newest];
    entry.level = level;
    entry.text = length != 0 ? simple_string(data, length) : simple_string();
    entry.extra = extra;
    sig_message.raise(*this, 1);
}

// No put area is set, so single characters such as the line end from std::endl arrive here and go
// through xsputn to share its line splitting.
Console::Streambuf::int_type Console::Streambuf::overflow(int_type ch)
{
    if (traits_type::eq_int_type(ch, traits_type::eof())) {
        return traits_type::not_eof(ch);
    }
    const char c = traits_type::to_char_type(ch);
    xsputn(&c, 1);
    return ch;
}

std::streamsize Console::Streambuf::xsputn(const char* s, std::streamsize n)
{
    std::streamsize start = 0;
    for (std::streamsize i = 0; i < n; ++i) {
        if (s[i] == '\n') {
            m_pending.append(s + start, static_cast<uint32_t>(i - start));
            // The text is copied out and cleared before addLine raises the signal, so a receiver
            // that writes to the stream starts with an empty pending line.
            const simple_string line(m_pending);
            m_pending.clear();
            m_owner.addLine(Info, line.c_str(), line.length(), 0);
            start = i + 1;
        }
    }
    m_pending.append(s + start, static_cast<uint32_t>(n - start));
    return n;
}

int Console::Streambuf::sync()
{
    // After std::endl nothing is pending, so its flush adds no extra empty line.
    if (m_pending.length() != 0) {
        const simple_string line(m_pending);
        m_pending.clear();
        m_owner.addLine(Info, line.c_str(), line.length(), 0);
    }
    return 0;
}

Console& console()
{
    static Console instance;
    return instance;
}

/*
 *  Crash path
 */

void onCrashSignal(int signalNumber)
{
    if (inCrashPath) {
        // A second fault or failed check while reporting the first: the log may be what broke.
        std::fprintf(stderr, "Signal number was %d\n", signalNumber);
        std::_Exit(1);
    }
    inCrashPath = true;

    if (crashHandlerInstalled) {
        sigaction(SIGSEGV, &previousCrashAction, nullptr);
        crashHandlerInstalled = false;
    }
    Console& log = console();
    // Moves a partial stream line into the log first, so that it stands above the crash text.
    log.flush();
    log.write(Console::Error,
              "\n## The program has just crashed. Above are its last words.\n"
              "## If you send a bug report, please include this information.");
    log << "Signal number was " << signalNumber << std::endl;
    showConsoleWindow();
    std::fflush(stdout);
    // No exit handlers: the program's state is not to be trusted any more.
    std::_Exit(1);
}

void installCrashHandler()
{
    // A second install would save crashSignalHandler itself as the previous action and lose the
    // real one.
    if (crashHandlerInstalled) {
        return;
    }
    struct sigaction action;
    std::memset(&action, 0, sizeof(action));
    action.sa_handler = crashSignalHandler;
    sigemptyset(&action.sa_mask);
    if (sigaction(SIGSEGV, &action, &previousCrashAction) == 0) {
        crashHandlerInstalled = true;
    }
}

/*
 *  Console window
 */

void showConsoleWindow()
{
    const Console& log = console();
    for (uint32_t n = log.getNumMessages(); n > 0; --n) {
        const simple_string& text = log.getMessage(n - 1).text;
        std::fwrite(text.c_str(), 1, text.length(), stderr);
        std::fputc('\n', stderr);
    }
    std::fflush(stderr);
}

void reportWindowsError(const char* caption)
{
    // Copied at once, before a library call can change errno.
    const int error = errno;
    std::fprintf(stderr, "%s: %s\n", caption, std::strerror(error));
    std::fflush(stderr);
}
