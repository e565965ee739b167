// Helpers of the Zorq engine tests and benchmarks: the fixture ship list in a scratch game with
// the default host configuration, ship entries, a visualizer that logs every event, a dump of the
// whole play state, and generator-like battles.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/gamedirectory.h"
#include "game/hostconfig.h"
#include "game/shiplist.h"
#include "tests/support/shiplist_fixture.h"
#include "tests/support/tempdir.h"
#include "util/gamedir.h"
#include "zorq/zorqbattle.h"
#include "zorq/zorqvisualizer.h"

namespace zorqtest {

// The fixture ship list (beam i: kill 20+i, damage 30+i; torpedo i: kill 40+i, damage 60+i,
// unless the caller changed the fixture) loaded as the process-wide ship list, and the default
// host configuration.
class ZorqGame {
   public:
    explicit ZorqGame(const testsupport::ShipListFixture& fixture = testsupport::ShipListFixture())
    {
        fixture.writeTo(m_dir.path().string());
        setGameDirectory(m_dir.path().string().c_str(), m_dir.path().string().c_str());
        loadShipList();
        setDefaultConfig();
    }
    ~ZorqGame()
    {
        game_directory = Ptr<Directory>();
        game_file_directory = Ptr<Directory>();
    }

   private:
    testsupport::TempDir m_dir;
};

// A ship entry: crew 100, mass 100, shield 0, nothing else.
inline ZorqShip::Data shipEntry(int player, int id)
{
    ZorqShip::Data d;
    std::memset(d.name, ' ', sizeof d.name);
    std::string name = "Ship " + std::to_string(id);
    std::memcpy(d.name, name.data(), std::min(name.size(), sizeof d.name));
    d.player = int16_t(player);
    d.id = int16_t(id);
    d.crew = 100;
    d.mass = 100;
    d.rating = 100;
    d.compensation = 100;
    return d;
}

// Appends a fleet of the entries at (x, y); returns its index.
inline int addFleetOf(ZorqBattle& b, int player, const std::vector<ZorqShip::Data>& entries, int x = 0,
                      int y = 0, int speed = 0)
{
    const int f = b.addFleet(player);
    b.fleets[f]->data.x = x;
    b.fleets[f]->data.y = y;
    b.fleets[f]->data.speed = int16_t(speed);
    for (const ZorqShip::Data& d : entries) {
        b.addShip(d);
    }
    return f;
}

// Gives every fleet the pairs (ship, priority) of every ship of another player, in ship order.
inline void targetEveryEnemy(ZorqBattle& b, int priority = 10)
{
    for (auto& f : b.fleets) {
        f->data.first_attack = int32_t(b.attack_list.size() / 2);
        f->data.num_attacks = 0;
        for (std::size_t i = 0; i < b.ships.size(); ++i) {
            if (b.ships[i]->data.player != f->data.player) {
                b.addAttack(int(i), priority);
                ++f->data.num_attacks;
            }
        }
    }
}

inline std::string shipName(int index)
{
    return "#" + std::to_string(index);
}

// One line per event, with the battle time of the tick that produced it. Objects are named by
// their sprite id, which the visualizer gives at launch from the battle time and the launch
// order within the tick, so that a replay names them alike.
class LogVisualizer : public ZorqVisualizer {
   public:
    explicit LogVisualizer(ZorqBattle& b) : ZorqVisualizer(b) {}

    void objectLaunched(ZorqObject& obj, int ship) override
    {
        if (the_battle.time != m_lastTime) {
            m_lastTime = the_battle.time;
            m_launches = 0;
        }
        obj.sprite_id = the_battle.time * 1000 + (++m_launches);
        add("launch " + object(obj) + " by " + shipName(ship));
    }
    void objectRemoved(ZorqObject& obj, bool explodes) override
    {
        add("remove " + object(obj) + (explodes ? " explodes" : " quietly"));
    }
    void shipDestroyed(int ship) override { add("destroyed " + shipName(ship)); }
    void fighterIntercept(ZorqObject& winner, ZorqObject& loser) override
    {
        add("intercept " + object(winner) + " beats " + object(loser));
    }
    void fighterStrike(ZorqObject& fighter, int ship) override
    {
        add("strike " + object(fighter) + " at " + shipName(ship));
    }
    void beamAtObject(int ship, ZorqObject& fighter, bool hit) override
    {
        add("beam " + shipName(ship) + " at " + object(fighter) + (hit ? " hit" : " miss"));
    }
    void beamAtShip(int ship, int target, bool hit) override
    {
        add("beam " + shipName(ship) + " at " + shipName(target) + (hit ? " hit" : " miss"));
    }
    void shipHit(int ship, int32_t expl, int32_t kill, int32_t flag) override
    {
        add("hit " + shipName(ship) + " expl " + std::to_string(expl) + " kill " + std::to_string(kill) +
            " flag " + std::to_string(flag));
    }

    std::vector<std::string> events;

    // Events of one kind ("hit", "beam", ...), in order.
    std::vector<std::string> only(const std::string& prefix) const
    {
        std::vector<std::string> result;
        for (const std::string& e : events) {
            std::size_t sp = e.find(' ');
            if (e.compare(sp + 1, prefix.size(), prefix) == 0 && e[sp + 1 + prefix.size()] == ' ') {
                result.push_back(e.substr(sp + 1));
            }
        }
        return result;
    }

   private:
    static std::string object(const ZorqObject& obj)
    {
        const char* kind = obj.kind == ZorqObject::kind_Fighter   ? "fighter"
                           : obj.kind == ZorqObject::kind_Torpedo ? "torpedo"
                                                                  : "dead";
        return std::string(kind) + "@" + std::to_string(obj.sprite_id);
    }
    void add(const std::string& text) { events.push_back(std::to_string(the_battle.time) + " " + text); }

    int32_t m_lastTime = -1;
    int m_launches = 0;
};

// Everything a tick may change, as text.
inline std::string dumpState(const ZorqBattle& b)
{
    std::string out;
    char buf[512];
    std::snprintf(buf, sizeof buf, "time %d seed %u terminated %d\n", int(b.time), unsigned(b.seed),
                  int(b.is_terminated));
    out += buf;
    auto index = [](const ZorqShip* s) { return s ? int(s->status.index) : -1; };
    for (const auto& f : b.fleets) {
        std::snprintf(buf, sizeof buf, "fleet alive %d enemy %d at %d,%d,%d\n", int(f->status.alive),
                      index(f->status.enemy), int(f->status.x), int(f->status.y), int(f->status.z));
        out += buf;
    }
    for (const auto& s : b.ships) {
        const ZorqShip::Status& st = s->status;
        std::snprintf(
            buf, sizeof buf,
            "ship %d alive %d shield %.17g damage %.17g crew %.17g last %d use %d cdn %d out %d in %d "
            "pending %d torps %d z %d charges",
            int(st.index), int(st.alive), st.shield, st.damage, st.crew, index(st.last_hit_by),
            int(st.launchers_to_use), int(st.cdn), int(st.ftrs_out), int(st.ftrs_in), int(st.torps_pending),
            int(st.torps), int(st.z_offset));
        out += buf;
        for (int32_t c : st.beam_charge) {
            out += " " + std::to_string(c);
        }
        for (int32_t c : st.launcher_charge) {
            out += " " + std::to_string(c);
        }
        for (int32_t c : st.bay_charge) {
            out += " " + std::to_string(c);
        }
        out += "\n";
    }
    for (const ZorqPlayer& p : b.players) {
        std::snprintf(buf, sizeof buf, "player %d live %d strength %d fighters %d\n", int(p.number),
                      int(p.num_live_ships), int(p.strength), int(p.has_fighters));
        out += buf;
        for (const ZorqObject* o = p.objects; o; o = o->next) {
            std::snprintf(
                buf, sizeof buf,
                "  object %d kind %d change %d at %d,%d,%d enemy %d owner %d strikes %d kill %d expl "
                "%d flag %d speed %d\n",
                int(o->sprite_id), int(o->kind), int(o->can_change), int(o->x), int(o->y), int(o->z),
                index(o->enemy), index(o->owner), int(o->strikes), int(o->kill), int(o->expl), int(o->flag),
                int(o->speed));
            out += buf;
        }
    }
    return out;
}

// A battle like the simulator's generator builds: one fleet of `shipsPerPlayer` mixed ships per
// player (beam ships, torpedo boats and carriers), every fleet targeting every enemy ship, the
// fleets placed around the centre as the generator places them. Deterministic for a given
// `variant`.
inline void buildStandardBattle(ZorqBattle& b, int numPlayers, int shipsPerPlayer, uint32_t variant = 1)
{
    uint32_t r = variant * 2654435761u + 12345u;
    auto next = [&r](int n) {
        r = r * 1103515245u + 12345u;
        return int((r >> 16) % uint32_t(n));
    };
    const double pi = 3.14159265358979323846;
    const int distance = 26000 + 1000 * numPlayers;
    int id = 1;
    for (int p = 1; p <= numPlayers; ++p) {
        const int f = b.addFleet(p);
        const double angle = (2 * (p - 1) + 1) * pi / numPlayers + pi / 2;
        b.fleets[f]->data.x = int32_t(std::lround(std::cos(angle) * distance));
        b.fleets[f]->data.y = int32_t(std::lround(std::sin(angle) * distance));
        b.fleets[f]->data.speed = 75;
        for (int i = 0; i < shipsPerPlayer; ++i) {
            ZorqShip::Data d = shipEntry(p, id++);
            d.crew = int16_t(100 + next(300));
            d.mass = int16_t(100 + next(300));
            d.shield = 100;
            d.level = int16_t(next(3));
            switch (i % 3) {
                case 0:  // beam ship
                    d.beams = int16_t(4 + next(7));
                    d.beam_type = int16_t(5 + next(6));
                    break;
                case 1:  // torpedo boat
                    d.beams = int16_t(2 + next(3));
                    d.beam_type = int16_t(3 + next(5));
                    d.launchers = int16_t(3 + next(4));
                    d.torp_type = int16_t(4 + next(7));
                    d.torpedoes = int16_t(30 + next(60));
                    break;
                default:  // carrier
                    d.beams = int16_t(4 + next(5));
                    d.beam_type = int16_t(2 + next(8));
                    d.bays = int16_t(4 + next(7));
                    d.fighters = int16_t(20 + next(60));
                    break;
            }
            d.max_fighters_out = int16_t(std::min(std::max(2 * d.bays, 1), 50));
            d.rating = d.beams * d.beam_type + d.launchers * d.torp_type + d.bays * 8 + d.mass;
            d.compensation = int16_t(std::min(d.beams * 30 + d.launchers * 90 + d.bays * 90, 500));
            b.addShip(d);
        }
    }
    for (auto& f : b.fleets) {
        f->data.first_attack = int32_t(b.attack_list.size() / 2);
        for (const auto& s : b.ships) {
            if (s->data.player != f->data.player) {
                b.addAttack(int(&s - &b.ships[0]), 1 + next(40));
                ++f->data.num_attacks;
            }
        }
    }
    b.setSeed(variant * 7919u + 1u);
}

}  // namespace zorqtest
