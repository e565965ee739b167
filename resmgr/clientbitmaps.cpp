// The provider of the game client's ship pictures ("vpl%d.bmp" files in its directory).
#include "resmgr/clientbitmaps.h"

#include "arch/posix/diskdir.h"
#include "gfx/pixmap.h"
#include "ormund/format.h"
#include "resmgr/manager.h"

// Maps a "ship" id with one number to a bitmap file in the directory and hands the decoded picture
// to the manager; any other id, or a file that cannot be opened, delivers nothing.
ResProviderClientBitmaps::ResProviderClientBitmaps(const simple_string& directoryName)
    : m_directory(openDirectoryPath(directoryName))
{
}

ResProviderClientBitmaps::~ResProviderClientBitmaps() {}

void ResProviderClientBitmaps::loadPixmap(ResManager& manager, ResId id)
{
    if (!id.matches("ship", 1)) {
        return;
    }
    Ptr<Stream> file = openFileInDirectoryOrNull(m_directory, formatText("vpl%d.bmp", id.a), open_Read);
    if (file.ptr() != nullptr) {
        manager.addPixmap(id, ::loadPixmap(file));
    }
}
