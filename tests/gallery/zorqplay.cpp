// Gallery: the Zorq play screen mid-battle in both views, with both information cards and one
// fleet unfolded in the list; the Zorq battle summary in a plain window; and the "Combat
// Details" window.
#include <algorithm>
#include <filesystem>
#include <memory>

#include "arch/posix/filestream.h"
#include "game/gamedirectory.h"
#include "game/hostconfig.h"
#include "game/racename.h"
#include "game/shiplist.h"
#include "tests/gallery/gallery.h"
#include "tests/support/uienvironment.h"
#include "ui/gui.h"
#include "ui/root.h"
#include "ui/vboxlayout.h"
#include "ui/window.h"
#include "util/gamedir.h"
#include "zorq/view/zorqplayscreen.h"
#include "zorq/view/zorqvcrselector.h"
#include "zorq/zorqvcrdb.h"

#ifndef VELMOR_BUILD_DIR
#define VELMOR_BUILD_DIR "."
#endif

namespace {

// The sample game's Zorq recording when the build has made it, else the fixture recording of
// the golden tests, with the game it belongs to.
struct ZorqRecording {
    std::unique_ptr<GZorqVcrDatabase> db;

    ZorqRecording()
    {
        const std::filesystem::path sample = std::filesystem::path(VELMOR_BUILD_DIR) / "samples/game";
        const std::filesystem::path fixtures =
            (std::filesystem::path(__FILE__).parent_path() / "../tools/fixtures").lexically_normal();
        std::string game, file;
        if (std::filesystem::exists(sample / "zorq5.dat")) {
            game = sample.string();
            file = (sample / "zorq5.dat").string();
        } else {
            game = (fixtures / "game").string();
            file = (fixtures / "zorq1.dat").string();
        }
        setGameDirectory(simple_string(game.c_str()), simple_string(game.c_str()));
        loadHostConfiguration();
        loadShipList();
        try {
            loadRaceNames();
        } catch (std::exception&) {
            // The fixture game has no race names: the texts then show no adjectives.
        }
        Ptr<Stream> in = openFileStreamChecked(simple_string(file.c_str()), open_Read);
        db = std::make_unique<GZorqVcrDatabase>(*in);
    }
    ~ZorqRecording()
    {
        db.reset();
        race_names = GRaceNameList();
        game_directory = Ptr<Directory>();
        game_file_directory = Ptr<Directory>();
    }
};

// The battle with the most ships.
ZorqVcrEntry& biggestBattle(GZorqVcrDatabase& db)
{
    int best = 0;
    for (int i = 1; i < db.getNumBattles(); ++i) {
        if (db.getEntry(i).battle.ships.size() > db.getEntry(best).battle.ships.size()) {
            best = i;
        }
    }
    return db.getEntry(best);
}

// The play screen of the biggest battle, a third into it, with one ship of each side on a card
// and the first fleet unfolded.
void showPlayScreen(gallery::GalleryContext& gallery, int view)
{
    ZorqRecording rec;
    ZorqVcrEntry& entry = biggestBattle(*rec.db);
    const int saved = view_mode;
    view_mode = view;
    {
        ZorqPlayScreen screen(entry);
        ZorqPlayWidget& play = screen.getPlayWidget();
        play.seek(ZorqPlayWidget::END_OF_BATTLE);
        const int32_t end = entry.battle.time;
        play.seek(end / 3);
        ui_root->add(&screen);
        // A ship of the first fleet and one of the last, each on the card of its half.
        const ZorqBattle& b = entry.battle;
        auto firstAlive = [&](const ZorqFleet& f) {
            for (int i = f.data.first_ship; i < f.data.first_ship + f.data.num_ships; ++i) {
                if (b.ships[i]->status.alive) {
                    return i;
                }
            }
            return int(f.data.first_ship);
        };
        const int right = firstAlive(*b.fleets.back());
        const int left = firstAlive(*b.fleets.front());
        play.onShipSelected(right);
        play.onShipSelected(left);
        // Only the first fleet stays unfolded.
        ZorqShipList& list = screen.getShipList();
        list.selectShip(right);
        while (list.getItems()[list.getCurrent()].kind != ZorqShipList::Item::Fleet) {
            list.moveCurrent(-1);
        }
        list.toggleFold();
        list.selectShip(left);
        // Two more animation steps with the beams of this moment.
        play.setRunning(true);
        UIEvent tick;
        tick.type = ev_Tick;
        for (int i = 0; i < 2; ++i) {
            ui_root->handleEvent(tick, false);
        }
        play.setRunning(false);
        gallery.capture();
        ui_root->remove(&screen);
    }
    view_mode = saved;
}

}  // namespace

GALLERY_SCREEN("zorq-play-iso")
{
    showPlayScreen(gallery, 1);
}

GALLERY_SCREEN("zorq-play-flat")
{
    showPlayScreen(gallery, 0);
}

GALLERY_SCREEN("zorq-summary")
{
    ZorqRecording rec;
    UIWindow window("Visual Combat Recorder", 0, 2, 5);
    ZorqVcrSelector selector(*rec.db);
    window.setLayout(&UIVBoxLayout::instance5);
    window.add(&selector);
    window.pack();
    ui_root->centerWindow(&window);
    selector.setCurrent(rec.db->getNumBattles() - 1);
    gallery.show(window);
    window.remove(&selector);
}

GALLERY_SCREEN("zorq-combat-details")
{
    ZorqRecording rec;
    ZorqVcrSelector selector(*rec.db);
    selector.setCurrent(rec.db->getNumBattles() - 1);
    uitest::UiScript script(gallery.env());
    // The second ship of the first fleet.
    script.key(SDLK_DOWN).check([&](UIWidget*) { gallery.capture(); }).key(27);
    script.run([&] { selector.showDetails(); });
}
