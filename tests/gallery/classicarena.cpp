// Gallery: the classic arena and its status widgets during a fixture battle (a carrier against a
// torpedo boat), in a plain group.
#include <cstdlib>
#include <filesystem>

#include "arch/posix/filestream.h"
#include "client/vcr/vcrspritevisualizer.h"
#include "client/vcr/vcrweaponsprite.h"
#include "game/gamedirectory.h"
#include "game/hostconfig.h"
#include "game/shiplist.h"
#include "game/vcrdb.h"
#include "gfx/draw.h"
#include "gfx/palette.h"
#include "tests/gallery/gallery.h"
#include "tests/support/uienvironment.h"
#include "ui/group.h"
#include "ui/gui.h"
#include "ui/root.h"
#include "util/gamedir.h"

namespace {

// A black screen with the arena on top.
class ArenaGroup : public UIGroup {
   public:
    // The group does not own the visualizer. Pass null before the visualizer is destroyed, or the
    // next redraw would use a dead object.
    void setArena(VcrSpriteVisualizer* vis) { m_vis = vis; }
    void drawBackground(GfxCanvas& can, SDL_Surface* updateSurface) override
    {
        // The black bar comes first to wipe the previous frame, then the sprites go over it, and
        // the screen is updated last.
        drawSolidBar(can, getExtent(), standard_colors[0]);
        if (m_vis != nullptr) {
            m_vis->getSpriteManager().redrawAll(can);
        }
        updateScreenRect(updateSurface, getExtent());
    }

   private:
    VcrSpriteVisualizer* m_vis = nullptr;
};

// Found from the place of this source file: tests/gallery/../tools/fixtures becomes
// tests/tools/fixtures.
std::string fixtures()
{
    return (std::filesystem::path(__FILE__).parent_path() / "../tools/fixtures").lexically_normal().string();
}

}  // namespace

GALLERY_SCREEN("classic-arena")
{
    const simple_string game = simple_string(fixtures().c_str()) + "/game";
    setGameDirectory(game, game);
    loadHostConfiguration();
    loadShipList();
    Ptr<Stream> file = openFileStreamChecked(simple_string(fixtures().c_str()) + "/vcr1.dat", open_Read);
    GClassicVcrDatabase db(*file);
    Ptr<VcrPlayer> player = createVcrPlayer(db);
    const TVcrRecord record = db.getEntry(1)->getRecord();
    // A fixed seed, so that random draws repeat and the picture is the same each time.
    std::srand(7);

    ArenaGroup window;
    window.setExtent(GfxRect(0, 0, 640, 480));
    gallery.env().root().add(&window);
    {
        // The visualizer lives only in this inner block, so it ends before the window is taken off
        // the root.
        Ptr<VcrSpriteVisualizer> vis = new VcrSpriteVisualizer(record, &window, *player);
        window.setArena(vis.ptr());
        // Attached before initBattle, so the visualizer is there from the start of the battle.
        player->setVisualizer(vis);
        player->initBattle(record);
        GfxSpriteManager3D& m = vis->getSpriteManager();
        // Play to tick 70, then on to the next frame with a torpedo and a beam shot in flight.
        for (int frames = 0; frames < 5000; ++frames) {
            // The battle moves on only when no effect is running; otherwise the turn just animates
            // the sprites. The limit of 5000 turns ends the loop even if the wanted moment never
            // comes.
            if (active_fx_sprites == 0) {
                if (!player->playCycle()) {
                    break;
                }
                vis->moveUnits();
            }
            m.tick();
            m.settle();
            // All three conditions must hold in the same frame: both shots in flight at tick 69,
            // or only one of them at tick 75, lets the loop go on.
            if (getTime() >= 70 && m.hasZRange(1, 2) && m.hasZRange(2, 3)) {
                break;
            }
        }
        vis->moveUnits();
        window.requestRedraw();
        gallery.show(window);
        // The player shares ownership of the visualizer and the window has a plain pointer to it.
        // Both let go here, so it can be destroyed at the end of the block.
        player->setVisualizer(Ptr<VcrVisualizer>());
        window.setArena(nullptr);
    }
    gallery.env().root().remove(&window);
    game_directory = Ptr<Directory>();
    game_file_directory = Ptr<Directory>();
}
