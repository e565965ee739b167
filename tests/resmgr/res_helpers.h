// Fixtures of the resource tests: pictures, resource files and battle picture files built with
// the byte writer, the picture a provider delivers, and a reader of the console's newest lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gfx/pixmap.h"
#include "resmgr/manager.h"
#include "resmgr/provider.h"
#include "tests/support/bytewriter.h"
#include "tests/support/consolecapture.h"

namespace restest {

// The picture the provider delivers for the id when asked directly, or null.
inline Ptr<GfxPixmap> delivered(ResProvider& provider, ResId id)
{
    ResManager manager;
    provider.loadPixmap(manager, id);
    return manager.getPixmap(id);
}

// The width of that picture; 0 for none.
inline int deliveredWidth(ResProvider& provider, ResId id)
{
    Ptr<GfxPixmap> p = delivered(provider, id);
    return p.ptr() != nullptr ? p->getWidth() : 0;
}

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
    std::vector<std::string> lines() const
    {
        std::vector<std::string> result;
        for (const testsupport::ConsoleCapture::Line& l : m_capture.lines()) {
            result.push_back(std::to_string(l.level) + ":" + l.text);
        }
        return result;
    }
    // True when a line was written with the level and text.
    bool has(int level, const std::string& text) const
    {
        for (const testsupport::ConsoleCapture::Line& l : m_capture.lines()) {
            if (l.level == level && l.text == text) {
                return true;
            }
        }
        return false;
    }

   private:
    testsupport::ConsoleCapture m_capture;
};

}  // namespace restest
