// Gallery: the flat and the isometric Zorq view of the sample game's fleet battle at a fixed tick,
// with a marked ship, its information card and the time overlay, in a bare 640 x 480 area.
#include <filesystem>
#include <memory>

#include "arch/posix/filestream.h"
#include "game/gamedirectory.h"
#include "game/hostconfig.h"
#include "game/racename.h"
#include "game/shiplist.h"
#include "gfx/draw.h"
#include "gfx/palette.h"
#include "tests/gallery/gallery.h"
#include "tests/support/uienvironment.h"
#include "ui/group.h"
#include "ui/gui.h"
#include "ui/root.h"
#include "util/gamedir.h"
#include "zorq/view/zorqdistancedisplay.h"
#include "zorq/view/zorqflatvisualizer.h"
#include "zorq/view/zorqisovisualizer.h"
#include "zorq/view/zorqshipdisplay.h"
#include "zorq/view/zorqshownships.h"
#include "zorq/view/zorqtimedisplay.h"
#include "zorq/zorqvcrdb.h"

#ifndef VELMOR_BUILD_DIR
#define VELMOR_BUILD_DIR "."
#endif

namespace {

// The tick shown: fighters and torpedoes in flight, beams and explosions around the ships.
const int32_t SHOWN_TICK = 80;
// The marked ship: the first torpedo boat.
const int MARKED_SHIP = 2;

// The view area with the scene on it, as the play screen's battle view draws it.
class ViewGroup : public UIGroup {
   public:
    void setView(ZorqFancyVisualizer* vis) { m_vis = vis; }
    void drawBackground(GfxCanvas& can, SDL_Surface* updateSurface) override
    {
        drawSolidBar(can, getExtent(), standard_colors[0]);
        if (m_vis != nullptr) {
            m_vis->getSprites().redrawAll(can);
        }
        updateScreenRect(updateSurface, getExtent());
    }

   private:
    ZorqFancyVisualizer* m_vis = nullptr;
};

// One card is shown: no distance.
class OneCard : public ZorqShownShips {
   public:
    bool getShownShips(int&, int&) override { return false; }
};

// The sample game when the build has made it, else the fixture recording of the golden tests.
struct SampleBattle {
    std::unique_ptr<GZorqVcrDatabase> db;
    ZorqVcrEntry* entry = nullptr;
};

SampleBattle loadSampleBattle()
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
        // The fixture game has no race names: the cards then show no adjectives.
    }
    SampleBattle s;
    Ptr<Stream> in = openFileStreamChecked(simple_string(file.c_str()), open_Read);
    s.db = std::make_unique<GZorqVcrDatabase>(*in);
    s.entry = &s.db->getEntry(0);
    return s;
}

// Marks the ship, adds the overlays the play screen adds and captures the view.
void showView(gallery::GalleryContext& gallery, ViewGroup& group, ZorqFancyVisualizer& vis,
              ZorqVcrEntry& entry, ZorqShownShips& shown)
{
    const GfxRect area = vis.getArea();
    vis.setShipMarked(MARKED_SHIP, true);
    GfxSpriteManager3D& sprites = vis.getSprites();
    sprites.add(Ptr<GfxSprite3D>(new ZorqTimeDisplay(area, entry, entry.header.duration)));
    sprites.add(Ptr<GfxSprite3D>(new ZorqDistanceDisplay(area, entry.battle, shown)));
    // The card on the half of the view where the ship is, as the play screen places it.
    const int width = std::min(280, (area.w - 2) / 2);
    const int centre = area.x + area.w / 2;
    Ptr<GfxSprite3D> ship = vis.getShipSprite(MARKED_SHIP);
    const bool right = ship.ptr() != nullptr && ship->getRect().x >= centre;
    const int left = right ? centre + 1 : centre - width - 1;
    const int bottom = area.y + area.h - 9 - ui_font_heights[2];
    sprites.add(
        Ptr<GfxSprite3D>(new ZorqShipDisplay(GfxPoint(left, bottom), entry.battle, MARKED_SHIP, width)));
    sprites.tick();
    sprites.settle();
    group.setView(&vis);
    group.requestRedraw();
    gallery.show(group);
    group.setView(nullptr);
}

void clearGame()
{
    setDefaultConfig();
    race_names = GRaceNameList();
    game_directory = Ptr<Directory>();
    game_file_directory = Ptr<Directory>();
}

}  // namespace

GALLERY_SCREEN("zorq-flat-view")
{
    SampleBattle s = loadSampleBattle();
    ViewGroup group;
    group.setExtent(GfxRect(0, 0, 640, 480));
    OneCard shown;
    {
        ZorqFlatVisualizer vis(s.entry->battle, group.getExtent());
        vis.reset(true);
        vis.seek(SHOWN_TICK);
        showView(gallery, group, vis, *s.entry, shown);
    }
    clearGame();
}

GALLERY_SCREEN("zorq-iso-view")
{
    SampleBattle s = loadSampleBattle();
    ViewGroup group;
    group.setExtent(GfxRect(0, 0, 640, 480));
    OneCard shown;
    {
        ZorqIsoVisualizer vis(s.entry->battle, group.getExtent());
        vis.reset(true);
        vis.seek(SHOWN_TICK);
        showView(gallery, group, vis, *s.entry, shown);
    }
    clearGame();
}
