// Helpers of the play window and battle list tests: a battle of a given length, the recordings
// and expected end states of the vcrdump fixtures, the end state of a battle in vcrdump's form,
// and feeding events through the root as its loop does.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "arch/posix/filestream.h"
#include "game/gamedirectory.h"
#include "game/hostconfig.h"
#include "game/shiplist.h"
#include "game/vcrdb.h"
#include "game/vcrplayer.h"
#include "io/record.h"
#include "ui/event.h"
#include "ui/eventqueue.h"
#include "ui/root.h"
#include "util/gamedir.h"

namespace vcrplaytest {

// A battle that lasts `length` ticks: every tick adds 1 to the time, a snapshot is the time.
// It counts what it is asked to do; finishBattle gives `finalResult` and, with `destroyRight`,
// reports the right unit destroyed. At `fireAt` the left unit fires its first beam.
struct TickPlayer : VcrPlayer {
    int32_t length;
    int32_t finalResult = vcrres_Stalemate;
    bool destroyRight = false;
    int32_t fireAt = -1;
    int cycles = 0, inits = 0, restores = 0, finishes = 0, words = 0;
    uint16_t word = 0;

    explicit TickPlayer(int32_t n) : length(n) {}

    bool checkBattle(TVcrRecord&) override { return false; }
    void initBattle(const TVcrRecord&) override
    {
        vcr_time = 0;
        vcr_result = 0;
        ++inits;
        vcrVisualizer().battleInitialized();
    }
    void finishBattle(TVcrRecord&) override
    {
        ++finishes;
        vcr_result = finalResult;
        if (destroyRight) {
            vcrVisualizer().unitDestroyed(1);
        }
    }
    bool setCapabilities(uint16_t w) override
    {
        ++words;
        word = w;
        return true;
    }
    bool playCycle() override
    {
        if (vcr_time >= length) {
            return false;
        }
        ++vcr_time;
        ++cycles;
        if (vcr_time == fireAt) {
            vcrVisualizer().weaponFired(0, ~0, -1, 1, 10, 10);
        }
        return true;
    }
    int getBeamStatus(int, int) override { return 0; }
    int getLauncherStatus(int, int) override { return 0; }
    int getNumTorpedoes(int) override { return 0; }
    int getNumFighters(int) override { return 0; }
    int getShield(int) override { return 50; }
    int getDamage(int) override { return 0; }
    int getCrew(int) override { return 10; }
    int getFighterX(int, int) override { return 320; }
    int getFighterStatus(int, int) override { return 0; }
    int getObjectX(int side) override { return side == 0 ? 200 : 440; }
    int getDistance() override { return 1000; }
    simple_string getAlgorithmName() override { return simple_string("Ticks"); }
    Ptr<VcrStatus> getStatusToken() override { return Ptr<VcrStatus>(new VcrStatus(vcr_time)); }
    void restoreStatus(const Ptr<VcrStatus>& s) override
    {
        ++restores;
        vcr_time = s->getTime();
        vcr_result = 0;
    }
};

// The folder of the vcrdump fixtures.
inline std::string fixtureDir()
{
    return (std::filesystem::path(__FILE__).parent_path() / "../../tools/fixtures")
        .lexically_normal()
        .string();
}

// The fixture ship list and host configuration (read from the fixture game folder).
inline void loadFixtureGame()
{
    const std::string game = fixtureDir() + "/game";
    setGameDirectory(simple_string(game.c_str()), simple_string(game.c_str()));
    setDefaultConfig();
    loadHostConfiguration();
    loadShipList();
}

inline void forgetGame()
{
    game_directory = Ptr<Directory>();
    game_file_directory = Ptr<Directory>();
    setDefaultConfig();
}

// A fixture recording ("vcr1" .. "vcr5").
inline Ptr<GClassicVcrDatabase> loadRecording(const std::string& name)
{
    const std::string path = fixtureDir() + "/" + name + ".dat";
    Ptr<Stream> file = openFileStreamChecked(simple_string(path.c_str()), open_Read);
    return Ptr<GClassicVcrDatabase>(new GClassicVcrDatabase(*file));
}

// The lines vcrdump prints for a fixture recording.
inline std::vector<std::string> expectedLines(const std::string& name)
{
    std::ifstream in(fixtureDir() + "/" + name + ".expected");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// One battle's line as vcrdump prints it.
inline std::string dumpLine(int number, int type, int32_t result, int32_t time, const TVcrRecord& r)
{
    char buffer[200];
    auto side = [&](int s) {
        return std::to_string(r.shield[s]) + " " + std::to_string(r.object[s].damage) + " " +
               std::to_string(r.object[s].crew) + " " + std::to_string(r.fighters[s]) + " " +
               std::to_string(r.torpedoes[s]);
    };
    std::snprintf(buffer, sizeof buffer, "%d %d %d %d %s | %s", number, type, int(result), int(time),
                  side(0).c_str(), side(1).c_str());
    return buffer;
}

// The end state of the player's current battle in vcrdump's form (finishing it again gives the
// same record and result).
inline std::string currentLine(VcrPlayer& player, int number, int type)
{
    TVcrRecord r{};
    player.finishBattle(r);
    return dumpLine(number, type, player.getResult(), getTime(), r);
}

// Offers the event to the root as its loop does: first pass, then second pass.
inline bool feed(UIRoot& root, const UIEvent& event)
{
    return root.handleEvent(event, false) || root.handleEvent(event, true);
}

// Offers the events the program posted to itself, as the loop would next.
inline void drain(UIRoot& root)
{
    UIEvent posted;
    while (hasPendingEvents()) {
        getEvent(posted, true);
        feed(root, posted);
    }
}

inline UIEvent frameEvent(int type)
{
    UIEvent e;
    e.type = type;
    return e;
}

inline UIEvent key(int code)
{
    return makeKeyEvent(code);
}

inline UIEvent command(int code, int x = 0)
{
    UIEvent e = makeCommandEvent(code);
    e.x = x;
    return e;
}

}  // namespace vcrplaytest
