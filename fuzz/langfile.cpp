// Fuzz target of the language file reader: any input is loaded or rejected with
// FileFormatException, and the stored texts can be looked up.
#include <cstdint>

#include "fuzz/inputstream.h"
#include "io/exceptions.h"
#include "util/nls.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInputStream stream("de.lang", data, size);
    StringTranslator translator;
    try {
        loadLanguageFile(translator, stream);
    } catch (FileFormatException&) {
    }
    translator.translate("");
    translator.translate("Syntax error");
    return 0;
}
