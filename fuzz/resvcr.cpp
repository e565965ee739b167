// Fuzz target of the battle picture file reader: any bytes are read as the file or rejected
// with FileFormatException; every picture is then looked up through a resource manager, which
// turns damaged pictures into missing ones.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "io/exceptions.h"
#include "resmgr/clientvcr.h"
#include "resmgr/manager.h"

namespace {

// The provider reads a named file, so each input goes through one scratch file.
const std::string& scratchFile()
{
    static std::string name;
    if (name.empty()) {
        char tmpl[] = "/tmp/velmor-fuzz-wpvcr-XXXXXX";
        const int fd = mkstemp(tmpl);
        if (fd < 0) {
            std::abort();
        }
        close(fd);
        name = tmpl;
        std::atexit([] { std::remove(scratchFile().c_str()); });
    }
    return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FILE* f = std::fopen(scratchFile().c_str(), "wb");
    if (f == nullptr || (size > 0 && std::fwrite(data, 1, size, f) != size) || std::fclose(f) != 0) {
        std::abort();
    }
    ResManager manager;
    try {
        manager.addProvider(new ResProviderClientVcr(scratchFile().c_str()));
    } catch (FileFormatException&) {
        return 0;
    }
    for (int n = 0; n <= ResProviderClientVcr::NUM_PICTURES + 1; ++n) {
        manager.getPixmap(ResId("rship", n));
        manager.getPixmap(ResId("lship", n));
    }
    return 0;
}
