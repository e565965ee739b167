// Tests of the resource file provider and its stream.
#include "resmgr/resfile.h"

#include <gtest/gtest.h>

#include <string>

#include "gfx/pixmap.h"
#include "io/exceptions.h"
#include "resmgr/manager.h"
#include "tests/resmgr/res_helpers.h"
#include "tests/support/tempdir.h"

namespace {

using restest::deliveredWidth;
using restest::Member;
using restest::rawPicture;
using restest::resourceFile;

// Writes small resource files into a scratch directory, opens them with ResProviderResFile and
// checks which member answers for an id and which files are refused. The constructor reads the
// header and the directory, drops members that do not fit and throws for files it cannot use; a
// picture is decoded only when its id is asked for. Most tests call the provider directly and
// recognize a member by the width of its picture, with 0 for none. The last one goes through a
// manager, which turns a decoding error into a console line.
TEST(ResProviderResFile, FileWithoutMembersIsValidAndProvidesNothing)
{
    testsupport::TempDir dir;
    resourceFile({}).writeFile(dir.file("empty.res"));
    ResProviderResFile provider(dir.file("empty.res").c_str());
    for (ResId id : {ResId("res", 1), ResId("ship", 1), ResId("base", 6), ResId("vcr.ftr", 1)}) {
        EXPECT_EQ(deliveredWidth(provider, id), 0) << id.toString();
    }
}

TEST(ResProviderResFile, IdsChooseTheirMemberNumbers)
{
    testsupport::TempDir dir;
    // The widths tell the members apart. Number 5 occurs twice to show which entry counts, and 999
    // and 65535 are reached only through unusual ids.
    resourceFile({{1015, rawPicture(15)},
                  {306, rawPicture(6)},
                  {303, rawPicture(3)},
                  {4103, rawPicture(41)},
                  {5, rawPicture(5)},
                  {5, rawPicture(55)},
                  {65535, rawPicture(99)},
                  {999, rawPicture(9)}})
        .writeFile(dir.file("pics.res"));
    ResProviderResFile provider(dir.file("pics.res").c_str());

    struct Case {
        ResId id;
        int width;
    };
    // A ship is member 1000 + n, so 15 gives 1015 and -1 gives 999. A base up to 6 shares member
    // 306 and one above shares 303, a fighter is 4100 + n, and "res" takes the number as it is. A
    // second number, another spelling or a missing number finds nothing. 65536 + 5 must not be cut
    // down to 5, nor may the largest ship number wrap around to a valid member.
    const Case cases[] = {
        {ResId("ship", 15), 15},   {ResId("ship", 16), 0},
        {ResId("ship", 15, 1), 0}, {ResId("ship", -1), 9},
        {ResId("base", 6), 6},     {ResId("base", 1), 6},
        {ResId("base", -3), 6},    {ResId("base", 7), 3},
        {ResId("base", 500), 3},   {ResId("base"), 0},
        {ResId("vcr.ftr", 3), 41}, {ResId("vcr.ftr"), 0},
        {ResId("res", 5), 5},  // the first entry of a number counts
        {ResId("res", 65535), 99}, {ResId("res", 65536 + 5), 0},
        {ResId("res", 0, 5), 0},   {ResId("ship", 2147483647), 0},
        {ResId("lship", 15), 0},   {ResId("Ship", 15), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(deliveredWidth(provider, c.id), c.width) << c.id.toString();
    }
    EXPECT_EQ(ResProviderResFile::getMemberNumber(ResId("ship", 15)), 1015);
    EXPECT_EQ(ResProviderResFile::getMemberNumber(ResId("base", 6)), 306);
    EXPECT_EQ(ResProviderResFile::getMemberNumber(ResId("base", 7)), 303);
    // A value of -1 means that the id names no member; member numbers are 16 bits wide, so 65536
    // is already outside.
    EXPECT_EQ(ResProviderResFile::getMemberNumber(ResId("base")), -1);
    EXPECT_EQ(ResProviderResFile::getMemberNumber(ResId("vcr.ftr", 3)), 4103);
    EXPECT_EQ(ResProviderResFile::getMemberNumber(ResId("res", 65536)), -1);
}

TEST(ResProviderResFile, MembersOutsideTheFileAreDroppedAndLogged)
{
    testsupport::TempDir dir;
    // Member 2 starts beyond the file and member 3 is longer than what is left. For member 4 the
    // sum 0xFFFFFFF0 + 0x20 is 0x10 in 32 bits, so an end computed that way would seem to lie
    // within the file.
    testsupport::ByteWriter file = resourceFile({{1, rawPicture(1)},
                                                 {2, rawPicture(2), 100000, -1},
                                                 {3, rawPicture(3), -1, 5000},
                                                 {4, rawPicture(4), 0xFFFFFFF0u, 0x20},
                                                 {5, rawPicture(5)}});
    // The last member ends exactly at the directory: within the file.
    file.writeFile(dir.file("bad.res"));
    restest::ConsoleWatch watch;
    ResProviderResFile provider(dir.file("bad.res").c_str());
    const std::string name = dir.file("bad.res");
    // The three members are reported while the file is being opened, in directory order, and the
    // provider stays usable for the others.
    EXPECT_EQ(watch.lines(), (std::vector<std::string>{
                                 "2:File `" + name + "': member 2 does not lie within the file -- ignored",
                                 "2:File `" + name + "': member 3 does not lie within the file -- ignored",
                                 "2:File `" + name + "': member 4 does not lie within the file -- ignored"}));
    EXPECT_EQ(deliveredWidth(provider, ResId("res", 1)), 1);
    EXPECT_EQ(deliveredWidth(provider, ResId("res", 2)), 0);
    EXPECT_EQ(deliveredWidth(provider, ResId("res", 3)), 0);
    EXPECT_EQ(deliveredWidth(provider, ResId("res", 4)), 0);
    EXPECT_EQ(deliveredWidth(provider, ResId("res", 5)), 5);
}

TEST(ResProviderResFile, MemberEndingAtTheEndOfTheFileIsKept)
{
    testsupport::TempDir dir;
    // The directory first, the only member at the very end.
    testsupport::ByteWriter w;
    // The header takes 8 bytes and the one directory entry 2 + 4 + 4 = 10, so the data starts at
    // 18. The picture has 6 + 2 = 8 bytes and ends at 26, exactly the size of the file, which must
    // still be accepted.
    w.u8('R').u8('Z').u32(8).u16(1).u16(7).u32(18).u32(8);
    w.append(rawPicture(2));
    w.writeFile(dir.file("end.res"));
    ResProviderResFile provider(dir.file("end.res").c_str());
    EXPECT_EQ(deliveredWidth(provider, ResId("res", 7)), 2);
}

TEST(ResProviderResFile, RejectsWhatIsNoResourceFile)
{
    testsupport::TempDir dir;
    const std::string name = dir.file("x.res");
    const std::string notRes = "File `" + name + "' is not a resource file";
    struct Case {
        const char* what;
        testsupport::ByteWriter data;
        std::string message;
    };
    testsupport::ByteWriter shortDirectory;
    // The header promises two members, but only one entry of 10 bytes follows it.
    shortDirectory.u8('R').u8('Z').u32(8).u16(2).u16(1).u32(0).u32(0);
    // The cases without members are 8 bytes long at most, so a directory at 9 is just past the
    // end. One at 0x80000000 would turn negative in a signed 32-bit number and must not pass a
    // comparison for that reason.
    const Case cases[] = {
        {"empty", testsupport::ByteWriter(), notRes},
        {"short header", testsupport::ByteWriter().u8('R').u8('Z').u32(8), notRes},
        {"signature", testsupport::ByteWriter().u8('Z').u8('R').u32(8).u16(0), notRes},
        {"directory past the end", testsupport::ByteWriter().u8('R').u8('Z').u32(9).u16(0), notRes},
        {"directory far away", testsupport::ByteWriter().u8('R').u8('Z').u32(0x80000000u).u16(0), notRes},
        {"short directory", shortDirectory, "File `" + name + "' is too short"},
    };
    for (const Case& c : cases) {
        c.data.writeFile(name);
        try {
            ResProviderResFile provider(name.c_str());
            // Reached only when the constructor did not throw, that is, when the file was wrongly
            // accepted.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (FileFormatException& e) {
            if (c.message.find("too short") != std::string::npos) {
                // A directory that is cut off has its own exception type, derived from the one
                // caught here, so this case is checked by type and the others by their message.
                EXPECT_NE(dynamic_cast<FileTooShortException*>(&e), nullptr) << c.what;
            } else {
                EXPECT_EQ(e.what(), c.message) << c.what;
            }
        }
    }
    // A file that cannot be opened at all is a different error from one with the wrong content.
    EXPECT_THROW(ResProviderResFile(dir.file("missing.res").c_str()), FileOpenException);
}

TEST(ResProviderResFile, OpensTheFileWhateverTheCaseOfItsName)
{
    testsupport::TempDir dir;
    std::filesystem::create_directory(dir.path() / "Extra");
    resourceFile({{1001, rawPicture(4)}}).writeFile(dir.file("Extra/PICS.RES"));
    // Backslashes separate folders as well, and the folder and the file name are both spelled
    // differently from the disk.
    ResProviderResFile provider((dir.path().string() + "\\extra\\pics.res").c_str());
    EXPECT_EQ(deliveredWidth(provider, ResId("ship", 1)), 4);
}

TEST(ResProviderResFile, DamagedMemberIsLoggedAndMissing)
{
    testsupport::TempDir dir;
    // A picture of 4 x 4 pixels with only 3 of them stored.
    testsupport::ByteWriter truncated;
    // The header announces 4 x 4 = 16 pixels but only 3 follow, so the member lies within the file
    // and fails only when it is decoded.
    truncated.u8(0).u8(8).u16(4).u16(4).fill(3, 1);
    resourceFile({{1015, truncated}, {1000, rawPicture(8)}}).writeFile(dir.file("damaged.res"));

    ResManager manager;
    // The manager takes over the provider here, so the test does not delete it.
    manager.addProvider(new ResProviderResFile(dir.file("damaged.res").c_str()));
    restest::ConsoleWatch watch;
    Ptr<GfxPixmap> p = manager.getPixmap(ResId("ship", 15));
    ASSERT_EQ(watch.lines().size(), 1u);
    // The prefix holds the level and the id; what follows is the text of the exception, which the
    // test leaves open.
    EXPECT_EQ(watch.lines()[0].rfind("2:ship15: ", 0), 0u) << watch.lines()[0];
    // The manager also tries the parent "ship". A null result shows that a ship without a number
    // does not stand for member 1000, which this file does contain.
    EXPECT_EQ(p.ptr(), nullptr);
    // The rest of the file still works.
    p = manager.getPixmap(ResId("res", 1000));
    ASSERT_NE(p.ptr(), nullptr);
    EXPECT_EQ(p->getWidth(), 8);
}

}  // namespace
