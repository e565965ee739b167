// The "Choose Game" window over a temporary folder tree: the game directory list, the race list
// and the window's keys.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "arch/posix/diskdir.h"
#include "arch/posix/filestream.h"
#include "client/gamedirchooser.h"
#include "client/mainscreen.h"
#include "client/optionparser.h"
#include "client/vcrgamechooser.h"
#include "client/vcrgamechooserwindow.h"
#include "game/racename.h"
#include "tests/client/client_helpers.h"
#include "tests/game/vcr_helpers.h"
#include "tests/support/bytewriter.h"
#include "tests/support/uiharness.h"
#include "tests/zorq/zorqvcr_helpers.h"
#include "ui/event.h"
#include "ui/eventqueue.h"
#include "ui/gui.h"
#include "ui/root.h"

namespace {

namespace fs = std::filesystem;

using clienttest::KEY_ENTER;
using clienttest::KEY_ESC;
constexpr int KEY_TAB = 9;
constexpr int KEY_LEFT = 276;
constexpr int KEY_RIGHT = 275;
constexpr int KEY_DOWN = 274;
constexpr int KEY_F1 = 282;

// "gamestat.dat" naming the games of the slots (1-based; missing slots are blank), cut to size.
testsupport::ByteWriter gamestat(const std::vector<std::string>& names, size_t size = 1648)
{
    testsupport::ByteWriter w;
    for (size_t slot = 0; slot < 8; ++slot) {
        // A slot takes 184 + 20 + 2 = 206 bytes, and eight of them make the default size of 1648.
        // The filler bytes are not zero, so a reader that is off by some bytes finds filler in the
        // name instead of a blank.
        w.fill(184, 0x11).text(slot < names.size() ? names[slot] : "", 20).fill(2, 0x22);
    }
    testsupport::ByteWriter cut;
    // The cut is limited to the bytes present, so a larger size gives the whole file and never
    // reads past the buffer.
    cut.bytes(std::string_view(reinterpret_cast<const char*>(w.data().data()), std::min(size, w.size())));
    return cut;
}

Ptr<Directory> openDir(const fs::path& path)
{
    return openDirectoryPath(path.c_str());
}

void writeClassic(const fs::path& file, int battles)
{
    // The battles are default records, as the chooser tests look at the count alone. Zero gives a
    // recording that is well formed but has no battles.
    vcrtest::recordingFile(std::vector<vcrtest::Record>(size_t(battles))).writeFile(file.string());
}

void writeZorq(const fs::path& file, int battles)
{
    zorqvcrtest::recordingFile(std::vector<zorqvcrtest::Battle>(size_t(battles), zorqvcrtest::duel()))
        .writeFile(file.string());
}

// A temporary tree that is also the home folder, so that the roots are "/" and the tree.
class ChooserTest : public testing::Test {
   protected:
    // root is computed from env, which therefore has to be declared before it.
    ChooserTest() : root(fs::path(env.workDir()) / "tree")
    {
        fs::create_directories(root);
        // Has to happen before a chooser lists its roots, because the home folder is one of them.
        setenv("HOME", root.c_str(), 1);
        // race_names is global and one of the tests loads other names into it. The destructor puts
        // this copy back.
        savedNames = race_names;
    }
    ~ChooserTest() override { race_names = savedNames; }

    fs::path dir(const std::string& relative) const
    {
        // Missing parents are created too and an existing folder is no error, so tests also call
        // this just for its effect.
        fs::path p = root / relative;
        fs::create_directories(p);
        return p;
    }

   public:
    // Static and public because the tests that run the whole program use it without this fixture.
    // The names come in the order of the lines, so an expected list checks the order as well.
    static std::vector<std::string> names(const WGamedirChooser& chooser)
    {
        std::vector<std::string> result;
        for (const WGamedirChooser::Entry& e : chooser.getEntries()) {
            result.push_back(e.name.c_str());
        }
        return result;
    }

   protected:
    static std::string focusedName(UIWidget* window)
    {
        // The window has two lists: the directory list has id 10 and the race list id 11. "none"
        // stands for no window or no focus, so a failed check prints something readable.
        UIWidget* w = window != nullptr ? window->getFocusedWidget() : nullptr;
        return w == nullptr ? "none" : std::to_string(w->getId());
    }

    uitest::UiEnvironment env;
    fs::path root;
    GRaceNameList savedNames;
};

using testing::ElementsAre;

TEST_F(ChooserTest, GameStatusListsOnlySlotsWhoseFolderExists)
{
    const fs::path games = dir("games");
    // The file name is in upper case and still has to be found. The fifth name is blank on
    // purpose.
    gamestat({"Alpha", "Beta", "Gamma", "Delta", ""}).writeFile((games / "GAMESTAT.DAT").string());
    dir("games/vpwork1");
    // Slot 2 has no folder, slot 4 a file of that name, slot 5 a folder but no name.
    dir("games/VPWORK3");
    testsupport::ByteWriter().text("x", 1).writeFile((games / "vpwork4").string());
    dir("games/vpwork5");
    dir("games/b");

    // With false the chooser lists the given folder itself. With true it lists the parent and
    // selects the given folder.
    WGamedirChooser chooser(openDir(games), false, 10);
    // Slot 1 gives " Alpha" and slot 3 gives " Gamma" through the upper-case VPWORK3. Slot 5 has a
    // folder but a blank name, which leaves the single space. Folder "b" belongs to no slot and is
    // reachable through "[Directory Content]" only.
    EXPECT_THAT(names(chooser), ElementsAre("[Up one level]", " Alpha", " Gamma", " ", "[Directory Content]",
                                            "[Other Places]"));
    const std::vector<WGamedirChooser::Entry>& e = chooser.getEntries();
    ASSERT_EQ(e.size(), 6u);
    EXPECT_EQ(e[0].kind, WGamedirChooser::kind_UpOneLevel);
    EXPECT_EQ(std::string(e[0].directory->getDirectoryName().c_str()), root.string());
    EXPECT_EQ(e[2].kind, WGamedirChooser::kind_Directory);
    EXPECT_EQ(std::string(e[2].directory->getDirectoryName().c_str()), (games / "VPWORK3").string());
    EXPECT_EQ(e[4].kind, WGamedirChooser::kind_Content);
    // This line leads to another view of the same folder, so it carries no directory of its own.
    EXPECT_EQ(e[4].directory.ptr(), nullptr);
    EXPECT_EQ(e[5].kind, WGamedirChooser::kind_OtherPlaces);
    EXPECT_EQ(chooser.getCurrent(), 0);
    // Only lines of chosen directories count as a selection.
    EXPECT_EQ(chooser.getSelectedDirectory().ptr(), nullptr);

    // "[Directory Content]": the sub-folders in byte order, files left out.
    chooser.setCurrent(4, +1);
    chooser.enterCurrent();
    // Upper-case letters come before lower-case ones in byte order, hence VPWORK3, b, vpwork1. The
    // file vpwork4 is missing, and so is "[Directory Content]", since its view is the one now
    // shown.
    EXPECT_THAT(names(chooser),
                ElementsAre("[Up one level]", "VPWORK3", "b", "vpwork1", "vpwork5", "[Other Places]"));
    // The new list is shorter or longer than the old one, so the selection starts again at the
    // first line.
    EXPECT_EQ(chooser.getCurrent(), 0);
    EXPECT_EQ(std::string(chooser.getCurrentDirectory()->getDirectoryName().c_str()), games.string());
}

TEST_F(ChooserTest, ShortGameStatusListsTheSubfolders)
{
    const fs::path games = dir("games");
    // One byte less than the eight slots need (8 * 206 = 1648). The first slot is complete, yet
    // the whole file is ignored and the plain folder names appear.
    gamestat({"Alpha"}, 1647).writeFile((games / "gamestat.dat").string());
    dir("games/vpwork1");
    dir("games/Zeta");
    WGamedirChooser chooser(openDir(games), false, 10);
    EXPECT_THAT(names(chooser), ElementsAre("[Up one level]", "Zeta", "vpwork1", "[Other Places]"));
}

TEST_F(ChooserTest, OtherPlacesListsTheRootsAndTheRootHasNoWayUp)
{
    WGamedirChooser chooser(openDir(dir("games")), false, 10);
    ASSERT_EQ(chooser.getEntries().back().kind, WGamedirChooser::kind_OtherPlaces);
    // "[Other Places]" is the last line here, whatever the folder holds.
    chooser.setCurrent(chooser.getSize() - 1, +1);
    chooser.enterCurrent();
    EXPECT_THAT(names(chooser), ElementsAre("/", root.string()));
    // The list of roots is no folder itself, so there is no current directory. Code that asks for
    // one has to expect null here.
    EXPECT_EQ(chooser.getCurrentDirectory().ptr(), nullptr);
    for (const WGamedirChooser::Entry& e : chooser.getEntries()) {
        EXPECT_EQ(e.kind, WGamedirChooser::kind_Directory);
    }

    // Into "/": no line leads further up.
    chooser.setCurrent(0, +1);
    chooser.enterCurrent();
    ASSERT_NE(chooser.getCurrentDirectory().ptr(), nullptr);
    EXPECT_EQ(std::string(chooser.getCurrentDirectory()->getDirectoryName().c_str()), "/");
    ASSERT_FALSE(chooser.getEntries().empty());
    // What "/" holds depends on the machine, so just the first and the last line are checked.
    EXPECT_NE(chooser.getEntries().front().kind, WGamedirChooser::kind_UpOneLevel);
    EXPECT_EQ(chooser.getEntries().back().kind, WGamedirChooser::kind_OtherPlaces);

    // Into the home folder, the tree.
    chooser.setCurrent(chooser.getSize() - 1, +1);
    chooser.enterCurrent();
    chooser.setCurrent(1, +1);
    chooser.enterCurrent();
    EXPECT_EQ(std::string(chooser.getCurrentDirectory()->getDirectoryName().c_str()), root.string());
    EXPECT_THAT(names(chooser), ElementsAre("[Up one level]", "games", "[Other Places]"));
}

TEST_F(ChooserTest, StartThatCannotBeListedOpensOnOtherPlaces)
{
    // A missing folder, and the parent of a game folder below a missing one (as "F - File" opens).
    const std::vector<std::pair<std::string, bool> > starts = {
        {(root / "missing").string(), false},
        {(root / "missing" / "vpwork2").string(), true},
    };
    // In the second case the parent to be listed is itself missing. Both starts end at the roots;
    // the chooser does not climb to the nearest folder that exists.
    for (const auto& [start, onParent] : starts) {
        SCOPED_TRACE(start);
        WGamedirChooser chooser(openDirectoryPath(start.c_str()), onParent, 10);
        EXPECT_EQ(chooser.getCurrentDirectory().ptr(), nullptr);
        EXPECT_THAT(names(chooser), ElementsAre("/", root.string()));
    }
}

TEST_F(ChooserTest, OpenOnParentSelectsTheCurrentGame)
{
    const fs::path games = dir("games");
    gamestat({"Alpha", "Beta", "Gamma"}).writeFile((games / "gamestat.dat").string());
    dir("games/vpwork1");
    dir("games/vpwork2");
    dir("games/vpwork3");

    WGamedirChooser chooser(openDir((games / "vpwork2")), true, 10);
    EXPECT_THAT(names(chooser), ElementsAre("[Up one level]", " Alpha", " Beta", " Gamma",
                                            "[Directory Content]", "[Other Places]"));
    EXPECT_EQ(chooser.getCurrent(), 2);
    ASSERT_NE(chooser.getSelectedDirectory().ptr(), nullptr);
    EXPECT_EQ(getFileName(chooser.getSelectedDirectory()->getDirectoryName()), "vpwork2");

    // A game directory named relative to the working directory is found as well.
    ASSERT_EQ(chdir((games / "vpwork3").c_str()), 0);
    WGamedirChooser relative(openDirectoryPath("."), true, 10);
    EXPECT_EQ(relative.getCurrent(), 3);

    // A game the list does not show: nothing is selected, and the lines without a folder are
    // passed over.
    WGamedirChooser unlisted(openDir(games / "vpwork9"), true, 10);
    // vpwork9 does not exist but its parent does, so this is no case for the roots. The full list
    // of six lines appears and the selection stays on the first one.
    EXPECT_EQ(unlisted.getCurrent(), 0);
    EXPECT_EQ(unlisted.getSize(), 6);

    // Without a parent the start itself is listed.
    WGamedirChooser top(openDirectoryPath("/"), true, 10);
    // "/" has no parent to go to, so asking for the parent must neither fail nor fall back to the
    // roots.
    ASSERT_NE(top.getCurrentDirectory().ptr(), nullptr);
    EXPECT_EQ(std::string(top.getCurrentDirectory()->getDirectoryName().c_str()), "/");
}

TEST_F(ChooserTest, EnteringAFolderDeletedAfterListingKeepsTheList)
{
    const fs::path games = dir("games");
    dir("games/a");
    dir("games/b");
    WGamedirChooser chooser(openDir(games), false, 10);
    ASSERT_THAT(names(chooser), ElementsAre("[Up one level]", "a", "b", "[Other Places]"));
    int changes = 0;
    // The signal calls a method of an object, which this small struct supplies. It counts through
    // a pointer, so the test reads the number from its own variable.
    struct Counter {
        int* n;
        void count() { ++*n; }
    } counter{&changes};
    // Declared after the chooser and the counter, so the connection is destroyed before either of
    // them.
    SignalConnection counted(chooser.sig_change.add(&counter, &Counter::count));

    chooser.setCurrent(2, +1);
    fs::remove_all(games / "b");
    chooser.enterCurrent();
    EXPECT_EQ(std::string(chooser.getCurrentDirectory()->getDirectoryName().c_str()), games.string());
    // The failed step stays in games but reads the folder again, which removes the dead line.
    EXPECT_THAT(names(chooser), ElementsAre("[Up one level]", "a", "[Other Places]"));
    // The race list follows whatever happened.
    EXPECT_GE(changes, 1);

    // The folder shown goes too: the list falls back to the roots.
    chooser.setCurrent(1, +1);
    fs::remove_all(games);
    // Neither the chosen folder nor the one being shown can be read any more, so no folder is left
    // to stay in.
    chooser.enterCurrent();
    EXPECT_EQ(chooser.getCurrentDirectory().ptr(), nullptr);
    EXPECT_THAT(names(chooser), ElementsAre("/", root.string()));
}

// One race's recordings and what the race list makes of them.
struct RaceCase {
    const char* name;
    // Fills an empty game folder with files for race 3, the one race that all the cases use.
    std::function<void(const fs::path&)> make;
    const char* info;  // "" for none
    // Follows from a readable recording and not from the number of battles: a classic file with
    // none gives "0 fights" and is still available.
    bool available;
    // The expected name is in lower case even where the file on disk is not. Without a usable
    // recording it is the classic name.
    const char* file;
};

TEST_F(ChooserTest, RaceListShowsTheRecordingOfEachRace)
{
    const auto bytes = [](const fs::path& file, const std::string& b) {
        testsupport::ByteWriter().bytes(b).writeFile(file.string());
    };
    // The rule behind the table: a valid Zorq file with at least one battle wins, otherwise the
    // classic file is taken. A classic file needs a two-byte count that is not negative, so the
    // single byte 05 and the bytes FF FF (-1 as a signed number) give no recording. The battle
    // counts of competing files differ, so the info text tells which one was read.
    const RaceCase cases[] = {
        {"Zorq file with battles wins",
         [](const fs::path& d) {
             writeZorq(d / "zorq3.dat", 2);
             writeClassic(d / "vcr3.dat", 5);
         },
         "2 fights", true, "zorq3.dat"},
        {"Zorq file without battles",
         [](const fs::path& d) {
             // A Zorq file with no battles must not hide the classic one: the five battles are the
             // classic file's.
             writeZorq(d / "zorq3.dat", 0);
             writeClassic(d / "vcr3.dat", 5);
         },
         "5 fights", true, "vcr3.dat"},
        {"upper-case names", [](const fs::path& d) { writeZorq(d / "ZORQ3.DAT", 2); }, "2 fights", true,
         "zorq3.dat"},
        {"two spellings: the first in byte order",
         [](const fs::path& d) {
             // On disk these are two files. "VCR3.DAT" comes first in byte order because "V" sorts
             // before "v", so the count is 5 and not 1.
             writeClassic(d / "vcr3.DAT", 1);
             writeClassic(d / "VCR3.DAT", 5);
         },
         "5 fights", true, "vcr3.dat"},
        {"mixed-case classic", [](const fs::path& d) { writeClassic(d / "Vcr3.DAT", 1); }, "1 fight", true,
         "vcr3.dat"},
        {"short Zorq file",
         [&](const fs::path& d) {
             // The length is given because the text holds zero bytes, at which a plain C string
             // would end. The result is the eight-byte signature and two more bytes, too short for
             // a recording.
             bytes(d / "zorq3.dat", std::string("ZORQVCR\x1A\0\0", 10));
             writeClassic(d / "vcr3.dat", 5);
         },
         "5 fights", true, "vcr3.dat"},
        {"foreign signature",
         [](const fs::path& d) {
             zorqvcrtest::Header h;
             // Differs from the real signature in its last byte only. The file holds a proper
             // duel, so nothing but the signature can be the reason for refusing it, and there is
             // no classic file to fall back on.
             h.signature = std::string("ZORQVCR\x1B", 8);
             zorqvcrtest::recordingFile({zorqvcrtest::duel()}, h).writeFile((d / "zorq3.dat").string());
         },
         "", false, "vcr3.dat"},
        {"classic without battles", [](const fs::path& d) { writeClassic(d / "vcr3.dat", 0); }, "0 fights",
         true, "vcr3.dat"},
        {"classic of one byte", [&](const fs::path& d) { bytes(d / "vcr3.dat", "\x05"); }, "", false,
         "vcr3.dat"},
        {"negative classic count", [&](const fs::path& d) { bytes(d / "vcr3.dat", "\xFF\xFF"); }, "", false,
         "vcr3.dat"},
        {"a folder of that name", [](const fs::path& d) { fs::create_directories(d / "vcr3.dat"); }, "",
         false, "vcr3.dat"},
        {"no recording", [](const fs::path&) {}, "", false, "vcr3.dat"},
    };
    int n = 0;
    for (const RaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a folder of its own, so no file of an earlier case can decide the result.
        const fs::path game = dir("case" + std::to_string(n++));
        c.make(game);
        WGamedirChooser directories(openDir(root), false, 10);
        WVcrGameChooser races(directories, 11);
        // Besides the names this call looks for the recordings of each race, and the checks below
        // read its results.
        races.loadRaceNames(openDir(game));
        EXPECT_EQ(std::string(races.getInfo(3).c_str()), c.info);
        // The mask has one bit for each race, at the race's own number: race 3 is bit 3, value 8.
        EXPECT_EQ((races.getAvailableMask() & (1 << 3)) != 0, c.available);
        EXPECT_EQ(std::string(races.getFileName(3).c_str()), c.file);
        // Race 3 is the only candidate, so without its recording the whole list is disabled.
        EXPECT_EQ(races.hasState(st_Disabled), !c.available);
        EXPECT_EQ(races.isAccessible(2), c.available);
        if (c.available) {
            EXPECT_EQ(races.getCurrent(), 2);
        }
        for (int race = 1; race <= 11; ++race) {
            if (race != 3) {
                // The files of race 3 must not show up on the line of another race.
                EXPECT_TRUE(races.getInfo(race).empty()) << race;
            }
        }
    }
}

TEST_F(ChooserTest, RaceNamesComeFromTheFolderOrFromTheCurrentGame)
{
    const fs::path current = dir("current");
    testsupport::ByteWriter other;
    // These are the field widths of the three name blocks. Eleven names in each make 11 * (30 + 20
    // + 12) = 682 bytes.
    for (int block : {30, 20, 12}) {
        for (int p = 1; p <= 11; ++p) {
            other.text("Other " + std::to_string(p), size_t(block));
        }
    }
    other.writeFile((current / "race.nm").string());
    Ptr<Stream> in = openFileStream((current / "race.nm").c_str(), open_Read);
    // Makes these the names of the current game, which the chooser uses where a folder brings none
    // of its own.
    race_names.load(*in);

    const fs::path good = dir("good");
    clienttest::raceNameFile().writeFile((good / "RACE.NM").string());
    const fs::path damaged = dir("damaged");
    // One byte short of the 682 a complete file has. The file must be rejected as a whole, or the
    // names would be a mixture.
    testsupport::ByteWriter().text("Short", 681).writeFile((damaged / "race.nm").string());
    const fs::path none = dir("none");

    WGamedirChooser directories(openDir(root), false, 10);
    WVcrGameChooser races(directories, 11);
    EXPECT_EQ(std::string(races.getRaceNames().getShortName(4).c_str()), "Other 4");
    races.loadRaceNames(openDir(good));
    EXPECT_EQ(std::string(races.getRaceNames().getShortName(4).c_str()), "R 4");
    races.loadRaceNames(openDir(damaged));
    // The names of the folder visited before, "R 4", must not survive. A damaged file leads back
    // to the current game just as a missing one does.
    EXPECT_EQ(std::string(races.getRaceNames().getShortName(4).c_str()), "Other 4");
    races.loadRaceNames(openDir(none));
    EXPECT_EQ(std::string(races.getRaceNames().getShortName(11).c_str()), "Other 11");
}

// The window on a folder of two games: vpwork1 without recordings, vpwork2 with race 3's.
class ChooserWindowTest : public ChooserTest {
   protected:
    // The base class has already created the tree and set the home folder, so dir() can be used
    // here.
    ChooserWindowTest() : games(dir("games"))
    {
        gamestat({"Empty game", "Full game"}).writeFile((games / "gamestat.dat").string());
        dir("games/vpwork1");
        dir("games/vpwork2");
        // Upper case on purpose: a test checks that the chosen path keeps the spelling on disk.
        writeClassic(games / "vpwork2" / "VCR3.DAT", 4);
        // Emptied so that a cancelled window can be told from one that stored a choice.
        velmor_options.setParameters("", "");
    }

    // Runs the window as the program does; the loop's result.
    int run(uitest::UiScript& script, WVcrGameChooserWindow& window)
    {
        // The window is a local object of the test, while the root belongs to the environment. It
        // is therefore taken out again after the loop, before it goes out of scope.
        env.root().centerWindow(&window);
        env.root().add(&window);
        const int result = script.runRoot();
        env.root().remove(&window);
        return result;
    }

    fs::path games;
};

TEST_F(ChooserWindowTest, DisabledRaceListKeepsTheFocusInTheDirectoryList)
{
    WVcrGameChooserWindow window(openDir(games), false);
    uitest::UiScript script(env);
    script
        .key(KEY_DOWN)  // " Empty game"
        .check([&](UIWidget* top) {
            // Tab and Right normally move to the race list. It is disabled for a game without
            // recordings, so the focus has to stay on list 10, or the keys would go to a widget
            // that can't use them.
            EXPECT_EQ(top, &window);
            EXPECT_TRUE(window.getRaceChooser().hasState(st_Disabled));
            EXPECT_EQ(focusedName(top), "10");
        })
        .key(KEY_TAB)
        .check([&](UIWidget* top) { EXPECT_EQ(focusedName(top), "10"); })
        .key(KEY_RIGHT)
        .check([&](UIWidget* top) { EXPECT_EQ(focusedName(top), "10"); })
        .check([&](UIWidget*) {
            // "View VCRs" with nothing to view does nothing.
            window.viewVcrs();
        })
        // Enter opens the game's folder, which has no recordings either.
        .key(KEY_ENTER)
        .check([&](UIWidget* top) {
            EXPECT_EQ(top, &window);
            EXPECT_EQ(focusedName(top), "10");
            EXPECT_TRUE(window.getRaceChooser().hasState(st_Disabled));
        })
        .key(KEY_ESC);
    EXPECT_EQ(run(script, window), cmd_Cancel);
    // Neither the call of viewVcrs() nor Enter may have stored a recording.
    EXPECT_EQ(velmor_options.getParameter(0), "");
}

TEST_F(ChooserWindowTest, TabAndEnterViewTheChosenRecording)
{
    WVcrGameChooserWindow window(openDir(games), false);
    uitest::UiScript script(env);
    // Queued before the first key, so that the text drawn for the second game is in the log when
    // it is checked.
    clienttest::recordTexts(script, env);
    script.key(KEY_DOWN)
        .key(KEY_DOWN)  // " Full game"
        .check([&](UIWidget* top) {
            EXPECT_FALSE(window.getRaceChooser().hasState(st_Disabled));
            EXPECT_EQ(window.getRaceChooser().getCurrent(), 2);
            EXPECT_TRUE(env.textLog().contains("4 fights")) << env.textLog().dump();
        })
        .key(KEY_TAB)
        .check([&](UIWidget* top) { EXPECT_EQ(focusedName(top), "11"); })
        .key(KEY_LEFT)
        .check([&](UIWidget* top) { EXPECT_EQ(focusedName(top), "10"); })
        .key(KEY_RIGHT)
        .check([&](UIWidget* top) { EXPECT_EQ(focusedName(top), "11"); })
        .key(KEY_ENTER);
    EXPECT_EQ(run(script, window), cmd_Ok);
    // The recording as it is named on disk.
    EXPECT_EQ(std::string(velmor_options.getParameter(0).c_str()), (games / "vpwork2" / "VCR3.DAT").string());
    EXPECT_EQ(std::string(velmor_options.getParameter(1).c_str()), (games / "vpwork2").string());
}

TEST_F(ChooserWindowTest, EnterInTheDirectoryListOpensTheFolder)
{
    WVcrGameChooserWindow window(openDir(games), false);
    uitest::UiScript script(env);
    script.key(KEY_DOWN)
        .key(KEY_DOWN)
        .key(KEY_ENTER)
        .check([&](UIWidget*) {
            // Enter in this list goes into the folder although it holds a recording. Viewing needs
            // the focus in the race list first.
            ASSERT_NE(window.getDirectoryChooser().getCurrentDirectory().ptr(), nullptr);
            EXPECT_EQ(
                std::string(window.getDirectoryChooser().getCurrentDirectory()->getDirectoryName().c_str()),
                (games / "vpwork2").string());
            // The first line, "[Up one level]", is no game: the race list is empty.
            EXPECT_TRUE(window.getRaceChooser().hasState(st_Disabled));
        })
        .close();
    EXPECT_EQ(run(script, window), cmd_Cancel);
}

TEST_F(ChooserWindowTest, CloseRequestEndsTheWindowAndIsPassedOn)
{
    WVcrGameChooserWindow window(openDir(games), false);
    EXPECT_FALSE(window.hasState(st_Modal));
    uitest::UiScript script(env);
    script.close();
    EXPECT_EQ(run(script, window), cmd_Cancel);
    // The loop below gets it next.
    UIEvent next;
    // Tested first, so that the test does not go on to fetch an event from an empty queue.
    ASSERT_TRUE(hasPendingEvents());
    getEvent(next, true);
    // The window has ended with cmd_Cancel and put the close request back. This is how closing the
    // chooser also ends a battle list lying below it.
    EXPECT_EQ(next.type, ev_Key);
    EXPECT_EQ(next.code, key_Close);
}

TEST_F(ChooserWindowTest, HelpKeyWithoutPictureWarnsAndGoesOn)
{
    WVcrGameChooserWindow window(openDir(games), false);
    uitest::UiScript script(env);
    script.key(KEY_F1)
        .check([&](UIWidget* top) {
            EXPECT_EQ(top, &window);
            // There is no help picture in the test's resources. The key must leave a line on the
            // console and the chooser open, not end the window.
            EXPECT_TRUE(env.hasConsoleLine(2, "velmor")) << env.consoleDump();
        })
        .key(KEY_ESC);
    EXPECT_EQ(run(script, window), cmd_Cancel);
}

TEST_F(ChooserWindowTest, FunctionKeysReachTheMainScreen)
{
    // Declared before the window, so what it holds outlives the window.
    ObjectHolder holder;
    // The main screen is built before the chooser is added, so it lies below. F3 belongs to it and
    // has to get there through the open chooser.
    buildMainScreen(holder);
    WVcrGameChooserWindow window(openDir(games), false);
    uitest::UiScript script(env);
    script.key(clienttest::KEY_F3)
        .check([&](UIWidget* top) { EXPECT_EQ(clienttest::titleOf(top), "General Configuration"); })
        .key(KEY_ESC)
        .check([&](UIWidget* top) { EXPECT_EQ(top, &window); })
        .key(KEY_ESC);
    EXPECT_EQ(run(script, window), cmd_Cancel);
}

TEST_F(ChooserWindowTest, FitsTheScreen)
{
    WVcrGameChooserWindow window(openDir(games), false);
    env.root().centerWindow(&window);
    env.root().add(&window);
    // Checked without running the loop: being centred in the root gives the window its place on
    // the screen.
    EXPECT_TRUE(uitest::checkLayout(window));
    env.root().remove(&window);
}

}  // namespace

namespace {

// velmor itself, in a process of its own: a display, temporary folders and a program folder
// with synthetic resources and a game specification.
struct RunStage {
    // The program folder is built from the environment, so env has to be declared first. options()
    // is static because it is called before any member exists.
    RunStage() : env(options()), folder(env) {}
    static uitest::UiOptions options()
    {
        uitest::UiOptions o;
        // velmor starts the GUI itself in the child process, so the environment must not have done
        // it already.
        o.startGui = false;
        return o;
    }
    uitest::UiEnvironment env;
    clienttest::ProgramFolder folder;
};

// The directory list of the chooser on top.
WGamedirChooser* directoriesOf(UIWidget* top)
{
    auto* window = dynamic_cast<WVcrGameChooserWindow*>(top);
    // Null for any other window, which the callers turn into a failed check before they use the
    // result.
    return window != nullptr ? &window->getDirectoryChooser() : nullptr;
}

TEST(GameChooserRunDeathTest, DirOnAMissingFolderOpensOnOtherPlacesAndEndsNormally)
{
    RunStage s;
    // The path is only composed, never created.
    const std::string missing = s.env.workDir() + "/missing";
    // The block runs in a child process that ends inside it. Checks that fail there can't reach
    // the parent as results; they turn the exit code into CHECKS_FAILED, so code 0 stands for
    // passed checks as well as for a normal end.
    EXPECT_EXIT(
        {
            uitest::UiScript script(s.env);
            script
                .check([&](UIWidget* top) {
                    EXPECT_EQ(clienttest::titleOf(top), "Choose Game");
                    WGamedirChooser* d = directoriesOf(top);
                    ASSERT_NE(d, nullptr);
                    EXPECT_EQ(d->getCurrentDirectory().ptr(), nullptr);
                })
                .key(KEY_ESC);
            clienttest::runVelmorAndExit(script, {"-dir", missing});
        },
        testing::ExitedWithCode(0), "");
    // Read by the parent after the child has ended: the settings file on disk is a result of the
    // run that outlasts the process.
    EXPECT_TRUE(s.folder.hasSettings());
}

TEST(GameChooserRunDeathTest, ChosenRaceOpensItsListAndFileOpensTheChooserOnTheGame)
{
    RunStage s;
    s.folder.writeClassic("vcr1.dat", 2);
    // The program folder, one level above the game. It is given to -dir, so the game appears as a
    // line of the list.
    const std::string root = fs::path(s.folder.game()).parent_path().string();
    EXPECT_EXIT(
        {
            uitest::UiScript script(s.env);
            script
                .check([&](UIWidget* top) {
                    EXPECT_EQ(clienttest::titleOf(top), "Choose Game");
                    WGamedirChooser* d = directoriesOf(top);
                    ASSERT_NE(d, nullptr);
                    EXPECT_THAT(ChooserTest::names(*d),
                                ElementsAre("[Up one level]", "game", "resource", "settings", "specs", "work",
                                            "[Other Places]"));
                })
                .key(KEY_DOWN)
                .key(KEY_TAB)
                .key(KEY_ENTER)
                .check([&](UIWidget* top) {
                    EXPECT_EQ(clienttest::titleOf(top), "Visual Combat Recorder");
                    // The console line proves that the chosen file was loaded, and not just that
                    // some list opened. Tab and Enter sufficed because the race list has one
                    // recording, that of race 1.
                    EXPECT_TRUE(s.env.hasConsoleLine(
                        1, "Loaded 2 records from `" + s.folder.gameFile("vcr1.dat") + "'"))
                        << s.env.consoleDump();
                })
                .key('f')
                .check([&](UIWidget* top) {
                    WGamedirChooser* d = directoriesOf(top);
                    ASSERT_NE(d, nullptr);
                    ASSERT_NE(d->getCurrentDirectory().ptr(), nullptr);
                    // The file key opens the chooser on the parent of the current game, which is
                    // the folder the program was started with.
                    EXPECT_EQ(std::string(d->getCurrentDirectory()->getDirectoryName().c_str()), root);
                    // The current game is selected again, so the user returns to the line chosen
                    // before.
                    EXPECT_EQ(d->getCurrent(), 1);
                })
                .key(KEY_ESC)
                .check([&](UIWidget* top) { EXPECT_EQ(clienttest::titleOf(top), "Visual Combat Recorder"); })
                .key(KEY_ESC);
            clienttest::runVelmorAndExit(script, {"-dir", root});
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
