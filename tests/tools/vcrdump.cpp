// Test tool: plays every battle of a recording to its end and prints one line per battle.
//
//   vcrdump GAMEDIR RECORDING [SPECDIR]
//
// The ship list and host configuration come from GAMEDIR, then SPECDIR (default GAMEDIR).
// Classic line: battle number (from 1), recording type, result code, battle time at the end,
// then for the left and the right unit its shield, damage, crew, fighters and torpedoes at the
// end. A battle the player cannot play (capability word refused, or the record failed the
// algorithm's check) shows result -1 and time 0.
// Zorq line: battle number (from 1) and the ticks played, then per ship, in ship order, after " |":
// its fate as recorded, shield, damage, crew, fighters aboard and torpedoes at the end. A battle
// whose replay disagrees with the recording (its duration, or which units survived) is reported
// and fails the run.
#include <cstdio>
#include <cstring>
#include <exception>

#include "arch/posix/filestream.h"
#include "game/gamedirectory.h"
#include "game/hostconfig.h"
#include "game/shiplist.h"
#include "game/vcrdb.h"
#include "game/vcrplayer.h"
#include "io/stream.h"
#include "zorq/zorqnullvisualizer.h"
#include "zorq/zorqvcrdb.h"

namespace {

// Plays to the end unless a battle keeps going this long (the Dravo algorithm has no limit).
const int32_t MAX_TICKS = 1000000;

void printSide(const TVcrRecord& r, int side)
{
    std::printf(" %d %d %d %d %d", r.shield[side], r.object[side].damage, r.object[side].crew,
                r.fighters[side], r.torpedoes[side]);
}

void printLine(int number, int type, int32_t result, int32_t time, const TVcrRecord& r)
{
    std::printf("%d %d %d %d", number, type, int(result), int(time));
    printSide(r, 0);
    std::printf(" |");
    printSide(r, 1);
    std::printf("\n");
}

class DumpVisitor : public GVcrDatabaseVisitor {
   public:
    bool m_ok = true;

    void visitClassic(GClassicVcrDatabase& db) override
    {
        Ptr<VcrPlayer> player = createVcrPlayer(db);
        player->setVisualizer(Ptr<VcrVisualizer>(new VcrNullVisualizer));
        const bool accepted = player->setCapabilities(db.getCapabilities());
        for (int i = 0; i < db.getNumBattles(); ++i) {
            GVcrEntry& e = *db.getEntry(i);
            TVcrRecord scratch = e.getRecord();
            if (!accepted || player->checkBattle(scratch)) {
                printLine(i + 1, db.getType(), vcrres_Invalid, 0, e.getRecord());
                continue;
            }
            player->initBattle(e.getRecord());
            int32_t ticks = 0;
            while (player->playCycle()) {
                if (++ticks >= MAX_TICKS) {
                    std::fprintf(stderr, "vcrdump: battle %d did not end after %d ticks\n", i + 1,
                                 int(ticks));
                    m_ok = false;
                    break;
                }
            }
            e.storeResult(*player);
            printLine(i + 1, db.getType(), e.getResult(), getTime(), e.getResultRecord());
        }
    }

    void visitZorq(GZorqVcrDatabase& db) override
    {
        for (int i = 0; i < db.getNumBattles(); ++i) {
            ZorqVcrEntry& e = db.getEntry(i);
            ZorqBattle& b = e.battle;
            ZorqNullVisualizer visualizer(b);
            b.init();
            while (!b.playCycle()) {
                if (b.time >= MAX_TICKS) {
                    std::fprintf(stderr, "vcrdump: battle %d did not end after %d ticks\n", i + 1,
                                 int(b.time));
                    m_ok = false;
                    break;
                }
            }
            std::printf("%d %d", i + 1, int(b.time));
            for (const auto& s : b.ships) {
                std::printf(" | %d %g %g %g %d %d", s->data.fate, s->status.shield, s->status.damage,
                            s->status.crew, int(s->status.ftrs_in), int(s->status.torps));
            }
            std::printf("\n");

            if (b.time != e.header.duration) {
                std::fprintf(stderr, "vcrdump: battle %d lasted %d ticks, the recording says %d\n", i + 1,
                             int(b.time), int(e.header.duration));
                m_ok = false;
            }
            for (std::size_t k = 0; k < b.ships.size(); ++k) {
                const ZorqShip& s = *b.ships[k];
                if (s.status.alive != (s.data.fate == 0)) {
                    std::fprintf(stderr, "vcrdump: battle %d: unit %d %s, the recording says fate %d\n",
                                 i + 1, int(k + 1), s.status.alive ? "survived" : "was destroyed",
                                 s.data.fate);
                    m_ok = false;
                }
            }
        }
    }
};

// The database of the recording: Zorq by its signature, else classic.
Ptr<GVcrDatabase> loadDatabase(Stream& file)
{
    char head[ZORQ_VCR_SIGNATURE_SIZE];
    const std::size_t n = file.read(head, sizeof head);
    file.setPos(0);
    if (n == sizeof head && std::memcmp(head, ZORQ_VCR_SIGNATURE, sizeof head) == 0) {
        return Ptr<GVcrDatabase>(new GZorqVcrDatabase(file));
    }
    return Ptr<GVcrDatabase>(new GClassicVcrDatabase(file));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: vcrdump GAMEDIR RECORDING [SPECDIR]\n");
        return 2;
    }
    try {
        setGameDirectory(simple_string(argv[1]), simple_string(argc == 4 ? argv[3] : argv[1]));
        loadHostConfiguration();
        loadShipList();
        Ptr<Stream> file = openFileStreamChecked(simple_string(argv[2]), open_Read);
        Ptr<GVcrDatabase> db = loadDatabase(*file);
        DumpVisitor visitor;
        db->accept(visitor);
        return visitor.m_ok ? 0 : 1;
    } catch (std::exception& e) {
        std::fprintf(stderr, "vcrdump: %s\n", e.what());
        return 1;
    }
}
