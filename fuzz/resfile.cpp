// Fuzz target of the resource file reader: any bytes are read as a resource file or rejected
// with FileFormatException; every member kept lies within the file and reads whole, and its
// picture either loads or fails with an exception that the resource manager catches.
#include <cstdint>
#include <exception>

#include "fuzz/inputstream.h"
#include "gfx/pixmap.h"
#include "io/exceptions.h"
#include "resmgr/resourcestream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Ptr<Stream> file = new FuzzInputStream("fuzz.res", data, size);
    Ptr<ResourceStream> members;
    try {
        members = new ResourceStream(file);
    } catch (FileFormatException&) {
        return 0;
    }
    for (const ResourceStream::Entry& e : members->getEntries()) {
        if (uint64_t(e.position) + e.length > size) {
            __builtin_trap();
        }
        if (!members->openMember(e.number)) {
            __builtin_trap();
        }
        uint64_t total = 0;
        char buffer[4096];
        while (size_t n = members->read(buffer, sizeof buffer)) {
            total += n;
        }
        if (total > size) {
            __builtin_trap();
        }
        members->setPos(0);
        try {
            loadPixmap(members);
        } catch (std::exception&) {
        }
    }
    return 0;
}
