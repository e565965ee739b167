// Fuzz target of the text host configuration reader: any text is read as "pconfig.src" and as
// the ship list text; bad lines are console warnings, nothing may be thrown.
#include <cstdint>

#include "fuzz/inputstream.h"
#include "game/hostconfig.h"
#include "ormund/ptr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    setDefaultConfig();
    parsePconfig(Ptr<Stream>(new FuzzInputStream("pconfig.src", data, size)), Ptr<Stream>());
    parsePconfig(Ptr<Stream>(new FuzzInputStream("pconfig.src", data, size)),
                 Ptr<Stream>(new FuzzInputStream("shiplist.txt", data, size)));
    return 0;
}
