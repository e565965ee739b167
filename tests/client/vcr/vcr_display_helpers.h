// Helpers of the classic arena tests: a combat algorithm whose every answer the test sets, a
// counting stand-in for the sound output, synthetic pictures and the fixture ship list.
#pragma once

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "game/hostconfig.h"
#include "game/shiplist.h"
#include "game/vcrplayer.h"
#include "gfx/palette.h"
#include "gfx/pixmap.h"
#include "sound/mixer.h"
#include "tests/game/shiplist_helpers.h"

namespace vcrdisplaytest {

// A player without a battle: every value comes from its fields.
struct FakePlayer : VcrPlayer {
    int shield[2] = {100, 100};
    int damage[2] = {0, 0};
    int crew[2] = {100, 100};
    int objectX[2] = {100, 540};
    int distance = 44000;
    int beamStatus[2][20] = {};
    int launcherStatus[2][20] = {};
    int torpedoes[2] = {0, 0};
    int fighters[2] = {0, 0};
    int fighterX[2][50] = {};
    int fighterStatus[2][50] = {};

    bool checkBattle(TVcrRecord&) override { return false; }
    void initBattle(const TVcrRecord&) override {}
    void finishBattle(TVcrRecord&) override {}
    bool setCapabilities(uint16_t) override { return true; }
    bool playCycle() override { return false; }
    int getBeamStatus(int side, int beam) override { return beamStatus[side][beam]; }
    int getLauncherStatus(int side, int launcher) override { return launcherStatus[side][launcher]; }
    int getNumTorpedoes(int side) override { return torpedoes[side]; }
    int getNumFighters(int side) override { return fighters[side]; }
    int getShield(int side) override { return shield[side]; }
    int getDamage(int side) override { return damage[side]; }
    int getCrew(int side) override { return crew[side]; }
    int getFighterX(int side, int slot) override { return fighterX[side][slot]; }
    int getFighterStatus(int side, int slot) override { return fighterStatus[side][slot]; }
    int getObjectX(int side) override { return objectX[side]; }
    int getDistance() override { return distance; }
    simple_string getAlgorithmName() override { return simple_string("Fake"); }
    Ptr<VcrStatus> getStatusToken() override { return Ptr<VcrStatus>(); }
    void restoreStatus(const Ptr<VcrStatus>&) override {}
};

// Every sound the code under test plays while the object lives.
class SoundLog {
   public:
    struct Call {
        SfxSampleData* sample;
        int volume;
        int pan;
        int priority;
    };

    SoundLog() { setSamplePlayHook(&SoundLog::hook, this); }
    ~SoundLog() { setSamplePlayHook(nullptr, nullptr); }
    SoundLog(const SoundLog&) = delete;
    SoundLog& operator=(const SoundLog&) = delete;

    const std::vector<Call>& calls() const { return m_calls; }
    size_t count() const { return m_calls.size(); }
    void clear() { m_calls.clear(); }

   private:
    static void hook(SfxSampleRef ref, uint8_t volume, uint8_t pan, int priority, void* context)
    {
        static_cast<SoundLog*>(context)->m_calls.push_back(Call{ref.sample, volume, pan, priority});
    }
    std::vector<Call> m_calls;
};

// An 8-bit picture in the standard palette with colour key 255; pixel(x, y) gives each index.
inline Ptr<GfxPixmap> picture(int w, int h, const std::function<int(int, int)>& pixel)
{
    Ptr<GfxPixmap> p = new GfxPixmap(w, h, 8, 0, 0, 0, 0);
    SDL_Surface* s = p->getSurface();
    SDL_SetColors(s, const_cast<SDL_Color*>(standard_palette), 0, 256);
    p->setColorKey(255);
    SDL_LockSurface(s);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            static_cast<uint8_t*>(s->pixels)[y * s->pitch + x] = uint8_t(pixel(x, y));
        }
    }
    SDL_UnlockSurface(s);
    return p;
}

// A solid picture of one colour.
inline Ptr<GfxPixmap> solidPicture(int w, int h, int color)
{
    return picture(w, h, [color](int, int) { return color; });
}

// The index of the 8-bit picture's pixel.
inline int pixelOf(GfxPixmap& p, int x, int y)
{
    SDL_Surface* s = p.getSurface();
    return static_cast<uint8_t*>(s->pixels)[y * s->pitch + x];
}

// The fixture ship list ("Beam 1" .. "Torpedo 10") and the default host configuration.
class ShipListScope {
   public:
    ShipListScope()
    {
        m_dir.write(testsupport::ShipListFixture());
        loadShipList();
        setDefaultConfig();
    }

   private:
    shiplisttest::GameDir m_dir;
};

// A ship against ship record: both sides with crew, shields 100, the given weapons.
inline TVcrRecord shipRecord(int leftBeams = 0, int leftLaunchers = 0, int leftBays = 0)
{
    TVcrRecord r{};
    r.seed = 7;
    r.mass[0] = r.mass[1] = 100;
    for (int side = 0; side < 2; ++side) {
        TVcrObject& o = r.object[side];
        for (char& c : o.name) {
            c = ' ';
        }
        o.crew = 100;
        o.owner = uint8_t(side + 1);
        o.picture = 0;
        r.shield[side] = 100;
    }
    r.object[0].beamCount = uint8_t(leftBeams);
    r.object[0].beamType = leftBeams > 0 ? 3 : 0;
    r.launchers[0] = int16_t(leftLaunchers);
    r.object[0].torpType = leftLaunchers > 0 ? 4 : 0;
    r.torpedoes[0] = int16_t(leftLaunchers > 0 ? 20 : 0);
    r.object[0].bays = int16_t(leftBays);
    r.fighters[0] = int16_t(leftBays > 0 ? 30 : 0);
    return r;
}

}  // namespace vcrdisplaytest
