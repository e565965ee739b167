// Test tool: writes the Zorq recordings of the vcrdump golden tests.
//
//   mkzorqfixtures OUTDIR
//
// Writes OUTDIR/zorq1.dat, fleet battles over the fixture ship list that mkvcrfixtures writes to
// OUTDIR/game/. Like a host's recording, each battle carries the duration the host computed and
// each unit's fate; vcrdump checks its replay against both. The files under tests/tools/fixtures/
// are its output; the golden test checks that they are still in step.
#include <cstdio>
#include <string>
#include <vector>

#include "tests/zorq/zorqvcr_helpers.h"

using zorqvcrtest::Battle;
using zorqvcrtest::Fleet;
using zorqvcrtest::Ship;

namespace {

Ship ship(const std::string& name, int id, int player, int hull)
{
    Ship s;
    s.name = name;
    s.id = id;
    s.player = player;
    s.hull = hull;
    return s;
}

Ship& beams(Ship& s, int type, int count)
{
    s.beamType = type;
    s.beams = count;
    return s;
}

Ship& torpedoes(Ship& s, int type, int launchers, int count)
{
    s.torpType = type;
    s.launchers = launchers;
    s.torpedoes = count;
    return s;
}

Ship& fighters(Ship& s, int bays, int count)
{
    s.bays = bays;
    s.fighters = count;
    s.maxFightersOut = 2 * bays;
    return s;
}

// Ratings and compensations as a host derives them from the weapons and the mass.
Ship& strength(Ship& s)
{
    s.rating = s.beams * s.beamType * 10 + s.launchers * s.torpType * 12 + s.bays * 40 + s.mass;
    s.compensation = s.mass / 2 + 20 * s.launchers + 10 * s.beams + 30 * s.bays;
    return s;
}

// Appends a fleet of the ships, all of one player, targeting the listed ship indices.
void addFleet(Battle& b, int speed, int x, int y, std::vector<Ship> ships, std::vector<int> targets,
              int priority = 0)
{
    Fleet f;
    f.player = ships.front().player;
    f.firstShip = int(b.ships.size());
    f.numShips = int(ships.size());
    f.speed = speed;
    f.firstAttack = int(b.attacks.size());
    f.numAttacks = int(targets.size());
    f.x = x;
    f.y = y;
    b.fleets.push_back(f);
    for (Ship& s : ships) {
        b.ships.push_back(strength(s));
    }
    for (int t : targets) {
        b.attacks.push_back({t, priority});
    }
}

// What the host recorded after the battle: its duration and the fate of each unit in ship order.
void outcome(Battle& b, int32_t duration, const std::vector<int>& fates)
{
    b.duration = duration;
    for (size_t i = 0; i < fates.size() && i < b.ships.size(); ++i) {
        b.ships[i].fate = fates[i];
    }
}

std::vector<Battle> fleetBattles()
{
    std::vector<Battle> v;
    {
        // Two beam ships.
        Battle b;
        b.x = 1200;
        b.y = 1800;
        b.seed = 17;
        Ship l = ship("Kestrel Scout", 12, 1, 1), r = ship("Hunter", 81, 10, 1);
        beams(l, 6, 4);
        beams(r, 4, 3);
        l.crew = 150;
        r.crew = 90;
        addFleet(b, 90, 0, 0, {l}, {1});
        addFleet(b, 90, 8000, 0, {r}, {0});
        outcome(b, 335, {0, -1});
        v.push_back(b);
    }
    {
        // A carrier against a torpedo boat, far apart: fighters, torpedoes and interceptions.
        Battle b;
        b.x = 2000;
        b.y = 2100;
        b.seed = 98;
        Ship l = ship("Falcon Carrier", 55, 3, 3), r = ship("Osprey Torpedo Boat", 401, 7, 4);
        beams(l, 3, 4);
        fighters(l, 6, 40);
        l.crew = 300;
        l.mass = 400;
        beams(r, 5, 2);
        torpedoes(r, 7, 3, 30);
        r.crew = 200;
        r.mass = 250;
        r.shield = 80;
        addFleet(b, 70, 0, 0, {l}, {1});
        addFleet(b, 110, 30000, 12000, {r}, {0});
        outcome(b, 161, {0, -1});
        v.push_back(b);
    }
    {
        // Three players: a fleet of three, a planet with fighters, and a carrier and a torpedo boat
        // of player 12, who takes the planet.
        Battle b;
        b.x = 500;
        b.y = 2500;
        b.seed = 31337;
        Ship a1 = ship("Kestrel A", 1, 1, 1), a2 = ship("Kestrel B", 2, 1, 1), a3 = ship("Osprey C", 3, 1, 4);
        beams(a1, 5, 1);
        beams(a2, 5, 1);
        beams(a3, 6, 2);
        torpedoes(a3, 6, 3, 25);
        Ship p = ship("Outpost", 233, 2, 0);
        p.flags = 1;
        p.crew = 0;
        p.mass = 150;
        beams(p, 6, 5);
        fighters(p, 10, 20);
        Ship c1 = ship("Falcon Carrier Mk2", 70, 12, 5), c2 = ship("Osprey Torpedo Boat", 71, 12, 4);
        beams(c1, 8, 4);
        fighters(c1, 8, 60);
        c1.crew = 320;
        c1.mass = 420;
        beams(c2, 4, 2);
        torpedoes(c2, 9, 3, 40);
        c2.level = 3;
        addFleet(b, 80, -9000, 0, {a1, a2, a3}, {3, 4, 5});
        addFleet(b, 0, 0, 0, {p}, {0, 1, 2, 4, 5}, 10);
        addFleet(b, 60, 9000, 9000, {c1, c2}, {3, 0, 1, 2}, 5);
        outcome(b, 129, {-1, -1, -1, 12, 0, 0});
        v.push_back(b);
    }
    {
        // One strong ship against three weaker ones; two of them lose their crews and are
        // captured.
        Battle b;
        b.seed = 4242;
        Ship lone = ship("Hull 6", 90, 4, 6);
        beams(lone, 10, 6);
        torpedoes(lone, 8, 5, 30);
        lone.crew = 120;
        lone.mass = 500;
        Ship w1 = ship("Hull 7", 91, 9, 7), w2 = ship("Hull 8", 92, 9, 8), w3 = ship("Hull 9", 93, 9, 9);
        for (Ship* s : {&w1, &w2, &w3}) {
            beams(*s, 9, 3);
            s->mass = 120;
            s->crew = 60;
        }
        w3.damage = 50;
        addFleet(b, 100, 0, 0, {lone}, {1, 2, 3});
        addFleet(b, 100, 20000, -20000, {w1, w2, w3}, {0});
        outcome(b, 98, {0, 4, 4, -1});
        v.push_back(b);
    }
    {
        // Experienced crews; both units are destroyed, the race 2 ship only by losing its crew.
        Battle b;
        b.seed = -7;
        Ship l = ship("Hull 10", 110, 2, 10), r = ship("Hull 11", 111, 5, 11);
        beams(l, 7, 5);
        torpedoes(l, 8, 4, 20);
        l.level = 10;
        l.damage = 60;
        beams(r, 7, 6);
        r.level = 5;
        addFleet(b, 120, 0, 0, {l}, {1});
        addFleet(b, 120, 0, 15000, {r}, {0});
        outcome(b, 17, {-1, -1});
        v.push_back(b);
    }
    return v;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkzorqfixtures OUTDIR\n");
        return 2;
    }
    const std::string out = argv[1];
    zorqvcrtest::recordingFile(fleetBattles()).writeFile(out + "/zorq1.dat");
    return 0;
}
