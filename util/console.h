// The process-wide console log, the window that shows it, and the crash path.
#pragma once

#include <cstdint>
#include <ostream>
#include <streambuf>

#include "ormund/sigslot.h"
#include "ormund/sstring.h"

// The log: keeps the last 100 lines with their level and signals every new line. Text written
// with the stream operators becomes level-1 lines, one per line end (or per flush of a partial
// line).
class Console : public std::ostream {
 public:
    // Levels of a line.
    enum { Info = 1, Warning = 2, Error = 3 };

    static constexpr uint32_t maxMessages = 100;

    struct Message {
        int level = 0;
        simple_string text;
        int extra = 0;
    };

    Console();
    ~Console() override;

    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Adds one line per line of the text (a text ending in a line end adds an empty last line).
    void write(int level, const simple_string& text, int extra = 0);
    void write(int level, const char* text, int extra = 0);

    // The entry n lines back: 0 the newest, getNumMessages() - 1 the oldest. Beyond that, an
    // empty entry.
    const Message& getMessage(uint32_t n) const;

    // The number of stored entries (at most maxMessages).
    uint32_t getNumMessages() const { return m_count; }

    // Raised with (this console, 1) after every stored line.
    Signal2<const Console&, int> sig_message;

 private:
    // Collects stream output until a line end.
    class Streambuf : public std::streambuf {
     public:
        explicit Streambuf(Console& owner) : m_owner(owner) {}

     protected:
        int_type overflow(int_type ch) override;
        std::streamsize xsputn(const char* s, std::streamsize n) override;
        int sync() override;

     private:
        Console& m_owner;
        simple_string m_pending;
    };

    void addLine(int level, const char* data, uint32_t length, int extra);

    Streambuf m_streambuf;
    Message m_messages[maxMessages];
    uint32_t m_newest;
    uint32_t m_count;
};

// The one console, built on first use and destroyed at exit.
Console& console();

// The crash path: restores the previous segmentation-fault handler, logs the crash text and the
// signal number (-1 for a failed consistency check), shows the console window and ends the
// process with exit code 1.
[[noreturn]] void onCrashSignal(int signalNumber);

// Makes the crash path the handler of segmentation faults, keeping the previous handler.
void installCrashHandler();

// Shows the log: here the stored lines go to stderr, oldest first, and the call returns at once.
void showConsoleWindow();

// Reports the last system error: "caption: " and the system's text, on stderr.
void reportWindowsError(const char* caption);
