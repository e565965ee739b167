// The console lines a test writes, collected while a capture object lives.
#pragma once

#include <string>
#include <vector>

#include "ormund/sigslot.h"
#include "util/console.h"

namespace testsupport {

// Collects the console lines written while it lives, oldest first.
class ConsoleCapture {
   public:
    struct Line {
        int level;
        std::string text;
    };

    ConsoleCapture() { m_connection = console().sig_message.add(this, &ConsoleCapture::onMessage); }

    const std::vector<Line>& lines() const { return m_lines; }

    // True when a line of the level starts with the text.
    bool has(int level, const std::string& prefix) const
    {
        for (const Line& l : m_lines) {
            if (l.level == level && l.text.compare(0, prefix.size(), prefix) == 0) {
                return true;
            }
        }
        return false;
    }

    // All lines, a level and a text each, for failure messages.
    std::string all() const
    {
        std::string result;
        for (const Line& l : m_lines) {
            result += std::to_string(l.level) + " " + l.text + "\n";
        }
        return result;
    }

   private:
    void onMessage(const Console& c, int)
    {
        const Console::Message& m = c.getMessage(0);
        m_lines.push_back(Line{m.level, m.text.c_str()});
    }

    std::vector<Line> m_lines;
    SignalConnection m_connection;
};

}  // namespace testsupport
