// A small, complete ship list written as the game's binary files, for tests that need one in a
// game directory. Every field of every component has its own easy value, so a field read from the
// wrong place shows up at once; the members can be changed before the files are written.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "tests/support/bytewriter.h"

namespace testsupport {

struct FixtureCost {
    int money, tritanium, duranium, molybdenum;
};

struct FixtureBeam {
    std::string name;
    FixtureCost cost;
    int mass, tech, kill, damage;
};

struct FixtureTorpedo {
    std::string name;
    int torpedoCost;
    FixtureCost launcherCost;
    int mass, tech, kill, damage;
};

struct FixtureEngine {
    std::string name;
    FixtureCost cost;
    int tech;
    std::array<int32_t, 9> fuelFactors;  // warp 1 to 9
};

struct FixtureHull {
    std::string name;
    int picture, unused, tritanium, duranium, molybdenum, fuel, crew, engines, mass, tech, cargo, bays,
        launchers, beams, money;
};

class ShipListFixture {
   public:
    static constexpr int numPlayers = 11;
    static constexpr int slotsPerPlayer = 20;

    // Beam i (1..10): "Beam i", cost 100+i / 200+i / 300+i / 400+i, mass 10+i, tech i, kill 20+i,
    // damage 30+i.
    // Torpedo i (1..10): "Torpedo i", torpedo cost 50+i, launcher cost 100+i / 200+i / 300+i /
    // 400+i, mass 10+i, tech i, kill 40+i, damage 60+i.
    // Engine i (1..9): "Engine i", cost 100+i / 200+i / 300+i / 400+i, tech i, fuel factor at
    // warp w 1000*i + w.
    // Hull h (1..12): picture 100+h, unused 7000+h, cost 200+h money / 10+h / 20+h / 30+h, fuel
    // 40+10h, crew 50+h, engines 1 + h%4, mass 100+h, tech 1 + h%10, cargo 60+h; no weapons unless
    // named below:
    //   1 "Kestrel Scout": 1 beam;
    //   3 "Falcon Carrier": a carrier, 6 bays and 4 beams, picture 50;
    //   4 "Osprey Torpedo Boat": a torpedo ship, 3 launchers and 2 beams;
    //   5 "Falcon Carrier Mk2": 8 bays, 4 beams, the same picture 50 as hull 3;
    //   2 "Heron Freighter", 6..12 "Hull 6" .. "Hull 12".
    // Truehull: player p has hull p in slot 1 and hull 12 in slot 2; the rest is empty.
    ShipListFixture()
    {
        for (int i = 1; i <= 10; ++i) {
            beams.push_back({"Beam " + std::to_string(i), cost(i), 10 + i, i, 20 + i, 30 + i});
            torpedoes.push_back({"Torpedo " + std::to_string(i), 50 + i, cost(i), 10 + i, i, 40 + i, 60 + i});
        }
        for (int i = 1; i <= 9; ++i) {
            FixtureEngine e{"Engine " + std::to_string(i), cost(i), i, {}};
            for (int w = 1; w <= 9; ++w) {
                e.fuelFactors[w - 1] = 1000 * i + w;
            }
            engines.push_back(e);
        }
        for (int h = 1; h <= 12; ++h) {
            hulls.push_back(plainHull(h, "Hull " + std::to_string(h)));
        }
        hulls[0].name = "Kestrel Scout";
        hulls[0].beams = 1;
        hulls[1].name = "Heron Freighter";
        hulls[2].name = "Falcon Carrier";
        hulls[2].bays = 6;
        hulls[2].beams = 4;
        hulls[2].picture = 50;
        hulls[3].name = "Osprey Torpedo Boat";
        hulls[3].launchers = 3;
        hulls[3].beams = 2;
        hulls[4].name = "Falcon Carrier Mk2";
        hulls[4].bays = 8;
        hulls[4].beams = 4;
        hulls[4].picture = 50;

        for (auto& row : truehull) {
            row.fill(0);
        }
        for (int p = 1; p <= numPlayers; ++p) {
            truehull[p - 1][0] = p;
            truehull[p - 1][1] = 12;
        }
    }

    // A hull with the plain values of number h and no weapons.
    static FixtureHull plainHull(int h, const std::string& name)
    {
        return FixtureHull{name,      100 + h, 7000 + h,   10 + h, 20 + h, 30 + h, 40 + 10 * h, 50 + h,
                           1 + h % 4, 100 + h, 1 + h % 10, 60 + h, 0,      0,      0,           200 + h};
    }

    ByteWriter beamFile() const
    {
        ByteWriter w;
        for (const FixtureBeam& b : beams) {
            w.text(b.name, 20);
            writeCost(w, b.cost);
            w.i16(b.mass).i16(b.tech).i16(b.kill).i16(b.damage);
        }
        return w;
    }

    ByteWriter torpedoFile() const
    {
        ByteWriter w;
        for (const FixtureTorpedo& t : torpedoes) {
            w.text(t.name, 20).i16(t.torpedoCost);
            writeCost(w, t.launcherCost);
            w.i16(t.mass).i16(t.tech).i16(t.kill).i16(t.damage);
        }
        return w;
    }

    ByteWriter engineFile() const
    {
        ByteWriter w;
        for (const FixtureEngine& e : engines) {
            w.text(e.name, 20);
            writeCost(w, e.cost);
            w.i16(e.tech);
            for (int32_t f : e.fuelFactors) {
                w.i32(f);
            }
        }
        return w;
    }

    ByteWriter hullFile() const
    {
        ByteWriter w;
        for (const FixtureHull& h : hulls) {
            w.text(h.name, 30)
                .i16(h.picture)
                .i16(h.unused)
                .i16(h.tritanium)
                .i16(h.duranium)
                .i16(h.molybdenum)
                .i16(h.fuel)
                .i16(h.crew)
                .i16(h.engines)
                .i16(h.mass)
                .i16(h.tech)
                .i16(h.cargo)
                .i16(h.bays)
                .i16(h.launchers)
                .i16(h.beams)
                .i16(h.money);
        }
        return w;
    }

    ByteWriter truehullFile() const
    {
        ByteWriter w;
        for (const auto& row : truehull) {
            for (int h : row) {
                w.i16(h);
            }
        }
        return w;
    }

    // Writes "beamspec.dat", "torpspec.dat", "engspec.dat", "hullspec.dat" and "truehull.dat"
    // into the directory.
    void writeTo(const std::string& directory) const
    {
        beamFile().writeFile(directory + "/beamspec.dat");
        torpedoFile().writeFile(directory + "/torpspec.dat");
        engineFile().writeFile(directory + "/engspec.dat");
        hullFile().writeFile(directory + "/hullspec.dat");
        truehullFile().writeFile(directory + "/truehull.dat");
    }

    std::vector<FixtureBeam> beams;
    std::vector<FixtureTorpedo> torpedoes;
    std::vector<FixtureEngine> engines;
    std::vector<FixtureHull> hulls;
    std::array<std::array<int, slotsPerPlayer>, numPlayers> truehull;

   private:
    static FixtureCost cost(int i) { return FixtureCost{100 + i, 200 + i, 300 + i, 400 + i}; }
    static void writeCost(ByteWriter& w, const FixtureCost& c)
    {
        w.i16(c.money).i16(c.tritanium).i16(c.duranium).i16(c.molybdenum);
    }
};

}  // namespace testsupport
