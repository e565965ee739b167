// Output files of the resource-set tools: temporary name, then rename.
#include "tools/common/toolfile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace {

[[noreturn]] void failOn(const std::string& path, const char* what, int error)
{
    throw std::runtime_error(path + ": " + what + ": " + std::strerror(error));
}

}  // namespace

void makeToolDirectory(const std::string& dir)
{
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The second test catches a path that exists as something other than a folder without an error
    // being reported.
    if (ec || !std::filesystem::is_directory(dir)) {
        throw std::runtime_error(dir + ": cannot create folder: " + (ec ? ec.message() : "not a folder"));
    }
}

void writeToolFile(const std::string& path, const void* data, std::size_t size)
{
    // Staying in the target's folder keeps the later rename within one file system. mkstemp
    // overwrites the X's in place, so tmp then holds the real name.
    std::string tmp = path + ".tmp-XXXXXX";
    const int fd = mkstemp(tmp.data());
    if (fd < 0) {
        failOn(path, "cannot create a temporary file", errno);
    }
    const char* p = static_cast<const char*>(data);
    std::size_t left = size;
    // write may accept fewer bytes than asked: of 10000 bytes, 4096 accepted leave 5904 for the
    // next round. With size 0 the loop is skipped and an empty file results.
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        // A signal arrived before anything was written, so the same bytes are tried again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // Saved first because close and unlink may change errno. A return of 0 sets no errno,
            // so EIO stands in.
            const int error = n < 0 ? errno : EIO;
            ::close(fd);
            ::unlink(tmp.c_str());
            failOn(path, "cannot write", error);
        }
        p += n;
        left -= std::size_t(n);
    }
    // mkstemp makes the file private; outputs are ordinary files that others read.
    if (::fchmod(fd, 0644) != 0 || ::close(fd) != 0) {
        const int error = errno;
        ::unlink(tmp.c_str());
        failOn(path, "cannot write", error);
    }
    // rename replaces an existing file in one step, so a reader finds either the old contents or
    // the new.
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(tmp.c_str());
        failOn(path, "cannot rename the temporary file", error);
    }
}

void writeToolFile(const std::string& path, const std::vector<uint8_t>& data)
{
    writeToolFile(path, data.data(), data.size());
}

void writeToolFile(const std::string& path, const std::string& text)
{
    writeToolFile(path, text.data(), text.size());
}

int runTool(const char* name, int (*body)(int argc, char** argv), int argc, char** argv)
{
    try {
        // The body's own exit code passes through unchanged, such as mkfont's 2 for wrong usage.
        return body(argc, argv);
    } catch (std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", name, e.what());
    } catch (...) {
        std::fprintf(stderr, "%s: unknown error\n", name);
    }
    return 1;
}
