// Test tool: writes the fixture game directory and simulation setups of the simrun golden tests.
//
//   mksimfixtures OUTDIR
//
// Writes OUTDIR/game/ (the fixture ship list) and the setups OUTDIR/<name>.qxb, version-3 files
// built byte by byte. The files under tests/tools/fixtures/sim/ are its output; the golden tests
// check that they are still in step.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/bytewriter.h"
#include "tests/support/shiplist_fixture.h"

using testsupport::ByteWriter;

namespace {

// Version 3: "QXbsim", digit "2", 0x1A, and 57-byte records.
const char SIGNATURE[] = "QXbsim2\x1A";
const size_t RECORD_SIZE = 57;

struct Ship {
    std::string name;
    int id = 1, owner = 1, hull = 0, mass = 100, crew = 10, damage = 0, shield = 100, level = 0;
    int beamType = 0, beams = 0, torpType = 0, launchers = 0, bays = 0, ammo = 0, engine = 9;
    int aggressiveness = 0, flags = 0;
    std::string fcode = "???";
};

struct Planet {
    int id = 1, owner = 1, defense = 10, baseDefense = 0, beamTech = 0, torpTech = 1, fighters = 0, level = 0;
    int torps[10] = {};
    int flags = 0;
    std::string fcode = "???";
};

ByteWriter shipRecord(const Ship& s)
{
    ByteWriter w;
    w.text(s.name, 20).i16(s.damage).i16(s.crew).i16(s.id).i8(s.owner).u8(0).u8(0).u8(0);
    w.i16(s.beamType).u8(s.beams).u8(s.level).i16(s.bays).i16(s.torpType).i16(s.ammo).i16(s.launchers);
    w.i16(s.engine).i16(s.hull).i16(s.shield).text(s.fcode, 3).i16(s.aggressiveness).i16(s.mass).i16(s.flags);
    return w;
}

ByteWriter planetRecord(const Planet& p)
{
    ByteWriter w;
    for (int t : p.torps) {
        w.i16(t);
    }
    w.i32(0).i16(p.id).i16(p.owner).i16(0).i16(p.beamTech).u8(0).u8(p.level).i16(p.fighters).i16(0).i16(0);
    w.i16(p.torpTech).i16(p.baseDefense).i16(p.defense).i16(100).text(p.fcode, 3).i16(-1).i16(0).i16(p.flags);
    return w;
}

void writeSetup(const std::string& path, const std::vector<Ship>& ships, const Planet* planet)
{
    ByteWriter w;
    w.bytes(std::string(SIGNATURE, 8));
    w.u16(static_cast<unsigned>(ships.size()) | (planet ? 0x8000u : 0u));
    for (const Ship& s : ships) {
        ByteWriter r = shipRecord(s);
        if (r.str().size() != RECORD_SIZE) {
            std::fprintf(stderr, "mksimfixtures: ship record of %zu bytes\n", r.str().size());
            std::exit(1);
        }
        w.append(r);
    }
    if (planet) {
        w.append(planetRecord(*planet));
    }
    w.writeFile(path);
}

// Fixture hull 4: 3 launchers, 2 beams, crew 54, mass 104, cargo 64.
Ship torpedoBoat(const std::string& name, int id, int owner)
{
    Ship s;
    s.name = name;
    s.id = id;
    s.owner = owner;
    s.hull = 4;
    s.mass = 104;
    s.crew = 54;
    s.beamType = 5;
    s.beams = 2;
    s.torpType = 6;
    s.launchers = 3;
    s.ammo = 30;
    s.aggressiveness = -1;
    return s;
}

// Fixture hull 3: 6 bays, 4 beams, crew 53, mass 103, cargo 63.
Ship carrier(const std::string& name, int id, int owner)
{
    Ship s;
    s.name = name;
    s.id = id;
    s.owner = owner;
    s.hull = 3;
    s.mass = 103;
    s.crew = 53;
    s.beamType = 4;
    s.beams = 4;
    s.bays = 6;
    s.ammo = 40;
    s.aggressiveness = -1;
    return s;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mksimfixtures OUTDIR\n");
        return 2;
    }
    const std::string out = argv[1];
    std::filesystem::create_directories(out + "/game");
    testsupport::ShipListFixture().writeTo(out + "/game");

    // duel: a torpedo boat against a carrier of more than 140 kt.
    {
        Ship a = torpedoBoat("Osprey", 11, 4);
        a.fcode = "abc";
        Ship b = carrier("Falcon", 12, 5);
        b.mass = 180;
        b.hull = 0;  // custom, so that its mass counts
        b.fcode = "def";
        b.damage = 10;
        b.shield = 90;
        writeSetup(out + "/duel.qxb", {a, b}, nullptr);
    }

    // base: a torpedo boat and a scout against a planet with a starbase and stored torpedoes.
    {
        Ship a = torpedoBoat("Raider", 21, 6);
        Ship b;
        b.name = "Kestrel";
        b.id = 22;
        b.owner = 6;
        b.hull = 1;
        b.mass = 101;
        b.crew = 51;
        b.beamType = 7;
        b.beams = 1;
        b.aggressiveness = 3;  // primary enemy: the planet's owner
        Planet p;
        p.id = 321;
        p.owner = 3;
        p.defense = 60;
        p.baseDefense = 80;
        p.beamTech = 5;
        p.torpTech = 4;
        p.fighters = 12;
        p.torps[3] = 5;
        p.torps[6] = 2;
        p.fcode = "ATT";
        writeSetup(out + "/base.qxb", {a, b}, &p);
    }

    // melee: three owners, a freighter with a crew of one that is captured, a disabled ship that
    // takes no part, a passive ship only its enemies attack, and a planet without starbase.
    {
        Ship a = torpedoBoat("Hunter", 31, 8);
        Ship b = carrier("Nest", 32, 9);
        Ship f;
        f.name = "Freighter";
        f.id = 33;
        f.owner = 9;
        f.hull = 0;
        f.mass = 900;
        f.crew = 1;
        Ship d = torpedoBoat("Mothball", 34, 8);
        d.flags = 0x40;
        Ship p = carrier("Picket", 35, 10);
        p.aggressiveness = 0;
        p.ammo = 10;
        Planet pl;
        pl.id = 77;
        pl.owner = 10;
        pl.defense = 25;
        writeSetup(out + "/melee.qxb", {a, b, f, d, p}, &pl);
    }
    return 0;
}
