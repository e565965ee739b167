// Helpers of the Zorq view tests: a game with the fixture ship list and race names, the battles
// the views are tested on (one read from a recording made byte by byte, one built like the
// simulator's generator builds them), memory canvases, and views over them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "game/gameconfig.h"
#include "game/gamedirectory.h"
#include "game/hostconfig.h"
#include "game/racename.h"
#include "game/shiplist.h"
#include "gfx/surface.h"
#include "tests/gfx/memsurface.h"
#include "tests/support/bytewriter.h"
#include "tests/support/shiplist_fixture.h"
#include "tests/support/tempdir.h"
#include "tests/support/uiharness.h"
#include "tests/zorq/zorq_helpers.h"
#include "tests/zorq/zorqvcr_helpers.h"
#include "ui/event.h"
#include "util/gamedir.h"
#include "zorq/view/zorqfancyvisualizer.h"
#include "zorq/view/zorqflatvisualizer.h"
#include "zorq/view/zorqisovisualizer.h"
#include "zorq/zorqbattle.h"
#include "zorq/zorqvcrdb.h"

namespace zorqviewtest {

// The fixture ship list (12 hulls, "rship" pictures 100 + hull), race names whose adjectives are
// "Adj1" .. "Adj11", and the default host configuration.
class ViewGame {
   public:
    ViewGame()
    {
        testsupport::ShipListFixture().writeTo(m_dir.path().string());
        testsupport::ByteWriter names;
        for (int i = 1; i <= 11; ++i) {
            names.text("Full " + std::to_string(i), 30);
        }
        for (int i = 1; i <= 11; ++i) {
            names.text("Short " + std::to_string(i), 20);
        }
        for (int i = 1; i <= 11; ++i) {
            names.text("Adj" + std::to_string(i), 12);
        }
        names.writeFile(m_dir.file("race.nm"));
        setGameDirectory(m_dir.path().string().c_str(), m_dir.path().string().c_str());
        loadShipList();
        loadRaceNames();
        setDefaultConfig();
    }
    ~ViewGame()
    {
        race_names = GRaceNameList();
        setDefaultConfig();
        game_directory = Ptr<Directory>();
        game_file_directory = Ptr<Directory>();
    }

   private:
    testsupport::TempDir m_dir;
};

// A recorded battle: player 1's carrier "Falcon" (hull 3) and beam ship "Kestrel" (hull 1)
// against player 2's torpedo boat "Osprey" (hull 4) and beam ship "Heron" (hull 6), 30000 apart,
// with a recorded duration of `duration` ticks. Read through the recording reader.
inline std::unique_ptr<ZorqVcrEntry> recordedSkirmish(int32_t duration = 500)
{
    using zorqvcrtest::Attack;
    using zorqvcrtest::Fleet;
    using zorqvcrtest::Ship;
    zorqvcrtest::Battle b;
    b.seed = 4711;
    b.duration = duration;
    Ship falcon;
    falcon.name = "Falcon";
    falcon.id = 55;
    falcon.player = 1;
    falcon.hull = 3;
    falcon.beams = 4;
    falcon.beamType = 3;
    falcon.bays = 6;
    falcon.fighters = 40;
    falcon.maxFightersOut = 12;
    falcon.crew = 300;
    falcon.mass = 400;
    falcon.rating = 700;
    falcon.compensation = 300;
    Ship kestrel;
    kestrel.name = "Kestrel";
    kestrel.id = 12;
    kestrel.player = 1;
    kestrel.hull = 1;
    kestrel.beams = 4;
    kestrel.beamType = 6;
    kestrel.crew = 150;
    kestrel.mass = 200;
    kestrel.rating = 440;
    kestrel.compensation = 140;
    Ship osprey;
    osprey.name = "Osprey";
    osprey.id = 401;
    osprey.player = 2;
    osprey.hull = 4;
    osprey.beams = 2;
    osprey.beamType = 5;
    osprey.launchers = 3;
    osprey.torpedoes = 30;
    osprey.torpType = 7;
    osprey.crew = 200;
    osprey.mass = 250;
    osprey.shield = 80;
    osprey.rating = 600;
    osprey.compensation = 240;
    Ship heron;
    heron.name = "Heron";
    heron.id = 402;
    heron.player = 2;
    heron.hull = 6;
    heron.beams = 5;
    heron.beamType = 4;
    heron.crew = 180;
    heron.mass = 220;
    heron.rating = 420;
    heron.compensation = 150;
    Fleet f1;
    f1.player = 1;
    f1.firstShip = 0;
    f1.numShips = 2;
    f1.speed = 70;
    f1.firstAttack = 0;
    f1.numAttacks = 2;
    f1.x = -15000;
    f1.y = -4000;
    Fleet f2;
    f2.player = 2;
    f2.firstShip = 2;
    f2.numShips = 2;
    f2.speed = 90;
    f2.firstAttack = 2;
    f2.numAttacks = 2;
    f2.x = 15000;
    f2.y = 6000;
    b.fleets = {f1, f2};
    b.ships = {falcon, kestrel, osprey, heron};
    b.attacks = {Attack{2, 10}, Attack{3, 5}, Attack{0, 10}, Attack{1, 5}};

    const testsupport::ByteWriter rec = b.record();
    auto entry = std::make_unique<ZorqVcrEntry>();
    entry->battle.load(rec.data().data(), rec.size(), entry->header);
    return entry;
}

// A battle as the simulator's generator builds it: `perSide` custom ships (hull 0) per player,
// fleets facing each other across the centre.
inline std::unique_ptr<ZorqVcrEntry> generatedBattle(int players = 2, int perSide = 10, uint32_t variant = 1)
{
    ZorqBattle b;
    zorqtest::buildStandardBattle(b, players, perSide, variant);
    return std::make_unique<ZorqVcrEntry>(b);
}

// The area of the play widget in the tests.
inline GfxRect viewArea()
{
    return GfxRect(0, 0, 640, 480);
}

// A 640 x 480 memory canvas of 1 or 4 bytes per pixel.
inline std::unique_ptr<GfxSurface> makeCanvas(int bytes, int w = 640, int h = 480)
{
    return gfxtest::makeSurface(bytes, w, h);
}

// Plays the battle through animate until its time reaches t (or it ends and nothing is left to
// fade).
inline void playTo(ZorqFancyVisualizer& vis, GfxCanvas& canvas, int32_t t)
{
    ZorqBattle& b = vis.getBattle();
    for (int guard = 0; guard < 1000000 && b.time < t; ++guard) {
        if (b.is_terminated && vis.getLiveExplosions() == 0 && vis.getLiveBeams() == 0) {
            break;
        }
        vis.animate(canvas);
    }
}

// The object sprites as text: kind, rectangle, depth (unless left out) and id for each object in
// flight, in list order.
inline std::string objectSprites(ZorqFancyVisualizer& vis, bool withDepth = true)
{
    std::string out;
    for (const ZorqPlayer& p : vis.getBattle().players) {
        for (const ZorqObject* o = p.objects; o != nullptr; o = o->next) {
            const GfxSprite3D* s = vis.getObjectSprite(*o);
            out += o->kind == ZorqObject::kind_Torpedo ? "T" : "F";
            if (s == nullptr) {
                out += "@none ";
            } else {
                const GfxRect& r = s->getRect();
                out += "@" + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) +
                       "x" + std::to_string(r.h) +
                       (withDepth ? " z" + std::to_string(s->getZ()) : std::string()) + " id" +
                       std::to_string(s->getId()) + " ";
            }
        }
    }
    return out;
}

// The ship sprites as text: the rectangle of each living ship's sprite, "-" for a dead ship or
// none.
inline std::string shipSprites(ZorqFancyVisualizer& vis)
{
    std::string out;
    for (std::size_t i = 0; i < vis.getBattle().ships.size(); ++i) {
        Ptr<GfxSprite3D> s = vis.getShipSprite(int(i));
        if (s.ptr() == nullptr || s->isKilled() || !vis.getBattle().ships[i]->status.alive) {
            out += "- ";
        } else {
            const GfxRect& r = s->getRect();
            out += std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
                   std::to_string(r.h) + " ";
        }
    }
    return out;
}

// The play state as the engine tests dump it, without the sprite ids that the display keeps in
// the objects (a view gives new ones whenever it rebuilds its sprites).
inline std::string battleState(const ZorqBattle& b)
{
    return std::regex_replace(zorqtest::dumpState(b), std::regex("object -?[0-9]+ "), "object ");
}

inline UIEvent key(int code)
{
    UIEvent e;
    e.type = ev_Key;
    e.code = code;
    return e;
}

}  // namespace zorqviewtest
