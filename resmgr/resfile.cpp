// The provider of the pictures in a resource file ("RZ" container).
#include "resmgr/resfile.h"

#include <cstdint>

#include "arch/posix/diskdir.h"
#include "arch/posix/filestream.h"
#include "gfx/pixmap.h"
#include "resmgr/manager.h"

// Turns a resource id into a member number, moves the one shared stream's window onto that member
// and lets the pixmap loader read from there, so each load moves the window; an id without a
// member adds nothing to the manager.
ResProviderResFile::ResProviderResFile(const simple_string& fileName)
    : m_stream(new ResourceStream(openFileStream(findPathNameNoCase(fileName), open_Read)))
{
}

ResProviderResFile::~ResProviderResFile() {}

int ResProviderResFile::getMemberNumber(ResId id)
{
    if (id.getNumberCount() != 1) {
        return -1;
    }
    int64_t number;
    if (id.matches("ship", 1)) {
        // Added in 64 bits because an id near INT_MAX would overflow an int. "ship" 64535 gives
        // 65535 and passes the range check below; 64536 gives 65536 and fails it.
        number = int64_t(1000) + id.a;
    } else if (id.matches("base", 1)) {
        number = id.a <= 6 ? 306 : 303;
    } else if (id.matches("vcr.ftr", 1)) {
        number = int64_t(4100) + id.a;
    } else if (id.matches("res", 1)) {
        number = id.a;
    } else {
        return -1;
    }
    // Member numbers are 16 bits; anything else names no member.
    return number >= 0 && number <= 0xFFFF ? int(number) : -1;
}

void ResProviderResFile::loadPixmap(ResManager& manager, ResId id)
{
    const int number = getMemberNumber(id);
    if (number >= 0 && m_stream->openMember(uint16_t(number))) {
        manager.addPixmap(id, ::loadPixmap(m_stream));
    }
}
