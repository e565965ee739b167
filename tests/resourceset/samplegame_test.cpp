// Tests of the sample game and the game specification that the build makes: they load, each
// recording is of its kind and every battle in it can be played, and they are made the same way
// every time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "arch/posix/filestream.h"
#include "game/gamedirectory.h"
#include "game/hostconfig.h"
#include "game/racename.h"
#include "game/shiplist.h"
#include "game/vcrdb.h"
#include "game/vcrplayer.h"
#include "tests/support/tempdir.h"
#include "zorq/zorqnullvisualizer.h"
#include "zorq/zorqsim.h"
#include "zorq/zorqvcrdb.h"

namespace {

// Plays every battle of the generated recordings to its end and checks the outcome, after loading
// the ship list and race names they depend on. The game data is global: openGame points it at a
// pair of folders and loads it, and must run before names are read or battles are played. Classic
// recordings go through a player chosen for the database, while the Zorq recording carries its
// expected durations and fates, against which the replay is compared. The last two tests run the
// generator itself, once for repeatability and once for its error report.
const std::string GAME_DIR = VELMOR_SAMPLE_GAME_DIR;
const std::string SPEC_DIR = VELMOR_SPEC_DIR;

void openGame(const std::string& game, const std::string& spec)
{
    // The loaders take no path, so the folders must be set before them.
    setGameDirectory(simple_string(game.c_str()), simple_string(spec.c_str()));
    loadHostConfiguration();
    loadShipList();
    loadRaceNames();
}

Ptr<Stream> openRecording(const std::string& name)
{
    // The name is relative to the sample game folder, whichever game folder openGame has set.
    return openFileStreamChecked(simple_string((GAME_DIR + "/" + name).c_str()), open_Read);
}

std::string readFile(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    // Reads to the end in binary mode, so the bytes arrive unchanged. A file that cannot be opened
    // gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What the battles of a recording show between them.
struct Kinds {
    bool carrier = false;
    bool torpedoShip = false;
    bool planetWithBase = false;
    bool capture = false;
};

void checkComponentNames()
{
    // One set for all four kinds of component, so a beam and an engine sharing a name also make
    // the set smaller than the sum of the counts.
    std::set<std::string> names;
    for (int i = 1; i <= NUM_BEAMS; ++i) {
        names.insert(getBeam(i).getName().c_str());
    }
    for (int i = 1; i <= NUM_TORPS; ++i) {
        names.insert(getTorpLauncher(i).getName().c_str());
    }
    for (int i = 1; i <= NUM_ENGINES; ++i) {
        names.insert(getEngine(i).getName().c_str());
    }
    for (int i = 1; i <= getNumHulls(); ++i) {
        names.insert(getHull(i).getName().c_str());
    }
    EXPECT_EQ(names.size(), std::size_t(NUM_BEAMS + NUM_TORPS + NUM_ENGINES + getNumHulls()))
        << "every component has a name of its own";
    // A single empty name would still be unique and pass the size check, so it is ruled out
    // separately.
    EXPECT_EQ(names.count(""), 0u);
}

void checkRaceNames()
{
    // Separate sets, since one race may use the same word as, say, its short name and its
    // adjective; only two races sharing a form is an error.
    std::set<std::string> shortNames, fullNames, adjectives;
    for (int p = 1; p <= 11; ++p) {
        shortNames.insert(race_names.getShortName(p).c_str());
        fullNames.insert(race_names.getFullName(p).c_str());
        adjectives.insert(race_names.getAdjective(p).c_str());
    }
    EXPECT_EQ(shortNames.size(), 11u);
    EXPECT_EQ(fullNames.size(), 11u);
    EXPECT_EQ(adjectives.size(), 11u);
    EXPECT_EQ(shortNames.count(""), 0u);
    EXPECT_EQ(adjectives.count(""), 0u);
}

}  // namespace

TEST(SampleGame, ShipListAndRaceNamesLoad)
{
    // The specification folder must also work as a game folder of its own, with the same files
    // behind it.
    for (const std::string& game : {GAME_DIR, SPEC_DIR}) {
        SCOPED_TRACE(game);
        ASSERT_NO_THROW(openGame(game, SPEC_DIR));
        EXPECT_GE(getNumHulls(), MIN_HULLS);
        checkComponentNames();
        checkRaceNames();
        // Every player can build something, and only hulls of the list.
        for (int p = 1; p <= NUM_PLAYERS; ++p) {
            bool any = false;
            for (int h = 1; h <= getNumHulls(); ++h) {
                // A nonzero slot means that the player can build the hull; one such hull is
                // enough.
                any = any || findTruehullSlot(p, h) != 0;
            }
            EXPECT_TRUE(any) << "player " << p;
        }
    }
}

TEST(SampleGame, ClassicRecordingsHaveTheirTypesAndPlay)
{
    openGame(GAME_DIR, SPEC_DIR);
    struct Case {
        const char* file;
        int type;
        uint16_t capabilities;
    };
    // Each file is paired with the type that must be detected and its capability bits; only the
    // last has any.
    const Case cases[] = {
        {"vcr1.dat", vcrtype_Host, 0},
        {"vcr2.dat", vcrtype_Dravo2, 0},
        {"vcr3.dat", vcrtype_Dravo3, 0},
        {"vcr4.dat", vcrtype_Dravo4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        GClassicVcrDatabase db(*openRecording(c.file));
        EXPECT_EQ(db.getType(), c.type);
        EXPECT_EQ(db.getCapabilities(), c.capabilities);
        ASSERT_GE(db.getNumBattles(), 4);

        Ptr<VcrPlayer> player = createVcrPlayer(db);
        ASSERT_TRUE(player.ptr() != nullptr);
        // The player must accept the recording's capabilities before a battle is started.
        EXPECT_TRUE(player->setCapabilities(db.getCapabilities()));
        Kinds kinds;
        bool experience = false;
        for (int i = 0; i < db.getNumBattles(); ++i) {
            SCOPED_TRACE(i + 1);
            GVcrEntry& e = *db.getEntry(i);
            // The check works on a copy, so nothing it might adjust reaches the entry that is
            // played next.
            TVcrRecord r = e.getRecord();
            ASSERT_FALSE(player->checkBattle(r)) << "the record is playable as it stands";
            player->initBattle(e.getRecord());
            int ticks = 0;
            // Counts the cycles that report more to come. A battle that never ends stops the loop
            // at exactly 100000, which the assertion below rejects, so the test cannot hang.
            while (player->playCycle() && ++ticks < 100000) {
            }
            ASSERT_LT(ticks, 100000) << "the battle ends";
            // The result is read from the entry, so the finished player's outcome has to be stored
            // there first.
            e.storeResult(*player);
            EXPECT_GT(e.getResult(), 0);
            EXPECT_EQ(e.getResult() & vcrres_Timeout, 0) << "somebody wins";

            const TVcrRecord& rec = e.getRecord();
            for (int s = 0; s < 2; ++s) {
                // With a nonzero battle type the right side is a planet, whose bays do not make it
                // a carrier; only the left side counts then.
                kinds.carrier = kinds.carrier || ((rec.battleType == 0 || s == 0) && rec.object[s].bays > 0);
                kinds.torpedoShip = kinds.torpedoShip || rec.launchers[s] > 0;
                experience = experience || rec.object[s].experience != 0;
            }
            // All conditions must hold in the same battle: a planet on the right with bays,
            // fighters and beams.
            kinds.planetWithBase =
                kinds.planetWithBase || (rec.battleType != 0 && rec.object[1].bays > 0 &&
                                         rec.fighters[1] > 0 && rec.object[1].beamCount > 0);
            kinds.capture =
                kinds.capture || (e.getResult() & (vcrres_LeftCaptured | vcrres_RightCaptured)) != 0;
        }
        EXPECT_TRUE(kinds.carrier);
        EXPECT_TRUE(kinds.torpedoShip);
        EXPECT_TRUE(kinds.planetWithBase);
        EXPECT_TRUE(kinds.capture);
        // Works both ways: experience must appear somewhere in the last recording and nowhere in
        // the others.
        EXPECT_EQ(experience, c.type == vcrtype_Dravo4);
    }
}

TEST(SampleGame, ZorqReplaysMatchStoredDurationsAndFates)
{
    openGame(GAME_DIR, SPEC_DIR);
    Ptr<Stream> file = openRecording("zorq5.dat");
    char head[ZORQ_VCR_SIGNATURE_SIZE] = {};
    ASSERT_EQ(file->read(head, sizeof head), sizeof head);
    // Compares by length, so the signature needs no terminator in the file.
    EXPECT_EQ(std::string(head, sizeof head), std::string(ZORQ_VCR_SIGNATURE, sizeof head));
    // Reading the signature moved the stream on; the database has to start from the beginning.
    file->setPos(0);
    GZorqVcrDatabase db(*file);
    ASSERT_GE(db.getNumBattles(), 3);

    Kinds kinds;
    for (int i = 0; i < db.getNumBattles(); ++i) {
        SCOPED_TRACE(i + 1);
        ZorqVcrEntry& e = db.getEntry(i);
        ZorqBattle& b = e.battle;
        ZorqNullVisualizer vis(b);
        b.init();
        ASSERT_TRUE(playZorqToEnd(b, 100000));
        // The replay must stop at the very time stored in the header, so a simulation that drifts
        // is noticed even if the same side wins.
        EXPECT_EQ(b.time, e.header.duration);
        for (const auto& s : b.ships) {
            SCOPED_TRACE(s->data.id);
            // The fate worked out from the replayed battle is held against the one stored with the
            // unit.
            EXPECT_EQ(zorqUnitFate(b, *s), s->data.fate);
            kinds.carrier = kinds.carrier || (!s->isPlanet() && s->data.bays > 0);
            kinds.torpedoShip = kinds.torpedoShip || (!s->isPlanet() && s->data.launchers > 0);
            kinds.planetWithBase = kinds.planetWithBase || (s->isPlanet() && s->data.bays > 0);
            // A positive fate counts as a capture.
            kinds.capture = kinds.capture || s->data.fate > 0;
        }
        // The visualizer ends with this pass of the loop while the battle lives on in the
        // database, so the battle must let go of it first.
        b.setVisualizer(nullptr);
    }
    EXPECT_TRUE(kinds.carrier);
    EXPECT_TRUE(kinds.torpedoShip);
    EXPECT_TRUE(kinds.planetWithBase);
    EXPECT_TRUE(kinds.capture);
}

TEST(SampleGame, TwoRunsGiveIdenticalBytes)
{
    testsupport::TempDir tmp;
    const std::filesystem::path a = tmp.path() / "a", b = tmp.path() / "b";
    // Both runs get folders of their own and differ in nothing else, so a path or a clock value
    // written into a file would show up as a difference.
    for (const auto& dir : {a, b}) {
        const std::string command =
            std::string(MKGAME_PATH) + " " + (dir / "specs").string() + " " + (dir / "game").string();
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(a)) {
        if (entry.is_regular_file()) {
            // Paths relative to the first run's folder can be looked up unchanged under the
            // second.
            files.push_back(std::filesystem::relative(entry.path(), a).string());
        }
    }
    EXPECT_EQ(files.size(), 6u + 12u);
    for (const std::string& f : files) {
        SCOPED_TRACE(f);
        ASSERT_TRUE(std::filesystem::exists(b / f));
        // Comparing inside EXPECT_TRUE keeps the binary contents out of the failure message; the
        // trace names the file.
        EXPECT_TRUE(readFile(a / f) == readFile(b / f));
        EXPECT_EQ(f.find(".tmp"), std::string::npos) << "no temporary file is left";
    }
}

TEST(SampleGame, FailingToolSaysWhyAndExitsNonZero)
{
    testsupport::TempDir tmp;
    // A file where the game folder should be.
    tmp.writeText("game", "x");
    // A plain file already has the name of the game folder, so the tool cannot create that folder
    // and must name the path in its error output.
    const std::string command =
        std::string(MKGAME_PATH) + " " + tmp.file("specs") + " " + tmp.file("game") + " 2>" + tmp.file("err");
    EXPECT_NE(std::system(command.c_str()), 0);
    const std::string err = readFile(tmp.file("err"));
    EXPECT_NE(err.find("mkgame: "), std::string::npos) << err;
    EXPECT_NE(err.find(tmp.file("game")), std::string::npos) << err;
}
