// Helpers of the Zorq recording tests: battle records and recording files written byte by byte as
// the host writes them, independent of the reader's record layouts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/bytewriter.h"

namespace zorqvcrtest {

// One ship entry (62 bytes), in file order.
struct Ship {
    std::string name = "Ship";
    int damage = 0, crew = 100, id = 1, player = 1, hull = 1, level = 0;
    int beams = 0, beamType = 0, launchers = 0, torpedoes = 0, torpType = 0, bays = 0, fighters = 0;
    int mass = 100, shield = 100, maxFightersOut = 0;
    int32_t rating = 100;
    int compensation = 0, flags = 0, fate = 0;

    void write(testsupport::ByteWriter& w) const
    {
        w.text(name, 20)
            .i16(damage)
            .i16(crew)
            .i16(id)
            .i16(player)
            .i16(hull)
            .i16(level)
            .i16(beams)
            .i16(beamType)
            .i16(launchers)
            .i16(torpedoes)
            .i16(torpType)
            .i16(bays)
            .i16(fighters)
            .i16(mass)
            .i16(shield)
            .i16(maxFightersOut)
            .i32(rating)
            .i16(compensation)
            .i16(flags)
            .i16(fate);
    }
};

// One fleet entry (24 bytes).
struct Fleet {
    int player = 1, firstShip = 0, numShips = 1, speed = 0;
    int32_t firstAttack = 0, numAttacks = 1, x = 0, y = 0;

    void write(testsupport::ByteWriter& w) const
    {
        w.i16(player).i16(firstShip).i16(numShips).i16(speed).i32(firstAttack).i32(numAttacks).i32(x).i32(y);
    }
};

// One attack-list entry (4 bytes).
struct Attack {
    int ship = 0, priority = 0;
};

// One battle record: the 56-byte header, then the fleet, ship and attack tables in this order.
// Counts, offsets and the size field follow the tables unless set.
struct Battle {
    int x = 0, y = 0;
    int32_t seed = 0, duration = 0, reserved = 0;
    std::vector<Fleet> fleets;
    std::vector<Ship> ships;
    std::vector<Attack> attacks;

    std::optional<int32_t> size;
    std::optional<int32_t> numFleets, fleetOffset, numShips, shipOffset, numAttacks, attackOffset;
    int32_t fleetSize = 24, shipSize = 62, attackSize = 4;
    // Bytes behind the tables, counted in the size.
    size_t padding = 0;

    testsupport::ByteWriter record() const
    {
        const int32_t fo = 56;
        const int32_t so = fo + 24 * int32_t(fleets.size());
        const int32_t ao = so + 62 * int32_t(ships.size());
        const int32_t end = ao + 4 * int32_t(attacks.size()) + int32_t(padding);
        testsupport::ByteWriter w;
        w.i32(size.value_or(end)).i16(x).i16(y).i32(seed).i32(duration).i32(reserved);
        w.i32(numFleets.value_or(int32_t(fleets.size()))).i32(fleetSize).i32(fleetOffset.value_or(fo));
        w.i32(numShips.value_or(int32_t(ships.size()))).i32(shipSize).i32(shipOffset.value_or(so));
        w.i32(numAttacks.value_or(int32_t(attacks.size()))).i32(attackSize).i32(attackOffset.value_or(ao));
        for (const Fleet& f : fleets) {
            f.write(w);
        }
        for (const Ship& s : ships) {
            s.write(w);
        }
        for (const Attack& a : attacks) {
            w.i16(a.ship).i16(a.priority);
        }
        w.fill(padding);
        return w;
    }
};

// The 38-byte file header.
struct Header {
    std::string signature = std::string("ZORQVCR\x1A", 8);
    int version = 0, reserved1 = 0, reserved2 = 0;
    // Unless set, the number of battles written.
    std::optional<int> numBattles;
    int32_t reserved4 = 0;
    uint8_t reserved3 = 0;

    void write(testsupport::ByteWriter& w, size_t battles) const
    {
        w.text(signature, 8, '\0')
            .i16(version)
            .i16(reserved1)
            .i16(reserved2)
            .i16(numBattles.value_or(int(battles)))
            .fill(18, reserved3)
            .i32(reserved4);
    }
};

inline testsupport::ByteWriter recordingFile(const std::vector<Battle>& battles,
                                             const Header& header = Header())
{
    testsupport::ByteWriter w;
    header.write(w, battles.size());
    for (const Battle& b : battles) {
        w.append(b.record());
    }
    return w;
}

// Two fleets of one ship each facing each other: player 1's "Alpha" (hull 1, one beam of type 1)
// at (0, 0) targets ship 1; player 2's "Beta" (hull 2, one beam of type 2) at (10000, 0) targets
// ship 0.
inline Battle duel()
{
    Battle b;
    b.seed = 42;
    Fleet f1;
    f1.player = 1;
    f1.firstShip = 0;
    f1.numShips = 1;
    f1.speed = 100;
    f1.firstAttack = 0;
    f1.numAttacks = 1;
    Fleet f2 = f1;
    f2.player = 2;
    f2.firstShip = 1;
    f2.firstAttack = 1;
    f2.x = 10000;
    b.fleets = {f1, f2};

    Ship s1;
    s1.name = "Alpha";
    s1.id = 11;
    s1.player = 1;
    s1.hull = 1;
    s1.beams = 1;
    s1.beamType = 1;
    Ship s2 = s1;
    s2.name = "Beta";
    s2.id = 22;
    s2.player = 2;
    s2.hull = 2;
    s2.beamType = 2;
    b.ships = {s1, s2};
    b.attacks = {{1, 0}, {0, 0}};
    return b;
}

}  // namespace zorqvcrtest
