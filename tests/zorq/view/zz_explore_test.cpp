/*
 * Plays two prepared battles through the flat view and prints when ships die, how the second
 * stands after a seek to 1000, and where the play screen puts its widget and ships; it prints
 * these values and asserts none.
 */
#include "tests/zorq/view/zorqplay_helpers.h"
#include "zorq/view/zorqplayscreen.h"
#include "zorq/view/zorqisovisualizer.h"
using namespace zorqplaytest;
TEST(Explore, Crossfire)
{
    uitest::UiEnvironment env;
    zorqviewtest::ViewGame game;
    auto e = crossfire();
    ZorqFlatVisualizer vis(e->battle, GfxRect(0,0,516,480));
    vis.reset(true);
    // -1 marks a ship not yet seen dead, and is what gets printed for a survivor.
    std::vector<int> deaths(4, -1);
    while (!e->battle.is_terminated) {
        // Going forward by one each time lets the loop below note the time of each death; one seek
        // to the end would show only who died.
        vis.seek(e->battle.time + 1);
        for (int i = 0; i < 4; ++i) if (deaths[i] < 0 && !e->battle.ships[i]->status.alive) deaths[i] = e->battle.time;
    }
    printf("end %d deaths %d %d %d %d\n", e->battle.time, deaths[0], deaths[1], deaths[2], deaths[3]);
    auto s = standoff();
    ZorqFlatVisualizer v2(s->battle, GfxRect(0,0,516,480));
    v2.reset(true);
    v2.seek(1000);
    printf("standoff %d term %d enemy %p\n", s->battle.time, s->battle.is_terminated, (void*)s->battle.fleets[0]->status.enemy);
    {
    ViewModeGuard g;
    ZorqPlayScreen screen(*e);
    env.root().add(&screen);
    const GfxRect& r = screen.getPlayWidget().getExtent();
    printf("play %d %d %d %d\n", r.x, r.y, r.w, r.h);
    for (int i = 0; i < 4; ++i) { auto sp = screen.getPlayWidget().getVisualizer().getShipSprite(i); if (sp.ptr()) printf("ship %d at %d %d %d %d\n", i, sp->getRect().x, sp->getRect().y, sp->getRect().w, sp->getRect().h); }
    // The root was given the address of a local, so the screen is taken out before the block
    // destroys it.
    env.root().remove(&screen);
    }
}
