// Helpers of the Zorq play screen, ship list and summary tests: the battles they play, the
// view mode put back after each test, and events offered to the root as its loop offers them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/zorq/view/zorqview_helpers.h"
#include "ui/event.h"
#include "ui/gui.h"
#include "ui/root.h"
#include "zorq/view/zorqplaywidget.h"
#include "zorq/zorqbattle.h"
#include "zorq/zorqvcrdb.h"

namespace zorqplaytest {

using zorqtest::shipEntry;

// The view of the play screens is process-wide; every test leaves it as it found it.
class ViewModeGuard {
   public:
    ViewModeGuard() : m_saved(view_mode) {}
    ~ViewModeGuard() { view_mode = m_saved; }

   private:
    int m_saved;
};

// A beam ship of the player: hull 1, `beams` beams of type 10.
inline ZorqShip::Data warship(int player, int id, int beams = 6)
{
    ZorqShip::Data d = shipEntry(player, id);
    d.hull = 1;
    d.beams = int16_t(beams);
    d.beam_type = beams > 0 ? 10 : 0;
    return d;
}

// Four one-ship fleets closing in on each other: player 1's ships 0 and 1 on the left half of
// both views, player 2's ships 2 and 3 on the right half, every fleet targeting every enemy.
// Ends after a few hundred ticks with player 1's victory or defeat.
inline std::unique_ptr<ZorqVcrEntry> crossfire(int32_t duration = 0)
{
    ZorqBattle b;
    zorqtest::addFleetOf(b, 1, {warship(1, 11)}, -15000, 3000, 100);
    zorqtest::addFleetOf(b, 1, {warship(1, 12)}, -8000, 12000, 100);
    zorqtest::addFleetOf(b, 2, {warship(2, 21)}, 15000, -3000, 100);
    zorqtest::addFleetOf(b, 2, {warship(2, 22)}, 8000, -12000, 100);
    zorqtest::targetEveryEnemy(b);
    b.setSeed(1234);
    auto entry = std::make_unique<ZorqVcrEntry>(b);
    entry->header.duration = duration;
    return entry;
}

// A battle that never ends by itself: two beam ships standing out of each other's reach, so
// that nobody ever fires and both keep their target.
inline std::unique_ptr<ZorqVcrEntry> standoff()
{
    ZorqBattle b;
    zorqtest::addFleetOf(b, 1, {warship(1, 1, 1)}, -200000, 0, 0);
    zorqtest::addFleetOf(b, 2, {warship(2, 2, 1)}, 200000, 0, 0);
    zorqtest::targetEveryEnemy(b);
    b.setSeed(7);
    return std::make_unique<ZorqVcrEntry>(b);
}

// Fleets of the given sizes, alternating players 1 and 2; ship k is "Unit k" with id k + 1.
inline std::unique_ptr<ZorqVcrEntry> fleetsOfSizes(const std::vector<int>& sizes)
{
    ZorqBattle b;
    int k = 0;
    for (std::size_t f = 0; f < sizes.size(); ++f) {
        const int player = 1 + int(f % 2);
        std::vector<ZorqShip::Data> ships;
        for (int j = 0; j < sizes[f]; ++j, ++k) {
            ZorqShip::Data d = warship(player, k + 1);
            const std::string name = "Unit " + std::to_string(k);
            std::memset(d.name, ' ', sizeof d.name);
            std::memcpy(d.name, name.data(), name.size());
            ships.push_back(d);
        }
        zorqtest::addFleetOf(b, player, ships, player == 1 ? -20000 : 20000, 1000 * int(f), 50);
    }
    zorqtest::targetEveryEnemy(b);
    b.setSeed(5);
    return std::make_unique<ZorqVcrEntry>(b);
}

// The event as the root's loop offers it: first pass, then, when nobody took it, second pass.
inline bool dispatch(const UIEvent& event)
{
    UIRoot& root = *ui_root;
    return root.handleEvent(event, false) || root.handleEvent(event, true);
}

inline UIEvent keyEvent(int code)
{
    return makeKeyEvent(code);
}

inline UIEvent tickEvent()
{
    UIEvent e;
    e.type = ev_Tick;
    return e;
}

inline UIEvent mouseEvent(int x, int y, int buttons)
{
    UIEvent e;
    e.type = ev_Mouse;
    e.x = x;
    e.code = y;
    e.detail = uint32_t(buttons);
    return e;
}

}  // namespace zorqplaytest
