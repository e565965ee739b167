// Replacing a file through a temporary file and a rename.
#include "arch/posix/filereplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace {

FileReplaceHook replace_hook = nullptr;
void* replace_hook_context = nullptr;

// The error the hook injects into a step, 0 for none.
int injectedError(int step)
{
    // Zero means that the real step is carried out.
    return replace_hook != nullptr ? replace_hook(step, replace_hook_context) : 0;
}

}  // namespace

void setFileReplaceHook(FileReplaceHook hook, void* context)
{
    replace_hook = hook;
    replace_hook_context = context;
}

int replaceFileContents(const simple_string& fileName, const void* data, std::size_t size)
{
    struct stat old;
    // A missing file and one that is not regular are treated alike: no write check, and the mode
    // comes from the umask.
    const bool haveOld = ::stat(fileName.c_str(), &old) == 0 && S_ISREG(old.st_mode);

    // A file that the user made read-only stays as it is.
    if (haveOld && ::access(fileName.c_str(), W_OK) != 0) {
        errno = EACCES;
        return frs_Check;
    }

    // The temporary name shares the folder because rename cannot cross file systems. mkstemp
    // replaces the X characters in place, so tempName is afterwards the name to rename or remove.
    std::string tempName = std::string(fileName.c_str(), fileName.length()) + ".XXXXXX";
    if (int e = injectedError(frs_Create)) {
        errno = e;
        return frs_Create;
    }
    const int fd = ::mkstemp(tempName.data());
    if (fd < 0) {
        return frs_Create;
    }

    mode_t mode;
    if (haveOld) {
        mode = old.st_mode & 07777;
    } else {
        // The umask can be read only by setting it, so it is put back at once. A mask of 022 gives
        // 0666 & ~022 = 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }

    int failed = frs_None;
    int error = 0;
    // Keeps the error number in a variable, as the later close and unlink may change errno.
    auto fail = [&](int step, int e) {
        failed = step;
        error = e;
    };

    if (int e = injectedError(frs_Write)) {
        fail(frs_Write, e);
    } else if (::fchmod(fd, mode) != 0) {
        fail(frs_Write, errno);
    }
    const char* p = static_cast<const char*>(data);
    std::size_t left = size;
    // write may accept fewer bytes than asked, so the loop continues from where it stopped. A size
    // of 0 skips it and gives an empty file.
    while (failed == frs_None && left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A write of 0 bytes sets no errno and would otherwise repeat forever, so it counts as
            // a full disk.
            fail(frs_Write, n == 0 ? ENOSPC : errno);
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // Flushed before the rename, so that the final name does not come to refer to contents that
    // are not yet on the disk.
    if (failed == frs_None) {
        if (int e = injectedError(frs_Flush)) {
            fail(frs_Flush, e);
        } else if (::fsync(fd) != 0) {
            fail(frs_Flush, errno);
        }
    }
    {
        // The descriptor is closed even after an earlier failure, whose step and error are then
        // kept.
        const int e = injectedError(frs_Close);
        if (::close(fd) != 0 && failed == frs_None) {
            fail(frs_Close, errno);
        } else if (e != 0 && failed == frs_None) {
            fail(frs_Close, e);
        }
    }
    if (failed == frs_None) {
        if (int e = injectedError(frs_Rename)) {
            fail(frs_Rename, e);
        } else if (::rename(tempName.c_str(), fileName.c_str()) != 0) {
            fail(frs_Rename, errno);
        }
    }
    if (failed != frs_None) {
        ::unlink(tempName.c_str());
        errno = error;
    }
    return failed;
}
