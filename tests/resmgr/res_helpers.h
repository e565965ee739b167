// Fixtures of the resource tests: pictures, resource files and battle picture files built with
// the byte writer, and a reader of the console's newest lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ormund/sigslot.h"
#include "tests/support/bytewriter.h"
#include "util/console.h"

namespace restest {

// A raw 8-bit picture (bytes 00 08, width, height, one byte per pixel), every pixel `fill`; its
// size in bytes is 6 + width x height. The width tells fixtures apart.
inline testsupport::ByteWriter rawPicture(int width, int height = 1, uint8_t fill = 7)
{
    testsupport::ByteWriter w;
    w.u8(0).u8(8).u16(width).u16(height).fill(size_t(width) * height, fill);
    return w;
}

// One member of a resource file; position and length are taken from the data unless given.
struct Member {
    uint16_t number;
    testsupport::ByteWriter data;
    int64_t position = -1;
    int64_t length = -1;
};

// A resource file: header, the members' data one after the other, the directory last.
inline testsupport::ByteWriter resourceFile(const std::vector<Member>& members)
{
    testsupport::ByteWriter w;
    w.u8('R').u8('Z').u32(0).u16(uint16_t(members.size()));
    std::vector<uint32_t> positions;
    for (const Member& m : members) {
        positions.push_back(uint32_t(w.size()));
        w.append(m.data);
    }
    w.patchU32(2, uint32_t(w.size()));
    for (size_t i = 0; i < members.size(); ++i) {
        const Member& m = members[i];
        w.u16(m.number);
        w.u32(m.position >= 0 ? uint32_t(m.position) : positions[i]);
        w.u32(m.length >= 0 ? uint32_t(m.length) : uint32_t(m.data.size()));
    }
    return w;
}

// A battle picture file of `size` bytes (at least the two tables), all zero.
inline testsupport::ByteWriter battlePictureFile(size_t size = 1969)
{
    testsupport::ByteWriter w;
    w.fill(size);
    return w;
}

// Sets the stored position and size of picture n (1 to 160) of side 0 or 1.
inline void setBattlePicture(testsupport::ByteWriter& w, int side, int n, uint32_t stored, uint16_t size)
{
    w.patchU32(size_t(1000 * side + 4 * (n - 1)), stored);
    w.patchU16(size_t(1000 * side + 649 + 2 * (n - 1)), size);
}

// Records the console lines written while it lives, as "level:text".
class ConsoleWatch {
   public:
    ConsoleWatch() : m_connection(console().sig_message.add(this, &ConsoleWatch::onMessage)) {}

    const std::vector<std::string>& lines() const { return m_lines; }
    // True when a line was written with the level and text.
    bool has(int level, const std::string& text) const
    {
        for (const std::string& l : m_lines) {
            if (l == std::to_string(level) + ":" + text) {
                return true;
            }
        }
        return false;
    }

   private:
    void onMessage(const Console& log, int)
    {
        const Console::Message& m = log.getMessage(0);
        m_lines.push_back(std::to_string(m.level) + ":" + m.text.c_str());
    }

    std::vector<std::string> m_lines;
    SignalConnection m_connection;
};

}  // namespace restest
