// Fuzz target of the reader of resource directory indexes ("index.txt"): any text is read into
// the shared index, whose keys and values come out trimmed and free of comments, and the
// entries then answer lookups in an empty directory.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "arch/posix/diskdir.h"
#include "resmgr/manager.h"
#include "resmgr/resdirectory.h"

namespace {

bool untrimmed(const simple_string& s)
{
    auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    };
    return !s.empty() && (space(s[0]) || space(s[s.length() - 1]));
}

// An empty scratch directory, so that lookups find nothing on disk.
Ptr<Directory> emptyDirectory()
{
    static Ptr<Directory> dir;
    if (dir.ptr() == nullptr) {
        char tmpl[] = "/tmp/velmor-fuzz-index-XXXXXX";
        if (mkdtemp(tmpl) == nullptr) {
            std::abort();
        }
        static std::string path = tmpl;
        std::atexit([] { std::filesystem::remove_all(path); });
        dir = openDirectoryPath(tmpl);
    }
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    res_directory_index.clear();
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    ResDirectory::readIndex(in, "index.txt");
    for (const auto& entry : res_directory_index) {
        const simple_string& key = entry.first;
        const simple_string& value = entry.second.fileName;
        if (key.find_first_of(";#=\n") != simple_string::npos ||
            value.find_first_of(";#\n") != simple_string::npos || untrimmed(key) || untrimmed(value)) {
            __builtin_trap();
        }
    }

    // Only names inside the scratch directory are looked up: an index may name any file.
    ResDirectory provider(emptyDirectory());
    ResManager manager;
    manager.attachProvider(&provider);
    static const ResId ids[] = {ResId("ship", 15), ResId("vcr.ftr", 3, 2), ResId("font", 1), ResId("readme")};
    bool inside = true;
    for (const auto& entry : res_directory_index) {
        const simple_string& value = entry.second.fileName;
        if (isAbsoluteName(value) || value.find("..") != simple_string::npos ||
            (!value.empty() && value[0] == '\\')) {
            inside = false;
        }
    }
    if (inside) {
        for (const ResId& id : ids) {
            manager.getPixmap(id);
            manager.getFont(id);
            provider.openFile(id);
        }
    }
    manager.detachProvider(&provider);
    return 0;
}
