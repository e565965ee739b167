// Tests of the resource configuration file.
#include "resmgr/resconfig.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <typeinfo>

#include "gfx/pixmap.h"
#include "resmgr/clientbitmaps.h"
#include "resmgr/clientvcr.h"
#include "resmgr/manager.h"
#include "resmgr/resdirectory.h"
#include "resmgr/resfile.h"
#include "tests/resmgr/res_helpers.h"
#include "tests/support/tempdir.h"

namespace {

// The provider classes of the manager's list, newest first.
std::vector<std::string> kinds(const ResManager& manager)
{
    // The names are the prefixes the configuration lines use, so a list of kinds reads like the
    // file in reverse.
    std::vector<std::string> result;
    for (ResProvider* p : manager.getProviders()) {
        if (dynamic_cast<ResProviderResFile*>(p) != nullptr) {
            result.push_back("res");
        } else if (dynamic_cast<ResProviderClientBitmaps*>(p) != nullptr) {
            result.push_back("wp");
        } else if (dynamic_cast<ResProviderClientVcr*>(p) != nullptr) {
            result.push_back("wpvcr");
        } else if (dynamic_cast<ResDirectory*>(p) != nullptr) {
            result.push_back("dir");
        } else {
            // An unexpected class stays visible in the comparison instead of silently shortening
            // the list.
            result.push_back("?");
        }
    }
    return result;
}

// Prepares one file or folder for each kind of provider in a scratch directory. The names mix
// upper and lower case, so configuration lines spelled differently test the search that ignores
// case.
class ResConfigTest : public ::testing::Test {
   protected:
    void SetUp() override
    {
        // The index is global and outlives the providers that filled it, so entries of an earlier
        // test would otherwise answer here.
        res_directory_index.clear();
        std::filesystem::create_directories(m_dir.path() / "Client");
        // Member 1001 is the picture of ship 1. The widths 1, 2 and 3 differ from source to
        // source.
        restest::resourceFile({{1001, restest::rawPicture(1)}}).writeFile(m_dir.file("extra.res"));
        restest::resourceFile({{1001, restest::rawPicture(2)}}).writeFile(m_dir.file("Client/More.RES"));
        restest::battlePictureFile().writeFile(m_dir.file("Client/WPVCR.DAT"));
        m_dir.writeText("Client/index.txt", "g.ship1 = ship1.qy\n");
        restest::rawPicture(3).writeFile(m_dir.file("Client/ship1.qy"));
    }
    void TearDown() override { res_directory_index.clear(); }

    // The text with every "@" replaced by the scratch directory.
    std::string expand(const std::string& text) const
    {
        std::string result;
        for (char ch : text) {
            // Both branches have to be strings, hence the one-character string. With the directory
            // /tmp/x, "@/extra.res" becomes "/tmp/x/extra.res".
            result += ch == '@' ? m_dir.path().string() : std::string(1, ch);
        }
        return result;
    }

    testsupport::TempDir m_dir;
};

TEST_F(ResConfigTest, EachLineAddsOneProviderAndLaterLinesAreAskedFirst)
{
    // The lines cover a comment, an empty line, a path without a prefix, which counts as a
    // resource file, prefixes in any case with blanks around the colon, backslashes, and a comment
    // after the path.
    std::istringstream in(
        expand("; velmor's extra resources\n"
               "\n"
               "@/extra.res\n"
               "WPVCR : @\\client\\wpvcr.dat\n"
               "  wp:@/Client   ; the client's ship pictures\n"
               "Dir:   @/client\n"
               "res:@/client/more.res\n"));
    ResManager manager;
    restest::ConsoleWatch watch;
    EXPECT_TRUE(loadResourceConfig(manager, in));
    // Each new provider goes to the front, so the last line of the file comes first here, while
    // the log below keeps the order of the file.
    EXPECT_EQ(kinds(manager), (std::vector<std::string>{"res", "dir", "wp", "wpvcr", "res"}));
    EXPECT_EQ(watch.lines(),
              (std::vector<std::string>{
                  expand("1:Added resource `@/extra.res'."),
                  expand("1:Added resource `@\\client\\wpvcr.dat'."), expand("1:Added resource `@/Client'."),
                  expand("1:Added resource `@/client'."), expand("1:Added resource `@/client/more.res'.")}));
    // The directory's index was read at once.
    EXPECT_EQ(res_directory_index.count("g.ship1"), 1u);

    // The newest line answers first: its picture is the first alternative.
    Ptr<GfxPixmap> p = manager.getPixmap(ResId("ship", 1));
    // Several of the providers offer ship 1 and the random state is not set, so the test checks
    // only that a picture is found.
    ASSERT_NE(p.ptr(), nullptr);
}

TEST_F(ResConfigTest, FailedLinesAreLoggedAndMakeTheResultFalse)
{
    // Only a semicolon starts a comment in this file, so the line with "#" is tried as a resource
    // and fails.
    std::istringstream in(
        expand("foo: bar.res\n"
               "# not a comment\n"
               "wpvcr: @/extra.res\n"
               "res: @/client/wpvcr.dat\n"
               "wp: @/nowhere\n"
               "dir: @/nowhere\n"
               "   ; only a comment\n"
               "res: @/extra.res ; but this one works\n"));
    ResManager manager;
    restest::ConsoleWatch watch;
    // A failing line does not stop the reading: the last line is still added, and the result
    // merely remembers that something failed.
    EXPECT_FALSE(loadResourceConfig(manager, in));
    // A folder that does not exist is no error for "wp" and "dir", so both lines count as added.
    EXPECT_EQ(kinds(manager), (std::vector<std::string>{"res", "dir", "wp"}));

    const std::vector<std::string>& lines = watch.lines();
    ASSERT_EQ(lines.size(), 7u);
    // rfind() with position 0 tests for a prefix; the rest of the message is left open.
    EXPECT_EQ(lines[0].rfind("3:foo: bar.res: ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("3:# not a comment: ", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2], expand("3:@/extra.res: File `@/extra.res' is invalid"));
    // The prefix repeats the path as configured, while the message names the file as it is spelled
    // on disk.
    EXPECT_EQ(lines[3], expand("3:@/client/wpvcr.dat: File `@/Client/WPVCR.DAT' is not a resource file"));
    EXPECT_EQ(lines[4], expand("1:Added resource `@/nowhere'."));
    EXPECT_EQ(lines[5], expand("1:Added resource `@/nowhere'."));
    EXPECT_EQ(lines[6], expand("1:Added resource `@/extra.res'."));
}

TEST_F(ResConfigTest, EmptyConfigurationIsAccepted)
{
    std::istringstream in("");
    ResManager manager;
    // Nothing to add is not a failure, so the result is true and the list stays empty.
    EXPECT_TRUE(loadResourceConfig(manager, in));
    EXPECT_TRUE(manager.getProviders().empty());
}

}  // namespace
