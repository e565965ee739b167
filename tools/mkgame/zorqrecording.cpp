// The Zorq recording of the sample game.
#include "tools/mkgame/zorqrecording.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

#include "game/shiplist.h"
#include "io/record.h"
#include "tools/common/toolfile.h"
#include "tools/mkgame/sampleshiplist.h"
#include "zorq/zorqbattle.h"
#include "zorq/zorqnullvisualizer.h"
#include "zorq/zorqsim.h"
#include "zorq/zorqvcrdb.h"

namespace {

// A battle the engine has not ended by itself after this many ticks is a design mistake here:
// a host's recording only holds battles that ended.
const int32_t TICK_LIMIT = 100000;

// Stages four fixed battles, lets the Zorq engine fight them and stores setup and outcome in one
// recording. sampleBattles() describes fleets and ships, fight() builds and plays one battle, and
// battleRecord() packs the finished engine state behind a header of counts and offsets. The ship
// list has to be loaded first, since ships take their crew, mass and weapon counts from the hulls.
// Targets are numbers counted over the whole battle, so the order of fleets and ships in a
// description must not change without them.
struct Attack {
    int16_t ship;
    int16_t priority;
};
// The field order matches the pairs in the battle's attack_list, ship first and priority second.
const RecordField attack_layout[] = {
    {rf_Int16, 1, offsetof(Attack, ship), 0, nullptr},
    {rf_Int16, 1, offsetof(Attack, priority), 0, nullptr},
    {rf_End, 0, 0, 0, nullptr},
};

void setName(ZorqShip::Data& d, const char* name)
{
    storeGameString(d.name, sizeof d.name, simple_string(name));
}

// Ratings and compensations the way a host derives them from the weapons and the mass.
void rate(ZorqShip::Data& d)
{
    // Reads the finished mass and weapon counts, so it must run last. The planet below gets 10 * 7
    // * 10 + 6 * 6 * 12 + 12 * 40 + 260 = 1872 as rating and 130 + 120 + 100 + 360 = 710 as
    // compensation.
    d.rating = d.beams * d.beam_type * 10 + d.launchers * d.torp_type * 12 + d.bays * 40 + d.mass;
    d.compensation = int16_t(d.mass / 2 + 20 * d.launchers + 10 * d.beams + 30 * d.bays);
}

// A fully armed and crewed ship of the hull.
ZorqShip::Data ship(const char* name, int id, int player, int hull, int beamType, int torpType)
{
    // beamType and torpType matter only if the hull has such mounts, which is why the carriers
    // pass 0 for the torpedo type.
    const GHull& h = getHull(hull);
    ZorqShip::Data d;
    setName(d, name);
    d.crew = int16_t(h.getMaxCrew());
    d.id = int16_t(id);
    d.player = int16_t(player);
    d.hull = int16_t(hull);
    d.shield = 100;
    // Added up as an int from the bare hull plus each mounted weapon, and narrowed once at the
    // end.
    int mass = h.getMass();
    if (h.getMaxBeams() > 0) {
        d.beams = int16_t(h.getMaxBeams());
        d.beam_type = int16_t(beamType);
        mass += d.beams * getBeam(beamType).getMass();
    }
    if (h.getMaxLaunchers() > 0) {
        d.launchers = int16_t(h.getMaxLaunchers());
        d.torp_type = int16_t(torpType);
        // Eight torpedoes per launcher: a torpedo boat with 6 launchers carries 48.
        d.torpedoes = int16_t(d.launchers * 8);
        mass += d.launchers * getTorpLauncher(torpType).getMass();
    }
    if (h.getNumBays() > 0) {
        d.bays = int16_t(h.getNumBays());
        // Six fighters per bay, of which two per bay may be out at once: 10 bays give 60 fighters
        // and a limit of 20.
        d.fighters = int16_t(d.bays * 6);
        d.max_fighters_out = int16_t(2 * d.bays);
    }
    d.mass = int16_t(mass);
    rate(d);
    return d;
}

// A planet with a starbase: beams, fighters and the base's torpedoes.
ZorqShip::Data planetWithBase(const char* name, int id, int player)
{
    // No hull is looked up, so hull and crew keep the defaults of Data and the armament is given
    // as plain numbers.
    ZorqShip::Data d;
    setName(d, name);
    d.id = int16_t(id);
    d.player = int16_t(player);
    d.flags = ZorqShip::FLAG_PLANET;
    d.shield = 100;
    d.beams = 10;
    d.beam_type = 7;
    d.launchers = 6;
    d.torp_type = 6;
    d.torpedoes = 40;
    d.bays = 12;
    d.fighters = 50;
    d.max_fighters_out = 24;
    d.mass = 260;
    rate(d);
    return d;
}

// A battle's ships are numbered from 0 through all fleets in turn. In the first battle the
// carriers are 0 and 1 and the torpedo boats 2 and 3, so the fleets aim at {2, 3} and {0, 1}.
struct Fleet {
    int player;
    int speed;
    int x, y;
    std::vector<ZorqShip::Data> ships;
    // Ship indices of the battle.
    std::vector<int> targets;
    // Shared by all targets of the fleet. Being last and having a default, it can be left out of
    // the braces; the planet's fleet alone sets it, to 10.
    int priority = 0;
};

// x and y go straight into the record header; fight() uses just the seed and the fleets.
struct Battle {
    int16_t x, y;
    int32_t seed;
    std::vector<Fleet> fleets;
};

std::vector<Battle> sampleBattles()
{
    std::vector<Battle> v;
    // Carriers against torpedo ships: fighters, torpedoes and interceptions.
    v.push_back({1450,
                 2210,
                 8812,
                 {{3,
                   80,
                   0,
                   0,
                   {ship("Hearthkeeper", 31, 3, hull_Carrier, 5, 0),
                    ship("Emberwake", 32, 3, hull_EscortCarrier, 4, 0)},
                   {2, 3}},
                  {4,
                   110,
                   26000,
                   9000,
                   {ship("Nine Needles", 118, 4, hull_TorpedoBoat, 4, 6),
                    ship("Tenth Needle", 119, 4, hull_TorpedoBoat, 4, 6)},
                   {0, 1}}}});
    // A planet with a starbase holds off a raiding fleet.
    v.push_back({2900,
                 1320,
                 5150,
                 {{6, 0, 0, 0, {planetWithBase("Quillon Prime", 12, 6)}, {1, 2, 3}, 10},
                  {2,
                   90,
                   -18000,
                   6000,
                   {ship("Cinderfall", 88, 2, hull_Battleship, 9, 8),
                    ship("Ashen Vow", 89, 2, hull_Cruiser, 7, 7), ship("Lowlight", 90, 2, hull_Raider, 6, 5)},
                   {0}}}});
    // A dreadnought against three gunboats that lose their crews and are captured.
    v.push_back({820,
                 3010,
                 31337,
                 {{1, 100, 0, 0, {ship("Long Anvil", 3, 1, hull_Dreadnought, 2, 2)}, {1, 2, 3}},
                  {9,
                   100,
                   15000,
                   -15000,
                   {ship("Tin Whistle", 201, 9, hull_Gunboat, 3, 0),
                    ship("Brass Whistle", 202, 9, hull_Gunboat, 3, 0),
                    ship("Iron Whistle", 203, 9, hull_Gunboat, 3, 0)},
                   {0}}}});
    // Three players: a lancer pair, a cruiser and a fleet carrier meet.
    v.push_back(
        {2050,
         640,
         -771,
         {{5,
           120,
           -12000,
           0,
           {ship("Knifewind", 55, 5, hull_Lancer, 6, 3), ship("Knifecalm", 56, 5, hull_Lancer, 6, 3)},
           {2, 3}},
          {7, 90, 12000, 0, {ship("Lamplighter", 77, 7, hull_Cruiser, 8, 7)}, {0, 1, 3}},
          {10, 70, 0, 16000, {ship("Stormcrow's Due", 412, 10, hull_FleetCarrier, 7, 0)}, {0, 1, 2}}}});
    return v;
}

// Builds the battle with the engine's builder, plays it to its end and records every unit's
// fate; returns the header fields the engine determined.
std::unique_ptr<ZorqBattle> fight(const Battle& spec, int32_t& duration)
{
    auto b = std::make_unique<ZorqBattle>();
    // A negative seed wraps: -771 becomes 4294966525. The header keeps the signed form with the
    // same bits.
    b->setSeed(uint32_t(spec.seed));
    for (const Fleet& f : spec.fleets) {
        const int index = b->addFleet(f.player);
        ZorqFleet::Data& d = b->fleets[std::size_t(index)]->data;
        d.speed = int16_t(f.speed);
        d.x = f.x;
        d.y = f.y;
        // attack_list is flat with two entries per attack, so half its size is the number of
        // attacks so far. It must be read before this fleet adds its own: in the planet battle the
        // planet gets 0 and the raiders get 3.
        d.first_attack = int32_t(b->attack_list.size() / 2);
        d.num_attacks = int32_t(f.targets.size());
        // A target may be a ship that is not added yet, as when the first fleet names ships of the
        // second.
        for (int t : f.targets) {
            b->addAttack(t, f.priority);
        }
        for (const ZorqShip::Data& s : f.ships) {
            b->addShip(s);
        }
    }
    ZorqNullVisualizer vis(*b);
    b->init();
    if (!playZorqToEnd(*b, TICK_LIMIT)) {
        throw std::runtime_error("a Zorq battle of the sample game does not end");
    }
    duration = b->time;
    // In ship order, as the host asks: capturers are drawn from the battle's generator.
    for (auto& s : b->ships) {
        s->data.fate = zorqUnitFate(*b, *s);
    }
    // The battle is returned and outlives the local visualizer, so the link must be cut before vis
    // goes out of scope.
    b->setVisualizer(nullptr);
    return b;
}

template <class T>
void append(std::vector<uint8_t>& out, const T& value, const RecordField* layout, std::size_t size)
{
    const std::size_t at = out.size();
    // Resizing may move the buffer, so the write address is computed afterwards.
    out.resize(at + size);
    packRecord(out.data() + at, &value, layout);
}

std::vector<uint8_t> battleRecord(const Battle& spec)
{
    int32_t duration = 0;
    std::unique_ptr<ZorqBattle> b = fight(spec, duration);

    ZorqVcrRecordHeader h{};
    h.x = spec.x;
    h.y = spec.y;
    h.seed = spec.seed;
    h.duration = duration;
    h.num_fleets = int32_t(b->fleets.size());
    h.fleet_size = int32_t(ZORQ_VCR_FLEET_SIZE);
    h.fleet_offset = int32_t(ZORQ_VCR_RECORD_HEADER_SIZE);
    h.num_ships = int32_t(b->ships.size());
    h.ship_size = int32_t(ZORQ_VCR_SHIP_SIZE);
    // Offsets count from the start of this record, and the sections follow without gaps. With 2
    // fleets and 4 ships, ships begin 2 fleet entries after fleet_offset and attacks 4 ship
    // entries after that.
    h.ship_offset = h.fleet_offset + h.num_fleets * h.fleet_size;
    h.num_attacks = int32_t(b->attack_list.size() / 2);
    h.attack_size = int32_t(ZORQ_VCR_ATTACK_SIZE);
    h.attack_offset = h.ship_offset + h.num_ships * h.ship_size;
    // Covers the header too, so it equals the length of the returned buffer.
    h.size = h.attack_offset + h.num_attacks * h.attack_size;

    std::vector<uint8_t> out;
    append(out, h, zorq_vcr_record_header_layout, ZORQ_VCR_RECORD_HEADER_SIZE);
    // Fleets, ships and attacks must be appended in this order, since the offsets above were
    // computed for it.
    for (const auto& f : b->fleets) {
        append(out, f->data, zorq_vcr_fleet_layout, ZORQ_VCR_FLEET_SIZE);
    }
    for (const auto& s : b->ships) {
        append(out, s->data, zorq_vcr_ship_layout, ZORQ_VCR_SHIP_SIZE);
    }
    // Takes two entries at a time. Testing i + 1 also copes with an empty list, where size() - 1
    // would wrap around.
    for (std::size_t i = 0; i + 1 < b->attack_list.size(); i += 2) {
        append(out, Attack{b->attack_list[i], b->attack_list[i + 1]}, attack_layout, ZORQ_VCR_ATTACK_SIZE);
    }
    return out;
}

}  // namespace

void writeSampleZorqRecording(const std::string& dir)
{
    const std::vector<Battle> battles = sampleBattles();
    ZorqVcrHeader header{};
    // Fills exactly the field's bytes; the signature is a fixed-size field, not a terminated
    // string.
    std::memcpy(header.signature, ZORQ_VCR_SIGNATURE, sizeof header.signature);
    header.version = ZORQ_VCR_VERSION;
    header.num_battles = int16_t(battles.size());

    std::vector<uint8_t> file;
    append(file, header, zorq_vcr_header_layout, ZORQ_VCR_HEADER_SIZE);
    for (const Battle& b : battles) {
        const std::vector<uint8_t> record = battleRecord(b);
        file.insert(file.end(), record.begin(), record.end());
    }
    // Written after every battle has been fought, so an exception from fight() leaves no partly
    // filled recording.
    writeToolFile(dir + "/zorq5.dat", file);
}
