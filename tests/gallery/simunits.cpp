// Gallery: the simulator's unit list with the three ship tiles (in a test frame laid out like the
// simulator screen), and the planet and starbase tiles.
#include "client/sim/simplanetbasetile.h"
#include "client/sim/simplanetplanettile.h"
#include "tests/client/sim/sim_helpers.h"
#include "tests/gallery/gallery.h"
#include "ui/root.h"

namespace {

// A setup a user might have made: a carrier, a torpedo boat, a cloaked scout and a disabled
// custom ship.
void fillSetup()
{
    GSimState& state = sim_state();
    // All four ships are added first, so positions 0 to 3 below are valid.
    for (int i = 0; i < 4; ++i) {
        state.addShip();
    }
    GSimShip& carrier = state.getShip(0);
    carrier.setHullType(3);
    carrier.setName("Albatross");
    carrier.setId(12);
    carrier.setOwner(3);
    carrier.setFriendlyCode("ATT");
    carrier.setDamage(15);
    carrier.setShield(85);
    carrier.setAggressiveness(GSimShip::agg_Kill);

    GSimShip& boat = state.getShip(1);
    boat.setHullType(4);
    boat.setName("Stinger");
    boat.setId(31);
    boat.setOwner(4);
    boat.setAggressiveness(3);

    GSimShip& scout = state.getShip(2);
    scout.setHullType(1);
    scout.setName("Shadow");
    scout.setId(32);
    scout.setOwner(5);
    scout.setAggressiveness(3);
    scout.setFlags(GSimObject::fl_Cloaked);

    // No hull type is set for this ship, so its beams, mass and crew are given one by one.
    GSimShip& custom = state.getShip(3);
    custom.setName("Prototype");
    custom.setId(99);
    custom.setOwner(2);
    custom.setNumBeams(6);
    custom.setBeamType(7);
    custom.setMass(450);
    custom.setCrew(300);
    custom.setFlags(GSimObject::fl_Disabled);
    // One notification after all the changes is enough for the listeners to catch up.
    state.notifyListeners();
}

}  // namespace

GALLERY_SCREEN("sim-unit-list")
{
    simtest::SimGame game;
    sim_options().setAlgorithm(GSimOptions::alg_Dravo4);
    // Set before the ships are filled in and before the frame is built, so that level 2 below
    // falls within the number of levels.
    config.NumExperienceLevels = 4;
    fillSetup();
    sim_state().getShip(0).setExperienceLevel(2);
    // The level was changed after fillSetup() had sent its own notification, so another one is
    // needed.
    sim_state().notifyListeners();
    simtest::SimFrame frame(sim_state());
    frame.show(gallery.env().root());
    gallery.capture();
    // The cloaked scout, then the disabled custom ship, as current line.
    frame.list.setCurrent(2, +1);
    // Saved as sim-unit-list-2.png; the next capture, with position 3 current, gets the suffix -3.
    gallery.capture();
    frame.list.setCurrent(3, +1);
    gallery.capture();
    frame.hide(gallery.env().root());
}

GALLERY_SCREEN("sim-unit-list-empty")
{
    simtest::SimGame game;
    // No ship is added before this, so the frame has an empty setup to show.
    simtest::SimFrame frame(sim_state());
    frame.show(gallery.env().root());
    gallery.capture();
    frame.hide(gallery.env().root());
}

GALLERY_SCREEN("sim-planet-tiles")
{
    simtest::SimGame game;
    simtest::FakeGame fake;
    // Refers to fake, which is declared before it and therefore outlives it.
    simtest::AttachedGame attached(fake);
    // These planets are local and separate from the one in sim_state(); the tiles work on them
    // directly.
    GSimPlanet planets[2];
    planets[0].setId(233);
    planets[0].setOwner(6);
    planets[0].setFriendlyCode("NUK");
    planets[0].setDefense(120);
    planets[0].setBeamTech(7);
    planets[0].setBaseFighters(40);
    planets[0].setBaseDefense(150);
    planets[0].setTorpedoTech(5);
    // Thirty torpedoes of type 5, the same number as the torpedo tech set above, and twelve of
    // type 1 below.
    planets[0].setNumBaseTorpedoes(5, 30);
    planets[0].setNumBaseTorpedoes(1, 12);
    // Only id, owner and defense are set, so the base tile is also shown for a planet that was
    // given no base values.
    planets[1].setId(17);
    planets[1].setOwner(1);
    planets[1].setDefense(15);
    // Each planet gets a window of its own, which gives two pictures.
    for (GSimPlanet& planet : planets) {
        UIWindow window("Edit Planet", 0, 2, 5);
        window.setLayout(&UIVBoxLayout::instance5);
        WSimPlanetPlanetTile planetTile(planet);
        WSimPlanetBaseTile baseTile(planet);
        UIGroup buttons(&UIHBoxLayout::instance5, 0);
        UIButton ok(cmd_Ok, "OK", 13, bm_Stop);
        UIButton cancel(cmd_Cancel, "Cancel", 27, bm_Stop);
        UIButton none(cmd_NoPlanet, "Del - No Planet", 127, bm_Stop);
        UISpacer spacer;
        buttons.add(&ok);
        buttons.add(&cancel);
        buttons.add(&none);
        buttons.add(&spacer);
        window.add(&planetTile);
        window.add(&baseTile);
        window.add(&buttons);
        window.pack();
        gallery.env().root().centerWindow(&window);
        UIGroup keys;
        ObjectHolder holder;
        // The group is laid over the whole window, so its extent can only be copied after packing
        // and centring. It is added to the window after pack(), which keeps it out of that layout
        // pass.
        keys.setExtent(window.getExtent(), true);
        planetTile.addKeyButtons(keys, holder);
        baseTile.addKeyButtons(keys, holder);
        window.add(&keys);
        // Removes the window again before the end of the iteration destroys it and its tiles.
        gallery.show(window);
    }
}
