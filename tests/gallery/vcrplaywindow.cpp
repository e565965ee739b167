// Gallery: the classic play window in the middle of a battle and at its end.
#include "client/vcr/vcrplaywindow.h"

#include "client/vcr/vcrweaponsprite.h"
#include "tests/gallery/gallery.h"
#include "tests/gallery/vcrgame.h"
#include "ui/event.h"
#include "ui/eventqueue.h"
#include "ui/gui.h"
#include "ui/root.h"

namespace {

// Sends n ticks through the root widget. Each tick is offered first with false and, if nothing
// handled it, once more with true.
void frames(int n)
{
    UIEvent tick;
    tick.type = ev_Tick;
    for (int i = 0; i < n; ++i) {
        if (!ui_root->handleEvent(tick, false)) {
            ui_root->handleEvent(tick, true);
        }
    }
}

}  // namespace

GALLERY_SCREEN("classic-play-window")
{
    gallery::ClassicGame game;
    Ptr<GClassicVcrDatabase> db = game.recording("vcr1");
    Ptr<VcrPlayer> player = createVcrPlayer(*db);
    const int saved = frame_delay;
    frame_delay = 1;
    // Starts the effect count from zero, whatever an earlier screen left in this global.
    active_fx_sprites = 0;
    {
        WVcrPlayWindow window(*player, *db->getEntry(1), db->getCapabilities());
        ui_root->add(&window);
        ui_root->redrawScreen();
        // Plays until getTime() reaches 60; the limit of 10000 ticks ends the loop even for a
        // battle that is shorter than that.
        for (int i = 0; i < 10000 && getTime() < 60; ++i) {
            frames(1);
        }
        gallery.capture();
        // The window lives on the stack, so it must leave the root before this block ends.
        ui_root->remove(&window);
    }
    frame_delay = saved;
}

GALLERY_SCREEN("classic-play-window-end")
{
    gallery::ClassicGame game;
    Ptr<GClassicVcrDatabase> db = game.recording("vcr1");
    Ptr<VcrPlayer> player = createVcrPlayer(*db);
    const int saved = frame_delay;
    frame_delay = 1;
    active_fx_sprites = 0;
    {
        WVcrPlayWindow window(*player, *db->getEntry(1), db->getCapabilities());
        ui_root->add(&window);
        ui_root->redrawScreen();
        window.getVisualizer().seekToEnd();
        // The final explosion plays out, then the window pauses.
        for (int i = 0; i < 1000 && window.getVisualizer().isRunning(); ++i) {
            // Ticks one at a time, so the loop sees the pause at once and the capture shows that
            // very state.
            frames(1);
        }
        gallery.capture();
        ui_root->remove(&window);
    }
    frame_delay = saved;
}
