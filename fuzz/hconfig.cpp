// Fuzz target of the binary host configuration reader: any bytes are read as "hconfig.hst";
// bad files are rejected by FileFormatException, FileIOException or std::domain_error.
#include <cstdint>
#include <stdexcept>

#include "fuzz/inputstream.h"
#include "game/hostconfig.h"
#include "io/exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    setDefaultConfig();
    FuzzInputStream in("hconfig.hst", data, size);
    try {
        readHconfig(in);
    } catch (FileFormatException&) {
    } catch (FileIOException&) {
    } catch (std::domain_error&) {
    }
    return 0;
}
