// Gallery: the classic battle list's body in a plain window, with a computed result and with a
// battle that cannot be played.
#include "client/vcr/vcrselector.h"

#include "client/vcr/instantresult.h"
#include "tests/gallery/gallery.h"
#include "tests/gallery/vcrgame.h"
#include "ui/gui.h"
#include "ui/root.h"
#include "ui/vboxlayout.h"
#include "ui/window.h"

namespace {

void showSelector(gallery::GalleryContext& gallery, GClassicVcrDatabase& db, int battle)
{
    vcr_instant_result = 1;
    UIWindow window("Visual Combat Recorder", 0, 2, 5);
    WVcrSelector selector(db);
    window.setLayout(&UIVBoxLayout::instance5);
    window.add(&selector);
    window.pack();
    ui_root->centerWindow(&window);
    selector.setCurrent(battle);
    ui_root->add(&window);
    UIEvent idle;
    idle.type = ev_Idle;
    for (int i = 0; i < 100000 && selector.getDisplayStatus() == 0; ++i) {
        ui_root->handleEvent(idle, false);
    }
    gallery.capture();
    ui_root->remove(&window);
    window.remove(&selector);
}

}  // namespace

GALLERY_SCREEN("classic-battle-list")
{
    gallery::ClassicGame game;
    Ptr<GClassicVcrDatabase> db = game.recording("vcr1");
    showSelector(gallery, *db, 1);
}

GALLERY_SCREEN("classic-battle-list-unplayable")
{
    gallery::ClassicGame game;
    Ptr<GClassicVcrDatabase> source = game.recording("vcr1");
    // A seed outside the host's tables.
    TVcrRecord r = source->getEntry(0)->getRecord();
    r.seed = 200;
    GClassicVcrDatabase db(vcrtype_Host);
    db.addEntry(r);
    db.addEntry(source->getEntry(1)->getRecord());
    showSelector(gallery, db, 0);
}
