// Gallery: every field editor of the simulator's ships, opened over the unit list as its key does.
#include "client/sim/simeditors.h"

#include <functional>

#include "tests/client/sim/sim_helpers.h"
#include "tests/gallery/gallery.h"
#include "ui/root.h"

namespace {

// Opens the editor on the current ship of a small setup shown in the unit list frame, captures
// it, and leaves it with the keys given (Esc by default).
void showEditor(gallery::GalleryContext& gallery, const std::function<void(GSimShip&)>& prepare,
                const std::function<void(GSimShip&)>& editor, std::initializer_list<int> before = {},
                std::initializer_list<int> after = {27})
{
    // Declared first, so it is destroyed last, after the frame and the script.
    simtest::SimGame game;
    GSimState& state = sim_state();
    // Position 0 becomes the bystander, position 1 the ship being edited.
    state.addShip();
    state.addShip();
    GSimShip& other = state.getShip(0);
    other.setName("Albatross");
    // The id that the sim-edit-id-clash screen types for the second ship to provoke the message.
    other.setId(12);
    other.setHullType(3);
    other.setOwner(3);
    GSimShip& ship = state.getShip(1);
    ship.setName("Stinger");
    ship.setId(31);
    ship.setOwner(4);
    // Runs after the common values are set and before the listeners are told, so a screen can
    // override any of them and the list still shows the result.
    prepare(ship);
    state.notifyListeners();

    simtest::SimFrame frame(state);
    // Puts the list on the edited ship, so the background agrees with the dialog.
    frame.list.setCurrent(1, +1);
    frame.show(gallery.env().root());
    uitest::UiScript script(gallery.env());
    // These calls only queue steps; they are played once script.run() has started the editor. Keys
    // in before lead to the state to be captured, keys in after have to close everything that is
    // then open.
    for (int key : before) {
        script.key(key);
    }
    script.check([&](UIWidget*) { gallery.capture(); });
    for (int key : after) {
        script.key(key);
    }
    script.run([&] { editor(ship); });
    frame.hide(gallery.env().root());
}

// Changes nothing: no hull type is set, so the ship stays as addShip() made it.
void custom(GSimShip&) {}

void torpedoBoat(GSimShip& s)
{
    s.setHullType(4);
}

void carrier(GSimShip& s)
{
    s.setHullType(3);
}

}  // namespace

GALLERY_SCREEN("sim-edit-name")
{
    showEditor(gallery, custom, editShipName);
}

GALLERY_SCREEN("sim-edit-id")
{
    showEditor(gallery, custom, editShipId);
}

GALLERY_SCREEN("sim-edit-id-clash")
{
    // "12" belongs to the other ship: the message, then the dialog again.
    showEditor(gallery, custom, editShipId, {'1', '2', 13}, {13, 27});
}

GALLERY_SCREEN("sim-edit-damage")
{
    showEditor(gallery, torpedoBoat, editShipDamage);
}

GALLERY_SCREEN("sim-edit-shield")
{
    showEditor(gallery, torpedoBoat, editShipShield);
}

GALLERY_SCREEN("sim-edit-mass")
{
    showEditor(gallery, custom, editShipMass);
}

GALLERY_SCREEN("sim-edit-crew")
{
    showEditor(gallery, torpedoBoat, editShipCrew);
}

GALLERY_SCREEN("sim-edit-hull")
{
    // The editor takes a second argument, so it needs a lambda to fit the one-argument function
    // showEditor expects.
    showEditor(gallery, torpedoBoat, [](GSimShip& s) { editShipHullType(s, false); });
}

GALLERY_SCREEN("sim-edit-owner")
{
    showEditor(gallery, torpedoBoat, [](GSimShip& s) { editUnitOwner(s); });
}

GALLERY_SCREEN("sim-edit-engine")
{
    showEditor(gallery, torpedoBoat, editShipEngine);
}

GALLERY_SCREEN("sim-edit-level")
{
    config.NumExperienceLevels = 4;
    showEditor(
        gallery,
        [](GSimShip& s) {
            // Prepare runs once showEditor has built its SimGame, so the four levels are set right
            // before level 2 is given to the ship.
            config.NumExperienceLevels = 4;
            s.setExperienceLevel(2);
        },
        editShipLevel);
}

GALLERY_SCREEN("sim-edit-aggressiveness")
{
    showEditor(gallery, torpedoBoat, editShipAggressiveness);
}

GALLERY_SCREEN("sim-edit-fcode")
{
    showEditor(
        gallery,
        [](GSimShip& s) {
            torpedoBoat(s);
            // Matches the "mkt" entry added below, so the editor opens on a code that is in the
            // list.
            s.setFriendlyCode("mkt");
            // The global list is filled here, after SimGame is built and before the editor opens.
            // NAL is the one entry flagged for planets only.
            fcode_list.add(GFCode("ATT", "Attack %1", GFCode::fc_Ship | GFCode::fc_CapitalShip));
            fcode_list.add(GFCode("HYP", "Hyperjump", GFCode::fc_Ship));
            fcode_list.add(GFCode("NAL", "No attack (planets)", GFCode::fc_Planet));
            fcode_list.add(GFCode("mkt", "Make torpedoes", GFCode::fc_Ship));
            fcode_list.add(GFCode("NTP", "No torpedoes against %-2 ships", GFCode::fc_Ship));
        },
        editShipFriendlyCode);
}

GALLERY_SCREEN("sim-edit-primary")
{
    showEditor(gallery, torpedoBoat, editPrimaryWeapon);
}

GALLERY_SCREEN("sim-edit-secondary-custom")
{
    showEditor(
        gallery,
        [](GSimShip& s) {
            // With no hull type chosen, bays and ammunition are set directly on the ship.
            s.setNumBays(8);
            s.setAmmo(60);
        },
        editSecondaryWeapon);
}

GALLERY_SCREEN("sim-edit-secondary-torpedoes")
{
    showEditor(gallery, torpedoBoat, editSecondaryWeapon);
}

GALLERY_SCREEN("sim-edit-fighters")
{
    // The same editor as in the two screens above; only the hull type, 3 instead of 4, makes the
    // difference from the torpedo screen.
    showEditor(gallery, carrier, editSecondaryWeapon);
}
