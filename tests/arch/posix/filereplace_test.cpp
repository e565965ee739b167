// Tests of replacing a file through a temporary file and a rename.
#include "arch/posix/filereplace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/tempdir.h"

namespace {

// Calls replaceFileContents on files in temporary folders and checks the step it returns, errno,
// the bytes left and the number of files in the folder. FailingStep registers a hook that makes
// one chosen step report an error, so the failure paths run without a full disk. Files are read
// back in binary mode, and one that cannot be opened reads as an empty string.
std::string fileContents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int countFiles(const std::filesystem::path& dir)
{
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        (void)entry;
        ++n;
    }
    return n;
}

// Fails one step with an error number while it lives.
class FailingStep {
   public:
    // The address of this object is the hook's context, so the destructor must unregister it
    // before the object is gone.
    FailingStep(int step, int error) : m_step(step), m_error(error) { setFileReplaceHook(&hook, this); }
    ~FailingStep() { setFileReplaceHook(nullptr, nullptr); }
    FailingStep(const FailingStep&) = delete;
    FailingStep& operator=(const FailingStep&) = delete;

   private:
    static int hook(int step, void* context)
    {
        const FailingStep* self = static_cast<const FailingStep*>(context);
        // 0 lets a step go ahead; another value makes it fail with that errno.
        return step == self->m_step ? self->m_error : 0;
    }
    int m_step;
    int m_error;
};

}  // namespace

TEST(ReplaceFileContents, WritesANewFileAndReplacesAnOldOneWhole)
{
    testsupport::TempDir dir;
    const std::string name = dir.file("setup.qxb");
    EXPECT_EQ(replaceFileContents(name.c_str(), "first contents", 14), frs_None);
    EXPECT_EQ(fileContents(name), "first contents");

    // Shorter contents leave nothing of the longer old ones behind.
    ::chmod(name.c_str(), 0640);
    EXPECT_EQ(replaceFileContents(name.c_str(), "2nd", 3), frs_None);
    EXPECT_EQ(fileContents(name), "2nd");
    struct stat st;
    ASSERT_EQ(::stat(name.c_str(), &st), 0);
    // The mask drops the file type bits and keeps the permissions. The rename puts a different
    // file under the name, so the mode has to be carried over.
    EXPECT_EQ(st.st_mode & 07777, 0640u) << "the old file's mode is kept";
    EXPECT_EQ(countFiles(dir.path()), 1) << "no temporary file is left";

    EXPECT_EQ(replaceFileContents(name.c_str(), "", 0), frs_None);
    EXPECT_EQ(fileContents(name), "");
}

TEST(ReplaceFileContents, AFailedStepLeavesTheOldFileWhole)
{
    const int steps[] = {frs_Create, frs_Write, frs_Flush, frs_Close, frs_Rename};
    for (int step : steps) {
        SCOPED_TRACE("failing step " + std::to_string(step));
        testsupport::TempDir dir;
        const std::string name = dir.file("setup.qxb");
        dir.writeText("setup.qxb", "old contents\n");
        {
            FailingStep failing(step, ENOSPC);
            // Cleared so that an old value cannot pass for the result of this call.
            errno = 0;
            EXPECT_EQ(replaceFileContents(name.c_str(), "new", 3), step);
            // The error number must survive the removal of the temporary file.
            EXPECT_EQ(errno, ENOSPC);
        }
        EXPECT_EQ(fileContents(name), "old contents\n");
        EXPECT_EQ(countFiles(dir.path()), 1) << "the temporary file is removed";
    }
}

TEST(ReplaceFileContents, MissingFolderFailsToCreate)
{
    testsupport::TempDir dir;
    const std::string name = dir.file("nothere/setup.qxb");
    errno = 0;
    EXPECT_EQ(replaceFileContents(name.c_str(), "x", 1), frs_Create);
    EXPECT_EQ(errno, ENOENT);
}
