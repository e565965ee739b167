// The provider of the game client's battle pictures (the "wpvcr" file of left- and right-facing
// ship pictures).
#include "resmgr/clientvcr.h"

#include "arch/posix/diskdir.h"
#include "arch/posix/filestream.h"
#include "gfx/pixmap.h"
#include "io/exceptions.h"
#include "io/translate.h"
#include "ormund/assert.h"
#include "ormund/format.h"
#include "resmgr/manager.h"

namespace {

// Reads the position and size tables of both sides once, at construction, and later serves each
// picture by moving a window over the same open file and decoding from there. Ids are checked
// against the tables in memory first, so an absent picture costs no file access. The window is
// shared by all loads, so each one must set the range before it decodes.
bool readFully(Stream& in, int32_t pos, uint8_t* buffer, size_t n)
{
    return in.setPos(pos) && in.read(buffer, n) == n;
}

}  // namespace

ResProviderClientVcr::ResProviderClientVcr(const simple_string& fileName) : m_file(), m_fileSize(-1)
{
    Ptr<Stream> file = openFileStream(findPathNameNoCase(fileName), open_Read);
    if (file.ptr() == nullptr) {
        assertionFailed("file", "resmgr/res-wpvcr", __LINE__);
    }
    m_fileSize = file->getSize();
    for (int side = 0; side < 2; ++side) {
        uint8_t positions[4 * NUM_PICTURES];
        uint8_t sizes[2 * NUM_PICTURES];
        // The tables are read separately because they do not adjoin: side 1 has its positions at
        // 1000 to 1639 and its sizes from 1649. A short read counts as a failure.
        if (!readFully(*file, SIDE_SPACING * side, positions, sizeof positions) ||
            !readFully(*file, SIDE_SPACING * side + SIZES_OFFSET, sizes, sizeof sizes)) {
            throw FileFormatException(formatText(translate("File `%s' is invalid"), fileName));
        }
        for (int i = 0; i < NUM_PICTURES; ++i) {
            const uint8_t* p = positions + 4 * i;
            m_positions[side][i] =
                uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
            m_sizes[side][i] = uint16_t(sizes[2 * i] | (sizes[2 * i + 1] << 8));
        }
    }
    m_file = new SubStream(file, Stream::cap_Write);
}

ResProviderClientVcr::~ResProviderClientVcr() {}

void ResProviderClientVcr::loadPixmap(ResManager& manager, ResId id)
{
    int side;
    if (id.matches("rship", 1)) {
        side = 0;
    } else if (id.matches("lship", 1)) {
        side = 1;
    } else {
        return;
    }
    // The table accessors index with n - 1 unchecked, so this must come before them.
    if (id.a < 1 || id.a > NUM_PICTURES) {
        return;
    }
    const uint32_t stored = getStoredPosition(side, id.a);
    const uint16_t size = getSize(side, id.a);
    if (stored == 0 || size == 0) {
        return;
    }
    // The stored position is one more than the offset; the picture must end within the file.
    const uint32_t offset = stored - 1;
    // The sum is taken in 64 bits so that a large offset cannot wrap. Stored position 2001 with
    // size 500 covers bytes 2000 to 2499 and needs a file of at least 2500. With a negative file
    // size the limit is INT32_MAX, which keeps the cast below in range.
    if (uint64_t(offset) + size > uint64_t(m_fileSize < 0 ? INT32_MAX : m_fileSize)) {
        return;
    }
    if (!m_file->setRange(int32_t(offset), size)) {
        return;
    }
    Ptr<GfxPixmap> pixmap = ::loadPixmap(m_file);
    if (pixmap.ptr() != nullptr) {
        pixmap->setColorKey(pixmap->getPixel(0, 0));
        manager.addPixmap(id, pixmap);
    }
}
