// Tests of the path rules and of directories on disk, including the case-insensitive lookup.
#include "arch/posix/diskdir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "arch/posix/filestream.h"
#include "io/exceptions.h"
#include "io/multidir.h"
#include "io/stream.h"
#include "tests/support/tempdir.h"

namespace fs = std::filesystem;

namespace {

// Feeds tables of names to the path functions and compares the resulting strings, then creates
// real files in temporary directories and looks them up through Directory objects. The tables
// share one struct, whose second field is unused, a second operand or an expected directory part,
// depending on the test. Files get distinct contents, so the text read back tells which one a
// lookup found. Tests that depend on the working directory change it through a guard.
struct PathCase {
    const char* a;
    const char* b;
    const char* expected;
};

// Appends by count, so zero bytes in the data survive. A short read does not end the loop; a count
// of 0 does.
std::string readAll(const Ptr<Stream>& s)
{
    std::string result;
    char buffer[256];
    while (size_t n = s->read(buffer, sizeof buffer)) {
        result.append(buffer, n);
    }
    return result;
}

std::string readEntry(const Ptr<Directory>& dir, const char* name)
{
    return readAll(openFileInDirectory(dir, name, open_Read));
}

void makeDir(const testsupport::TempDir& tmp, const char* name)
{
    fs::create_directories(tmp.path() / name);
}

// Runs the test body in another working directory and comes back.
class WorkingDirectoryGuard {
 public:
    explicit WorkingDirectoryGuard(const fs::path& dir) : m_saved(fs::current_path())
    {
        fs::current_path(dir);
    }
    // Also runs when an ASSERT leaves the test early; the working directory belongs to the whole
    // process. Declared after the TempDir, a guard is destroyed first and leaves the folder before
    // the TempDir's destructor runs.
    ~WorkingDirectoryGuard() { fs::current_path(m_saved); }

 private:
    fs::path m_saved;
};

}  // namespace

TEST(PathRules, NormalizePathName)
{
    // A ".." cancels the component before it. With nothing left to cancel, it stays in a relative
    // name and is dropped at the root: a/../.. gives ".." and /../a gives /a. D: is an ordinary
    // component.
    const PathCase cases[] = {
        {"a/b/../c", "", "a/c"}, {"../../a", "", "../../a"}, {"..\\..\\a", "", "../../a"},
        {"/../a", "", "/a"},     {"\\..\\a", "", "/a"},      {"/x/./y/", "", "/x/y"},
        {"a/..", "", "."},       {"a/../..", "", ".."},      {"..", "", ".."},
        {"/", "", "/"},          {"//x//y", "", "/x/y"},     {"", "", "."},
        {"D:", "", "D:"},        {"D:\\x", "", "D:/x"},      {"a:b/c", "", "a:b/c"},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.a);
        EXPECT_STREQ(c.expected, normalizePathName(c.a).c_str());
    }
}

TEST(PathRules, MakePathName)
{
    // An absolute second name replaces the first, so dir + /x is /x. Otherwise the two are joined
    // and normalized: /a/b + ../c becomes /a/b/../c and then /a/c.
    const PathCase cases[] = {
        {"/games", "vpwork1", "/games/vpwork1"},
        {"/games/", "vpwork1", "/games/vpwork1"},
        {"dir", "/x", "/x"},
        {"dir", "\\x", "/x"},
        {"", "a", "a"},
        {"C:", "x", "C:/x"},
        {"res", "vcr\\ftr3.qy", "res/vcr/ftr3.qy"},
        {"/a/b", "../c", "/a/c"},
        {"/", "..", "/"},
        {".", "setup.qxb", "setup.qxb"},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " + " + c.b);
        EXPECT_STREQ(c.expected, makePathName(c.a, c.b).c_str());
    }
}

TEST(PathRules, FileAndDirectoryParts)
{
    // The split is at the last separator. A name without one lies in ".", a file directly below
    // the root keeps "/", and a trailing separator leaves the file name empty.
    const PathCase cases[] = {
        // name, directory part, file name
        {"/x/y.dat", "/x", "y.dat"}, {"/y.dat", "/", "y.dat"},    {"\\y.dat", "/", "y.dat"},
        {"y.dat", ".", "y.dat"},     {"D:y.dat", ".", "D:y.dat"}, {"a/b", "a", "b"},
        {"a\\b\\c", "a/b", "c"},     {"a/b/", "a/b", ""},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.a);
        EXPECT_STREQ(c.b, getDirectoryPart(c.a).c_str());
        EXPECT_STREQ(c.expected, getFileName(c.a).c_str());
    }
}

TEST(PathRules, AbsoluteNamesAndSeparators)
{
    EXPECT_TRUE(isAbsoluteName("/"));
    EXPECT_TRUE(isAbsoluteName("/games"));
    EXPECT_TRUE(isAbsoluteName("\\games"));
    EXPECT_FALSE(isAbsoluteName(""));
    EXPECT_FALSE(isAbsoluteName("games/x"));
    EXPECT_FALSE(isAbsoluteName("C:/games"));
    EXPECT_TRUE(isPathSeparator('/'));
    EXPECT_TRUE(isPathSeparator('\\'));
    EXPECT_FALSE(isPathSeparator(':'));

    simple_string s = "a\\b/c\\";
    convertSlashes(s);
    EXPECT_STREQ("a/b/c/", s.c_str());
}

TEST(PathRules, ChangeFileExtension)
{
    struct Case {
        const char* name;
        bool replace;
        const char* expected;
    };
    // Without replace, an extension is added just where none exists. A dot starts an extension if
    // it lies in the last component and is not its first character: .profile and a.b/setup have
    // none, and x.tar.gz loses gz alone.
    const Case cases[] = {
        {"dir/setup", true, "dir/setup.qxb"},
        {"dir/setup.old", false, "dir/setup.old"},
        {"dir/setup.old", true, "dir/setup.qxb"},
        {".profile", true, ".profile.qxb"},
        {"x.tar.gz", true, "x.tar.qxb"},
        {"a.b/setup", false, "a.b/setup.qxb"},
        {"setup", false, "setup.qxb"},
        {"/setup", false, "/setup.qxb"},
        {"dir/", false, "dir/.qxb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(c.expected, changeFileExtension(c.name, "qxb", c.replace).c_str());
    }
}

TEST(PathRules, AbsoluteNamesAreJoinedToTheWorkingDirectory)
{
    testsupport::TempDir tmp;
    // The system reports the working directory with symbolic links resolved, so the expected path
    // must be resolved too.
    fs::path real = fs::canonical(tmp.path());
    WorkingDirectoryGuard cwd(real);
    EXPECT_EQ(real.string(), getWorkingDirectory().c_str());
    // Neither x nor a is created: the name is resolved as text, x/../a/. shrinking to a.
    EXPECT_EQ((real / "a").string(), makeAbsolutePathName("x/../a/.").c_str());
    EXPECT_STREQ("/etc", makeAbsolutePathName("/usr/../etc/").c_str());
}

TEST(PathRules, WorkingDirectoryLongerThanTheFirstBuffer)
{
    testsupport::TempDir tmp;
    fs::path deep = fs::canonical(tmp.path());
    // Each round adds 61 characters, a slash and 60 letters, since one component may not be longer
    // than 255 on common file systems. From a base of 20 characters, 11 rounds give 691 and the
    // 12th gives 752.
    while (deep.string().size() < 700) {
        deep /= std::string(60, 'd');
    }
    fs::create_directories(deep);
    WorkingDirectoryGuard cwd(deep);
    EXPECT_EQ(deep.string(), getWorkingDirectory().c_str());
}

TEST(DiskDirectory, ListsEveryEntryButDotAndDotDot)
{
    testsupport::TempDir tmp;
    tmp.writeText("a.dat", "12345");
    tmp.writeText("B.DAT", "");
    makeDir(tmp, "sub");

    Ptr<Directory> dir = openDirectoryPath(tmp.path().string().c_str());
    // A set, because the file system lists entries in no fixed order. The type character is joined
    // to the name, so one comparison checks both.
    std::set<std::string> seen;
    Ptr<Enumeration<Ptr<DirectoryEntry>>> e = dir->getDirectoryEntries();
    while (e->hasMoreElements()) {
        Ptr<DirectoryEntry> entry = e->getNextElement();
        std::string name = entry->getName().c_str();
        seen.insert(name + ":" + entry->getFileType());
        EXPECT_EQ(dir.ptr(), entry->getDirectory().ptr());
        EXPECT_EQ(tmp.file(name), entry->getPath().c_str());
        if (name == "a.dat") {
            EXPECT_EQ(5, entry->getFileSize());
        }
    }
    EXPECT_EQ((std::set<std::string>{"a.dat:-", "B.DAT:-", "sub:d"}), seen);

    Ptr<Directory> sub = openSubdirectory(dir, "sub");
    EXPECT_FALSE(sub->getDirectoryEntries()->hasMoreElements());
}

TEST(DiskDirectory, ListingAMissingDirectoryFailsNamingIt)
{
    testsupport::TempDir tmp;
    std::string missing = tmp.file("nothere");
    // Opening does not fail for a missing directory; the error comes when it is listed or a file
    // in it is opened.
    Ptr<Directory> dir = openDirectoryPath(missing.c_str());
    EXPECT_STREQ(missing.c_str(), dir->getDirectoryName().c_str());
    try {
        dir->getDirectoryEntries();
        FAIL() << "listed a missing directory";
    } catch (FileOpenException& e) {
        EXPECT_EQ(missing + ": " + std::strerror(ENOENT), e.what());
    }
    EXPECT_EQ('?', dir->getDirectoryEntry("x")->getFileType());
    EXPECT_EQ(nullptr, openFileInDirectoryOrNull(dir, "x", open_Read).ptr());
    EXPECT_THROW(openFileInDirectory(dir, "x", open_Read), FileOpenException);
}

TEST(DiskDirectory, ParentsEndAtTheRoot)
{
    testsupport::TempDir tmp;
    makeDir(tmp, "sub");
    Ptr<Directory> root = openDirectoryPath("/");
    EXPECT_EQ(nullptr, root->getParentDirectory().ptr());
    // The name is normalized first, so /tmp/.. is the root and has no parent.
    EXPECT_EQ(nullptr, openDirectoryPath("/tmp/..")->getParentDirectory().ptr());

    Ptr<Directory> parent = openDirectoryPath(tmp.file("sub").c_str())->getParentDirectory();
    ASSERT_NE(nullptr, parent.ptr());
    EXPECT_EQ(tmp.path().string(), parent->getDirectoryName().c_str());
    EXPECT_STREQ("/", openDirectoryPath("/tmp")->getParentDirectory()->getDirectoryName().c_str());

    // A relative directory finds its parent through the working directory.
    WorkingDirectoryGuard cwd(tmp.path() / "sub");
    Ptr<Directory> dot = openDirectoryPath(".");
    EXPECT_STREQ(".", dot->getDirectoryName().c_str());
    EXPECT_EQ(fs::canonical(tmp.path()).string(), dot->getParentDirectory()->getDirectoryName().c_str());
}

TEST(DiskDirectory, FallsBackToACaseInsensitiveMatch)
{
    testsupport::TempDir tmp;
    makeDir(tmp, "VPWORK1");
    // This and the next file differ in case alone, which needs a case-sensitive file system. Byte
    // order puts H (72) before h (104), so HULLSPEC.DAT is the smaller name.
    tmp.writeText("VPWORK1/HULLSPEC.DAT", "upper");
    tmp.writeText("VPWORK1/hullspec.dat", "lower");
    tmp.writeText("VPWORK1/Race.Nm", "race");
    tmp.writeText("VPWORK1/vcr1.dat", "vcr");

    Ptr<Directory> top = openDirectoryPath(tmp.path().string().c_str());
    // Exact names win when both exist.
    EXPECT_EQ("lower", readEntry(top, "VPWORK1/hullspec.dat"));
    // The fallback works per component: vpwork1 is matched without regard to case, while the file
    // name is found exactly.
    EXPECT_EQ("upper", readEntry(top, "vpwork1/HULLSPEC.DAT"));
    // Several case variants and no exact one: the smallest in byte order, every time.
    EXPECT_EQ("upper", readEntry(top, "vpwork1/HullSpec.dat"));
    EXPECT_EQ("race", readEntry(top, "vpwork1/race.nm"));
    EXPECT_EQ("vcr", readEntry(top, "Vpwork1\\VCR1.DAT"));

    Ptr<DirectoryEntry> race = top->getDirectoryEntry("vpwork1/RACE.NM");
    EXPECT_EQ('-', race->getFileType());
    EXPECT_EQ(4, race->getFileSize());
    EXPECT_EQ('d', top->getDirectoryEntry("vpwork1")->getFileType());
    EXPECT_EQ('?', top->getDirectoryEntry("vpwork1/race.nm.bak")->getFileType());
    EXPECT_EQ('?', top->getDirectoryEntry("vpwork2/race.nm")->getFileType());

    // A directory opened under the wrong case lists and finds its files.
    Ptr<Directory> game = openDirectoryPath(tmp.file("vpwork1").c_str());
    EXPECT_EQ("race", readEntry(game, "race.nm"));
    size_t count = 0;
    // The loop step discards the element; calling getNextElement is what moves the enumeration on.
    for (auto e = game->getDirectoryEntries(); e->hasMoreElements(); e->getNextElement()) {
        ++count;
    }
    EXPECT_EQ(4u, count);
    Ptr<Directory> sub = openSubdirectory(top, "vpwork1");
    EXPECT_EQ(tmp.file("VPWORK1"), sub->getDirectoryName().c_str());

    EXPECT_EQ(tmp.file("VPWORK1/Race.Nm"), findPathNameNoCase(tmp.file("vpwork1/RACE.NM").c_str()).c_str());
    // If a component is not found, the whole name comes back as given; vpwork1 is not corrected to
    // VPWORK1.
    EXPECT_EQ(tmp.file("vpwork1/none"), findPathNameNoCase(tmp.file("vpwork1/none").c_str()).c_str());
}

TEST(DiskDirectory, RelativePathsUseTheWorkingDirectory)
{
    testsupport::TempDir tmp;
    tmp.writeText("GAMESTAT.DAT", "g");
    WorkingDirectoryGuard cwd(tmp.path());
    EXPECT_STREQ("GAMESTAT.DAT", findPathNameNoCase("gamestat.dat").c_str());
    EXPECT_EQ("g", readEntry(openDirectoryPath("."), "gamestat.dat"));
}

TEST(DiskDirectory, WrittenFilesGetTheNameAsGiven)
{
    testsupport::TempDir tmp;
    makeDir(tmp, "SAVES");
    tmp.writeText("SAVES/SETUP.QXB", "old");

    Ptr<Directory> dir = openDirectoryPath(tmp.file("saves").c_str());
    {
        // Creating must not use the case-insensitive match for the file name, or SETUP.QXB would
        // be overwritten. The block ends the stream's life, so the data is written out before it
        // is read back.
        Ptr<Stream> s = openFileInDirectory(dir, "setup.qxb", open_Create);
        s->write("new", 3);
    }
    // Created beside the old file, in the directory that exists under another case.
    EXPECT_EQ("new", readEntry(dir, "setup.qxb"));
    EXPECT_EQ("old", readEntry(dir, "SETUP.QXB"));
    EXPECT_TRUE(fs::exists(tmp.path() / "SAVES" / "setup.qxb"));

    // An existing exact name is rewritten in place.
    {
        Ptr<Stream> s = openFileInDirectory(dir, "SETUP.QXB", open_Create);
        s->write("again", 5);
    }
    EXPECT_EQ("again", readEntry(dir, "SETUP.QXB"));
}

TEST(DiskDirectory, SearchPathOfGameAndSpecificationDirectories)
{
    testsupport::TempDir tmp;
    makeDir(tmp, "game");
    makeDir(tmp, "specs");
    tmp.writeText("game/HULLSPEC.DAT", "game hulls");
    tmp.writeText("specs/hullspec.dat", "spec hulls");
    tmp.writeText("specs/beamspec.dat", "spec beams");

    Ptr<MultiDirectory> files = new MultiDirectory();
    files->add(openDirectoryPath(tmp.file("game").c_str()));
    files->add(openDirectoryPath(tmp.file("specs").c_str()));

    // The game directory holds this name in another case and specs holds it exactly. The game file
    // wins, so the first directory tries its case-insensitive match before the second is asked.
    EXPECT_EQ("game hulls", readEntry(files, "hullspec.dat"));
    EXPECT_EQ("spec beams", readEntry(files, "beamspec.dat"));
    try {
        openFileInDirectory(files, "truehull.dat", open_Read);
        FAIL() << "opened a file that neither directory has";
    } catch (FileOpenException& e) {
        // The plain open reports no name; the checked one below puts the name in front.
        EXPECT_STREQ("No such file.", e.what());
    }
    try {
        openFileInDirectoryChecked(files, "truehull.dat", open_Read);
        FAIL();
    } catch (FileOpenException& e) {
        EXPECT_STREQ("truehull.dat: No such file.", e.what());
    }
    EXPECT_EQ(nullptr, openFileInDirectoryOrNull(files, "truehull.dat", open_Read).ptr());
}
