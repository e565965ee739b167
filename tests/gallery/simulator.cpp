// Gallery: the simulator screen with two ships and a planet, and every window and dialog opened
// from it: the options, the planet editor with its population and torpedo dialogs, the results,
// the classic sample chooser, the file chooser and the messages.
#include <functional>

#include "client/sim/simglobals.h"
#include "client/sim/simscreen.h"
#include "game/simnullif.h"
#include "game/simoptions.h"
#include "game/simplanet.h"
#include "game/simship.h"
#include "game/simstate.h"
#include "tests/client/sim/sim_helpers.h"
#include "tests/gallery/gallery.h"
#include "ui/event.h"
#include "zorq/zorqsim.h"

namespace {

void makeShip(GSimShip& ship, int id, int hull, int owner, const char* name)
{
    ship.setHullType(hull);
    ship.setId(id);
    ship.setName(name);
    ship.setOwner(owner);
    ship.setAggressiveness(GSimShip::agg_Kill);
}

// Two ships and a planet with a starbase, as a user would have set them up.
void buildSetup()
{
    GSimState& s = sim_state();
    makeShip(s.getShip(s.addShip()), 12, 4, 4, "Night Heron");
    makeShip(s.getShip(s.addShip()), 31, 3, 3, "Sky Anvil");
    s.getShip(1).setDamage(20);
    s.getShip(1).setShield(80);
    s.addPlanet();
    GSimPlanet& p = s.getPlanet();
    p.setId(42);
    p.setOwner(1);
    p.setDefense(120);
    p.setBeamTech(4);
    p.setTorpedoTech(5);
    p.setBaseDefense(150);
    p.setBaseFighters(20);
    p.setNumBaseTorpedoes(5, 30);
    p.setNumBaseTorpedoes(2, 12);
    p.setFriendlyCode("ATT");
    s.notifyListeners();
    sim_options().setAlgorithm(GSimOptions::alg_Host);
}

// The simulator screen on the setup; `steps` leads to what is to be captured (the screen is on
// top when they start), after them everything is closed with Escape.
void onSimulator(gallery::GalleryContext& gallery, const std::function<void(uitest::UiScript&)>& steps,
                 int escapes)
{
    simtest::SimGame game;
    installZorqSimulation();
    buildSetup();
    GSimulatorNullInterface null;
    uitest::UiScript script(gallery.env());
    steps(script);
    script.check([&](UIWidget*) { gallery.capture(); });
    for (int i = 0; i < escapes; ++i) {
        script.key(27);
    }
    script.run([&] { runSimulator(null); });
}

}  // namespace

GALLERY_SCREEN("battle-simulator")
{
    onSimulator(
        gallery, [](uitest::UiScript& s) { s.key(SDLK_DOWN); }, 1);
}

GALLERY_SCREEN("simulator-options")
{
    onSimulator(
        gallery, [](uitest::UiScript& s) { s.key(km_Ctrl + 'o').key('s').key('e').text("20").key(13); }, 2);
}

GALLERY_SCREEN("simulator-options-bonus")
{
    onSimulator(
        gallery, [](uitest::UiScript& s) { s.key(km_Ctrl + 'o').key('e'); }, 3);
}

GALLERY_SCREEN("edit-planet")
{
    onSimulator(
        gallery, [](uitest::UiScript& s) { s.key('p'); }, 2);
}

GALLERY_SCREEN("edit-planet-no-base")
{
    onSimulator(
        gallery, [](uitest::UiScript& s) { s.key('p').key('b').key(SDLK_HOME).key(13); }, 2);
}

GALLERY_SCREEN("edit-population")
{
    onSimulator(
        gallery, [](uitest::UiScript& s) { s.key('p').key('p').text("2550"); }, 3);
}

GALLERY_SCREEN("starbase-torpedoes")
{
    onSimulator(
        gallery, [](uitest::UiScript& s) { s.key('p').key('w'); }, 3);
}

GALLERY_SCREEN("simulation-results")
{
    onSimulator(
        gallery, [](uitest::UiScript& s) { s.key(13).key('s').idle(60).key('x'); }, 2);
}

GALLERY_SCREEN("simulation-sample")
{
    onSimulator(
        gallery, [](uitest::UiScript& s) { s.key(13).key(' ').key(13).idle(40); }, 3);
}

GALLERY_SCREEN("load-simulation")
{
    // A setup saved before, to choose from.
    onSimulator(
        gallery,
        [](uitest::UiScript& s) {
            s.key(km_Ctrl + 's').text("fleet-at-42").key(13).key(km_Ctrl + 'r').key(9).key(SDLK_DOWN);
        },
        2);
}

GALLERY_SCREEN("simulator-no-fights")
{
    onSimulator(
        gallery,
        [](uitest::UiScript& s) {
            s.check([](UIWidget*) {
                GSimState& st = sim_state();
                st.getShip(1).setOwner(4);
                st.getPlanet().setOwner(4);
                st.notifyListeners();
            });
            s.key(13);
        },
        2);
}

GALLERY_SCREEN("simulator-save-failed")
{
    onSimulator(
        gallery,
        [](uitest::UiScript& s) {
            s.key(km_Ctrl + 's').check([](UIWidget*) {}).text("no/such/folder/setup").key(13);
        },
        2);
}
