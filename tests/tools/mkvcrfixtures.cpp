// Test tool: writes the fixture game directory and recordings of the vcrdump golden tests.
//
//   mkvcrfixtures OUTDIR
//
// Writes OUTDIR/game/ (the fixture ship list) and OUTDIR/vcr1.dat ... vcr5.dat. The files under
// tests/tools/fixtures/ are its output; the golden tests check that they are still in step.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/game/vcr_helpers.h"
#include "tests/support/shiplist_fixture.h"

using vcrtest::Record;
using vcrtest::Side;

namespace {

Side ship(const std::string& name, int id, int owner, int picture)
{
    Side s;
    s.name = name;
    s.id = id;
    s.owner = owner;
    s.race = owner;
    s.picture = picture;
    return s;
}

Side& beams(Side& s, int type, int count)
{
    s.beamType = type;
    s.beamCount = count;
    return s;
}

Side& torpedoes(Side& s, int type, int launchers, int count)
{
    s.torpType = type;
    s.launcherWord = launchers;
    s.ammunition = count;
    return s;
}

Side& fighters(Side& s, int bays, int count)
{
    s.bays = bays;
    s.ammunition = count;
    return s;
}

Record battle(int seed, const Side& left, const Side& right, int leftMass, int rightMass)
{
    Record r;
    r.seed = seed;
    r.side[0] = left;
    r.side[1] = right;
    r.mass[0] = leftMass;
    r.mass[1] = rightMass;
    return r;
}

// Classic host battles of the usual kinds.
std::vector<Record> hostBattles()
{
    std::vector<Record> v;
    {
        Side l = ship("Kestrel Scout", 12, 1, 101), r = ship("Osprey", 340, 4, 104);
        beams(l, 6, 4);
        l.crew = 150;
        beams(r, 4, 2);
        torpedoes(r, 5, 3, 20);
        r.crew = 180;
        v.push_back(battle(17, l, r, 220, 180));
    }
    {
        Side l = ship("Falcon Carrier", 55, 3, 50), r = ship("Osprey Torpedo Boat", 401, 7, 104);
        beams(l, 3, 4);
        fighters(l, 6, 40);
        l.crew = 300;
        beams(r, 5, 2);
        torpedoes(r, 7, 3, 30);
        r.crew = 200;
        v.push_back(battle(98, l, r, 400, 250));
    }
    {
        Side l = ship("Falcon Carrier Mk2", 70, 2, 50), r = ship("Outpost", 233, 9, 0);
        beams(l, 8, 4);
        fighters(l, 8, 60);
        l.crew = 320;
        beams(r, 6, 5);
        fighters(r, 10, 20);
        r.crew = 0;
        Record b = battle(1, l, r, 420, 150);
        b.battleType = 1;
        b.side[1].hull = 0;
        v.push_back(b);
    }
    {
        // Seed 120 is outside the random tables: cannot be played.
        Side l = ship("Kestrel Scout", 1, 5, 101), r = ship("Kestrel Scout", 2, 6, 101);
        beams(l, 1, 1);
        beams(r, 1, 1);
        v.push_back(battle(120, l, r, 100, 100));
    }
    {
        // A freighter without weapons against a beam ship: ends by capture or the time limit.
        Side l = ship("Heron Freighter", 80, 8, 102), r = ship("Hunter", 81, 10, 101);
        l.crew = 10;
        beams(r, 2, 1);
        r.crew = 40;
        v.push_back(battle(119, l, r, 300, 90));
    }
    {
        // Already damaged, no shields.
        Side l = ship("Hull 6", 90, 11, 106), r = ship("Hull 7", 91, 1, 107);
        beams(l, 10, 6);
        l.damage = 90;
        torpedoes(l, 10, 4, 12);
        beams(r, 9, 6);
        r.damage = 50;
        Record b = battle(60, l, r, 500, 480);
        b.shield[0] = 0;
        b.shield[1] = 10;
        v.push_back(b);
    }
    return v;
}

// Bad input that a recording may hold; none of it may crash.
std::vector<Record> badBattles()
{
    std::vector<Record> v;
    Side base = ship("Odd", 1, 1, 101), other = ship("Other", 2, 2, 104);
    beams(other, 5, 3);
    {
        Side l = base;
        l.hull = 255;  // beyond the ship list
        beams(l, 3, 2);
        v.push_back(battle(5, l, other, 100, 100));
    }
    {
        Side l = base;
        beams(l, 11, 3);  // beam type outside 1..10 with a count
        v.push_back(battle(6, l, other, 100, 100));
    }
    {
        Side l = base;
        torpedoes(l, -1, 2, 10);  // torpedo type outside 1..10 with launchers
        v.push_back(battle(7, l, other, 100, 100));
    }
    {
        Side l = base;
        beams(l, 4, 200);  // counts out of range
        torpedoes(l, 4, 250, 30000);
        fighters(l, 300, -5);
        v.push_back(battle(8, l, other, 100, 100));
    }
    {
        Side l = base;
        beams(l, 4, 11);
        v.push_back(battle(9, l, other, -1, -30000));  // masses of -1 and below
    }
    {
        Side l = base, r = other;
        beams(l, 4, 2);
        l.crew = -5;
        r.damage = 150;
        Record b = battle(-1, l, r, 0, 0);  // seed -1
        b.shield[0] = -20;
        b.shield[1] = 300;
        v.push_back(b);
    }
    {
        Side l = base, r = other;
        beams(l, 4, 2);
        Record b = battle(10, l, r, 100, 100);
        b.battleType = -3;  // any non-zero type: the right side is a planet
        b.side[1].launcherWord = 0x7FFF;
        b.side[1].torpType = 3;
        b.side[1].ammunition = 32767;
        v.push_back(b);
    }
    return v;
}

Record dravoMarked(Record r)
{
    r.signature = int16_t(0xBEEF - r.seed);
    return r;
}

// Dravo battles; the first carries the marker.
std::vector<Record> dravoBattles()
{
    std::vector<Record> v = hostBattles();
    v.erase(v.begin() + 3);  // the seed-120 record means nothing special here
    v[0] = dravoMarked(v[0]);
    return v;
}

void write(const std::string& path, const std::vector<Record>& records)
{
    vcrtest::recordingFile(records).writeFile(path);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkvcrfixtures OUTDIR\n");
        return 2;
    }
    const std::string out = argv[1];
    std::filesystem::create_directories(out + "/game");
    testsupport::ShipListFixture().writeTo(out + "/game");

    // 1: classic host; 2: bad input for the classic host.
    write(out + "/vcr1.dat", hostBattles());
    write(out + "/vcr2.dat", badBattles());

    // 3: Dravo without configuration record (version-3 rules).
    write(out + "/vcr3.dat", dravoBattles());

    // 4: Dravo with a version-2 configuration record.
    std::vector<Record> v2 = dravoBattles();
    Record config = dravoMarked(Record());
    config.battleType = 2;
    config.flags = 2;
    config.side[0].owner = 0;
    config.side[1].owner = 0;
    v2.push_back(config);
    write(out + "/vcr4.dat", v2);

    // 5: Dravo 4 with capabilities 3 (crew-only weapons, experience), and its bad input.
    std::vector<Record> v4 = dravoBattles();
    v4[0].flags = 0x8003;
    v4[1].side[0].experience = 2;
    v4[2].side[1].experience = 4;
    std::vector<Record> bad = badBattles();
    v4.insert(v4.end(), bad.begin(), bad.end());
    write(out + "/vcr5.dat", v4);
    return 0;
}
