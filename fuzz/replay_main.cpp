// Replays files (or every file of the named directories) through a fuzz target, for
// compilers without libFuzzer and for the ordinary test run. A crash or a sanitizer report
// fails the run; an exception escaping the target is reported and fails it as well.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

static bool replay(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    } catch (std::exception& e) {
        std::fprintf(stderr, "%s: exception escaped the target: %s\n", file.c_str(), e.what());
        return false;
    }
    return true;
}

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    int files = 0;
    bool ok = true;
    for (int i = 1; i < argc; ++i) {
        std::filesystem::path p(argv[i]);
        if (std::filesystem::is_directory(p)) {
            for (auto& e : std::filesystem::directory_iterator(p)) {
                if (e.is_regular_file()) {
                    ok = replay(e.path()) && ok;
                    ++files;
                }
            }
        } else {
            ok = replay(p) && ok;
            ++files;
        }
    }
    std::printf("replayed %d inputs\n", files);
    return ok ? 0 : 1;
}
