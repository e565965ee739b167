// Replacing a file as a whole, so that a failure never leaves it half written: the new contents go
// to a temporary file in the same folder, which is renamed over the old file once it has been
// written, flushed to the disk and closed.
#pragma once

#include <cstddef>

#include "ormund/sstring.h"

// The steps of a replacement, in order; replaceFileContents names the one that failed.
enum FileReplaceStep {
    frs_None = 0,  // nothing failed
    frs_Check,     // the old file is read-only: it stays as it is (EACCES)
    frs_Create,    // the temporary file cannot be made
    frs_Write,     // giving it the old file's mode, or writing the contents
    frs_Flush,     // flushing it to the disk
    frs_Close,     // closing it
    frs_Rename     // putting it in the old file's place
};

// Writes the bytes to fileName (created with the mode that the umask leaves, or given the old
// file's mode). Returns frs_None on success; otherwise the failed step with errno set to its
// error, the temporary file removed and the old file, if any, unchanged.
int replaceFileContents(const simple_string& fileName, const void* data, std::size_t size);

// Test seam (tests may run as root, where permissions make nothing fail): the hook is asked before
// every step from frs_Create on; a non-zero result makes that step fail with it as the error
// number. Null removes it. The program never sets it.
using FileReplaceHook = int (*)(int step, void* context);
void setFileReplaceHook(FileReplaceHook hook, void* context);
