// The field editors, one table of cases: a start ship, the editor's key, what the user types, and
// the fields afterwards.
#include "client/sim/simeditors.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "client/sim/fcodelistbox.h"
#include "client/sim/fcodewindow.h"
#include "tests/client/sim/sim_helpers.h"
#include "tests/support/uiharness.h"
#include "ui/decimalselector.h"
#include "ui/event.h"
#include "ui/window.h"

namespace {

// The fixture with hulls that list more than setups take, and one without crew or cargo:
// 6 "Hull 6" 25 beams and 30 launchers, 7 "Hull 7" 60 bays, 8 "Hull 8" crew 0, cargo 0, 2
// launchers.
testsupport::ShipListFixture editorFixture()
{
    testsupport::ShipListFixture f = simtest::makeFixture();
    // Hull numbers start at 1 and the vector at 0, so hulls[5] is hull 6. The 25 beams and 30
    // launchers lie above the 20 the editors allow, and the 60 bays below above their 50.
    f.hulls[5].beams = 25;
    f.hulls[5].launchers = 30;
    f.hulls[6].bays = 60;
    f.hulls[7].crew = 0;
    f.hulls[7].cargo = 0;
    f.hulls[7].launchers = 2;
    return f;
}

std::string titleOf(UIWidget* top)
{
    // A null widget also ends up as "(no window)", because dynamic_cast passes null through. A
    // script step that finds no dialog thus fails a comparison instead of crashing.
    auto* w = dynamic_cast<UIWindow*>(top);
    return w != nullptr ? w->getTitle().c_str() : "(no window)";
}

// The value the focused decimal selector of the topmost window shows.
int focusedValue(UIWidget* top)
{
    UIWidget* focused = top != nullptr ? top->getFocusedWidget() : nullptr;
    auto* selector = dynamic_cast<UIDecimalSelector*>(focused);
    // The odd number marks "no selector has the focus". No case uses it as a start value, so the
    // comparison fails visibly.
    return selector != nullptr ? selector->getValue() : -12345;
}

using Script = std::function<void(uitest::UiScript&)>;

// Expects the dialog's title, then runs the steps.
Script in(const char* title, Script steps)
{
    // Nothing happens until the returned function is given a script, and even then the steps are
    // only queued. Wrappers nest from outside in: in("Set Id", startingAt(7, typed("42"))) queues
    // the title check, the value check, the text and Enter. The title is kept as a bare pointer,
    // so pass a string literal.
    return [title, steps](uitest::UiScript& s) {
        s.check([title](UIWidget* top) { EXPECT_EQ(titleOf(top), title); });
        steps(s);
    };
}

// Expects the focused selector to start at the value, then runs the steps.
Script startingAt(int value, Script steps)
{
    // The check is queued ahead of the steps, so it sees the value the dialog opened with, before
    // a key has changed it.
    return [value, steps](uitest::UiScript& s) {
        s.check([value](UIWidget* top) { EXPECT_EQ(focusedValue(top), value) << "start value"; });
        steps(s);
    };
}

Script keys(std::initializer_list<int> codes)
{
    // The codes are copied into a vector because the array behind an initializer_list is gone by
    // the time the script is built.
    std::vector<int> v(codes);
    return [v](uitest::UiScript& s) {
        for (int k : v) {
            s.key(k);
        }
    };
}

// The last key closes the dialog: 13 (Enter) accepts by default, and the Cancel cases pass 27
// (Esc).
Script typed(const std::string& text, int last = 13)
{
    return [text, last](uitest::UiScript& s) { s.text(text).key(last); };
}

// For editors that must return without opening a dialog, and so need no input.
Script nothing()
{
    return [](uitest::UiScript&) {};
}

// Ship fields as one text, for comparing and printing.
std::string fields(const GSimShip& s)
{
    char buffer[400];
    // The casts give the variadic call the int that %d requires, whatever types the getters
    // return. Output longer than the buffer would be cut off, not written past its end.
    std::snprintf(buffer, sizeof buffer,
                  "name=%s id=%d hull=%d owner=%d fc=%s damage=%d shield=%d crew=%d mass=%d beams=%dx%d "
                  "launchers=%dx%d bays=%d ammo=%d engine=%d level=%d agg=%d flags=%d",
                  s.getName().c_str(), int(s.getId()), int(s.getHullType()), int(s.getOwner()),
                  s.getFriendlyCode().c_str(), int(s.getDamage()), int(s.getShield()), int(s.getCrew()),
                  int(s.getMass()), int(s.getNumBeams()), int(s.getBeamType()), int(s.getNumLaunchers()),
                  int(s.getTorpedoType()), int(s.getNumBays()), int(s.getAmmo()), int(s.getEngineType()),
                  int(s.getExperienceLevel()), int(s.getAggressiveness()), int(s.getFlags()));
    return buffer;
}

// One row of the table. runCase() applies start to a ship, queues the script, runs the editor
// while the script feeds it, and hands the ship to expect.
struct EditorCase {
    const char* what;
    std::function<void(GSimShip&)> start;
    std::function<void(GSimShip&)> editor;
    Script script;
    std::function<void(const GSimShip&)> expect;
};

// Fields not set here keep the values of a new ship, and cases depend on them: hull type 0, mass
// 100, crew 10, damage 0 and shield 100. The id 7 must differ from the 5 of the other ship in
// runCase().
void custom(GSimShip& s)
{
    s.setName("Old");
    s.setId(7);
    s.setOwner(5);
    s.setFriendlyCode("abc");
}

// The order lets the extra changes win over the hull's values: withHull(4, ...) with
// setNumBeams(5) leaves five beams on a hull that has two. Applied earlier, they would be
// overwritten by applyHullType().
std::function<void(GSimShip&)> withHull(int hull, std::function<void(GSimShip&)> more = nullptr)
{
    return [hull, more](GSimShip& s) {
        custom(s);
        applyHullType(s, hull);
        // The default argument makes an empty std::function, and calling that would throw.
        if (more) {
            more(s);
        }
    };
}

// Unlike withHull(), this has no default and calls the function unchecked, so it must not be
// empty.
std::function<void(GSimShip&)> customWith(std::function<void(GSimShip&)> more)
{
    return [more](GSimShip& s) {
        custom(s);
        more(s);
    };
}

void runCase(const EditorCase& c)
{
    SCOPED_TRACE(c.what);
    // Environment and game are new for each case, so changed options, ships or configuration do
    // not reach the next row.
    uitest::UiEnvironment env;
    simtest::SimGame game(editorFixture());
    // Another ship of the setup, for the id clash.
    sim_state().addShip();
    // Both ships exist before a reference to either is taken, so neither reference has to survive
    // a later addShip().
    sim_state().addShip();
    GSimShip& other = sim_state().getShip(0);
    other.setId(5);
    GSimShip& ship = sim_state().getShip(1);
    c.start(ship);
    uitest::UiScript script(env);
    // The input is queued first because the editor runs its dialogs to the end before it returns,
    // leaving no chance to send keys in between.
    c.script(script);
    script.run([&] { c.editor(ship); });
    c.expect(ship);
    // A child left on the root would be a dialog that the editor did not take down.
    EXPECT_EQ(env.root().getFirstChild(), nullptr) << "every dialog is gone";
    // The id clash must be settled on the edited ship alone.
    EXPECT_EQ(other.getId(), 5);
}

TEST(SimEditors, Table)
{
    // In the id rows, typing "1000" ends at 100, since the fourth digit would pass 999 and is
    // dropped. In the hull rows each 'h' moves on to another hull: the fourth press lands on 12,
    // the fifth on 6 and the sixth on 7, so the chooser is not in order of hull number.
    const EditorCase cases[] = {
        // Name.
        {"name OK", custom, editShipName, in("Set Ship Name", typed("Kestrel II")),
         [](const GSimShip& s) { EXPECT_STREQ(s.getName().c_str(), "Kestrel II"); }},
        {"name Cancel", custom, editShipName, typed("New", 27),
         [](const GSimShip& s) { EXPECT_STREQ(s.getName().c_str(), "Old"); }},
        {"name keeps 20 characters", custom, editShipName, typed("ABCDEFGHIJKLMNOPQRSTUVWXYZ"),
         [](const GSimShip& s) { EXPECT_STREQ(s.getName().c_str(), "ABCDEFGHIJKLMNOPQRST"); }},

        // Id.
        {"id OK", custom, editShipId, in("Set Id", startingAt(7, typed("42"))),
         [](const GSimShip& s) { EXPECT_EQ(s.getId(), 42); }},
        {"id above 999 refused while typing", custom, editShipId, typed("1000"),
         [](const GSimShip& s) { EXPECT_EQ(s.getId(), 100); }},
        {"id Cancel", custom, editShipId, typed("42", 27), [](const GSimShip& s) { EXPECT_EQ(s.getId(), 7); }},
        {"id clash comes back with the refused value", custom, editShipId,
         [](uitest::UiScript& s) {
             // 5 belongs to the other ship, so Enter brings up a message box instead of ending the
             // editor.
             s.text("5").key(13);
             s.check([](UIWidget* top) { EXPECT_EQ(titleOf(top), "Battle Simulator"); }).key(13);
             // After the message the id dialog opens again with the refused 5, not with the ship's
             // 7, and 6 is then accepted.
             in("Set Id", startingAt(5, typed("6")))(s);
         },
         [](const GSimShip& s) { EXPECT_EQ(s.getId(), 6); }},
        {"id clash then Cancel", custom, editShipId,
         [](uitest::UiScript& s) { s.text("5").key(13).key(13).key(27); },
         [](const GSimShip& s) { EXPECT_EQ(s.getId(), 7); }},
        {"own id is no clash", custom, editShipId, typed("7"), [](const GSimShip& s) { EXPECT_EQ(s.getId(), 7); }},

        // Damage and shield.
        {"damage lowers the shield", custom, editShipDamage, in("Set Damage", startingAt(0, typed("50"))),
         [](const GSimShip& s) {
             EXPECT_EQ(s.getDamage(), 50);
             EXPECT_EQ(s.getShield(), 50) << "99 - 50 + 1";
         }},
        {"small damage keeps the shield", customWith([](GSimShip& s) { s.setShield(40); }), editShipDamage,
         typed("30"),
         [](const GSimShip& s) {
             // Damage 30 allows a shield of up to 70, so 40 stands. The limit lowers a shield but
             // does not raise one.
             EXPECT_EQ(s.getDamage(), 30);
             EXPECT_EQ(s.getShield(), 40);
         }},
        {"damage maximum 99", custom, editShipDamage, keys({km_Alt + SDLK_RIGHT, 13}),
         [](const GSimShip& s) {
             // Alt-Right jumps to the selector's maximum. At 99 damage the limit is 99 - 99 + 1 =
             // 1.
             EXPECT_EQ(s.getDamage(), 99);
             EXPECT_EQ(s.getShield(), 1);
         }},
        {"damage Cancel", custom, editShipDamage, typed("50", 27),
         [](const GSimShip& s) {
             EXPECT_EQ(s.getDamage(), 0);
             // The shield is cut only when the damage is accepted, so Esc leaves it at 100.
             EXPECT_EQ(s.getShield(), 100);
         }},
        {"shield maximum follows the damage", customWith([](GSimShip& s) { s.setDamage(60); }), editShipShield,
         in("Set Shield Level", keys({km_Alt + SDLK_RIGHT, 13})),
         [](const GSimShip& s) { EXPECT_EQ(s.getShield(), 40); }},
        {"shield start clamped", customWith([](GSimShip& s) {
             // With damage 90 the limit is 99 - 90 + 1 = 10. The dialog therefore opens at 10
             // rather than 100, and a plain Enter stores that.
             s.setDamage(90);
             s.setShield(100);
         }),
         editShipShield, startingAt(10, keys({13})), [](const GSimShip& s) { EXPECT_EQ(s.getShield(), 10); }},

        // Mass and crew.
        {"mass of a custom ship", custom, editShipMass, in("Set Mass", startingAt(100, typed("2500"))),
         [](const GSimShip& s) { EXPECT_EQ(s.getMass(), 2500); }},
        {"mass of a real hull opens nothing", withHull(4), editShipMass, nothing(),
         [](const GSimShip& s) { EXPECT_EQ(s.getMass(), 104); }},
        {"crew of a custom ship", custom, editShipCrew, in("Set Crew", startingAt(10, typed("9999"))),
         [](const GSimShip& s) { EXPECT_EQ(s.getCrew(), 9999); }},
        {"crew at most the hull's", withHull(4), editShipCrew, keys({km_Alt + SDLK_RIGHT, 13}),
         [](const GSimShip& s) { EXPECT_EQ(s.getCrew(), 54); }},
        {"crew of a hull without crew", withHull(8), editShipCrew, startingAt(1, keys({km_Alt + SDLK_LEFT, 13})),
         [](const GSimShip& s) { EXPECT_EQ(s.getCrew(), 1); }},

        // Hull type.
        {"hull loads the hull's values", custom, [](GSimShip& s) { editShipHullType(s, false); },
         in("Set Hull Type", keys({'o', 13})),
         [](const GSimShip& s) {
             // Comparing the whole ship shows both halves of the rule: crew, mass, weapons,
             // ammunition and engine come from the hull, while name, id, owner and friendly code
             // stay as custom() set them.
             EXPECT_EQ(fields(s),
                       "name=Old id=7 hull=4 owner=5 fc=abc damage=0 shield=100 crew=54 mass=104 beams=2x10 "
                       "launchers=3x10 bays=0 ammo=64 engine=9 level=0 agg=0 flags=0");
         }},
        {"hull Cancel", custom, [](GSimShip& s) { editShipHullType(s, false); }, keys({'o', 27}),
         [](const GSimShip& s) { EXPECT_EQ(s.getHullType(), 0); }},
        {"back to a custom ship keeps the values", withHull(3), [](GSimShip& s) { editShipHullType(s, true); },
         keys({'c', 13}),
         [](const GSimShip& s) {
             // Hull type 0 brings no values of its own, so the six bays of hull 3 remain. The
             // owner stays too, although the flag is set.
             EXPECT_EQ(s.getHullType(), 0);
             EXPECT_EQ(s.getNumBays(), 6);
             EXPECT_EQ(s.getOwner(), 5);
         }},
        {"truehull: one builder becomes the owner", custom, [](GSimShip& s) { editShipHullType(s, true); },
         keys({'o', 13}),
         [](const GSimShip& s) {
             EXPECT_EQ(s.getOwner(), 4);
             EXPECT_STREQ(s.getFriendlyCode().c_str(), "???");
         }},
        {"truehull: every player builds hull 12", custom, [](GSimShip& s) { editShipHullType(s, true); },
         keys({'h', 'h', 'h', 'h', 13}),
         [](const GSimShip& s) {
             EXPECT_EQ(s.getHullType(), 12);
             // With several possible builders there is no owner to derive, so neither owner nor
             // code is touched.
             EXPECT_EQ(s.getOwner(), 5);
             EXPECT_STREQ(s.getFriendlyCode().c_str(), "abc");
         }},
        {"truehull: the builder owns it already", customWith([](GSimShip& s) { s.setOwner(4); }),
         [](GSimShip& s) { editShipHullType(s, true); }, keys({'o', 13}),
         [](const GSimShip& s) {
             EXPECT_EQ(s.getOwner(), 4);
             // The code is reset by a change of owner, not by the choice of a hull. Player 4
             // already owns the ship, so "abc" survives.
             EXPECT_STREQ(s.getFriendlyCode().c_str(), "abc");
         }},
        {"truehull: the same hull again", withHull(4), [](GSimShip& s) { editShipHullType(s, true); },
         keys({13}),
         [](const GSimShip& s) {
             // Confirming the hull the ship already has is no change, so the owner stays 5 even
             // though only player 4 builds it.
             EXPECT_EQ(s.getOwner(), 5);
             EXPECT_STREQ(s.getFriendlyCode().c_str(), "abc");
         }},
        {"truehull: no owner choice without the flag", custom, [](GSimShip& s) { editShipHullType(s, false); },
         keys({'o', 13}), [](const GSimShip& s) { EXPECT_EQ(s.getOwner(), 5); }},
        {"a 25-beam hull is brought down to 20", custom, [](GSimShip& s) { editShipHullType(s, false); },
         keys({'h', 'h', 'h', 'h', 'h', 13}),
         [](const GSimShip& s) {
             EXPECT_EQ(s.getHullType(), 6);
             // The hull lists 25 beams and 30 launchers, and both are cut to 20. The weapon types
             // still come out as 10.
             EXPECT_EQ(s.getNumBeams(), 20);
             EXPECT_EQ(s.getBeamType(), 10);
             EXPECT_EQ(s.getNumLaunchers(), 20);
             EXPECT_EQ(s.getTorpedoType(), 10);
         }},
        {"a 60-bay hull is brought down to 50", custom, [](GSimShip& s) { editShipHullType(s, false); },
         keys({'h', 'h', 'h', 'h', 'h', 'h', 13}),
         [](const GSimShip& s) {
             EXPECT_EQ(s.getHullType(), 7);
             EXPECT_EQ(s.getNumBays(), 50);
         }},

        // List choosers.
        {"owner", custom, [](GSimShip& s) { editUnitOwner(s); }, in("Set Owner", keys({'a', 13})),
         [](const GSimShip& s) { EXPECT_EQ(s.getOwner(), 10); }},
        {"owner Cancel", custom, [](GSimShip& s) { editUnitOwner(s); }, keys({'a', 27}),
         [](const GSimShip& s) { EXPECT_EQ(s.getOwner(), 5); }},
        {"engine", custom, editShipEngine, in("Set Engine Type", keys({'5', 13})),
         [](const GSimShip& s) { EXPECT_EQ(s.getEngineType(), 5); }},
        {"level", custom,
         [](GSimShip& s) {
             // This must be set after runCase() has created its SimGame, whose constructor
             // restores the default configuration.
             config.NumExperienceLevels = 4;
             editShipLevel(s);
         },
         in("Set Experience Level", keys({'3', 13})), [](const GSimShip& s) { EXPECT_EQ(s.getExperienceLevel(), 3); }},
        {"level past the levels", custom,
         [](GSimShip& s) {
             config.NumExperienceLevels = 4;
             editShipLevel(s);
         },
         keys({'5', 13}), [](const GSimShip& s) { EXPECT_EQ(s.getExperienceLevel(), 0); }},
        {"aggressiveness: primary enemy keeps the cloak", customWith([](GSimShip& s) { s.setFlags(0x21); }),
         editShipAggressiveness, in("Set Aggressiveness", keys({'5', 13})),
         [](const GSimShip& s) {
             EXPECT_EQ(s.getAggressiveness(), 5);
             // The cloak bit is 0x20. This setting leaves it alone, whereas the next two remove
             // it.
             EXPECT_EQ(s.getFlags(), 0x21);
         }},
        {"aggressiveness: no fuel uncloaks", customWith([](GSimShip& s) { s.setFlags(0x21); }),
         editShipAggressiveness, keys({'z', 13}),
         [](const GSimShip& s) {
             EXPECT_EQ(s.getAggressiveness(), GSimShip::agg_NoFuel);
             // Just the cloak bit is taken out: 0x21 becomes 0x01, so the other flag must survive.
             EXPECT_EQ(s.getFlags(), 0x01);
         }},
        {"aggressiveness: kill uncloaks", customWith([](GSimShip& s) { s.setFlags(0x20); }),
         editShipAggressiveness, keys({'!', 13}),
         [](const GSimShip& s) {
             EXPECT_EQ(s.getAggressiveness(), GSimShip::agg_Kill);
             EXPECT_EQ(s.getFlags(), 0);
         }},

        // Primary weapon.
        {"beams on a custom ship", custom, editPrimaryWeapon,
         in("Set Primary Weapon", keys({SDLK_LEFT, SDLK_DOWN, '5', 13})),
         [](const GSimShip& s) {
             // A ship without beams is offered type 10 first. Left steps to 9, Down moves to the
             // count, and '5' enters it.
             EXPECT_EQ(s.getNumBeams(), 5);
             EXPECT_EQ(s.getBeamType(), 9);
         }},
        {"custom beams at most 20", custom, editPrimaryWeapon, keys({SDLK_DOWN, km_Alt + SDLK_RIGHT, 13}),
         [](const GSimShip& s) {
             EXPECT_EQ(s.getNumBeams(), 20);
             EXPECT_EQ(s.getBeamType(), 10);
         }},
        {"\"No weapon\" with a count clears both",
         customWith([](GSimShip& s) {
             // Alt-Left in the type field reaches "No weapon" while the count still shows 3.
             // Accepting that must not leave three beams of type 0.
             s.setNumBeams(3);
             s.setBeamType(4);
         }),
         editPrimaryWeapon, keys({km_Alt + SDLK_LEFT, 13}),
         [](const GSimShip& s) {
             EXPECT_EQ(s.getNumBeams(), 0);
             EXPECT_EQ(s.getBeamType(), 0);
         }},
        {"count 0 clears both",
         customWith([](GSimShip& s) {
             // The mirror image of the case before: here the type stays 4 in the dialog and the
             // count goes to 0. Type and count are either both set or both zero.
             s.setNumBeams(3);
             s.setBeamType(4);
         }),
         editPrimaryWeapon, keys({SDLK_DOWN, km_Alt + SDLK_LEFT, 13}),
         [](const GSimShip& s) {
             EXPECT_EQ(s.getNumBeams(), 0);
             EXPECT_EQ(s.getBeamType(), 0);
         }},
        {"beams Cancel", withHull(4), editPrimaryWeapon, keys({SDLK_LEFT, 27}),
         [](const GSimShip& s) {
             // Left had already moved the dialog to type 9, so seeing 10 here proves that the ship
             // is written on Enter only.
             EXPECT_EQ(s.getNumBeams(), 2);
             EXPECT_EQ(s.getBeamType(), 10);
         }},
        {"beams at most the hull's", withHull(4), editPrimaryWeapon, keys({SDLK_DOWN, km_Alt + SDLK_RIGHT, 13}),
         [](const GSimShip& s) { EXPECT_EQ(s.getNumBeams(), 2); }},
        {"more beams than the hull: the count starts at the hull's",
         withHull(4, [](GSimShip& s) { s.setNumBeams(5); }), editPrimaryWeapon,
         keys({SDLK_DOWN, 13}), [](const GSimShip& s) { EXPECT_EQ(s.getNumBeams(), 2); }},
        {"a hull without beams opens nothing", withHull(2), editPrimaryWeapon, nothing(),
         [](const GSimShip& s) { EXPECT_EQ(s.getNumBeams(), 0); }},
        {"the 25-beam hull offers 20", withHull(6), editPrimaryWeapon,
         keys({SDLK_DOWN, km_Alt + SDLK_RIGHT, 13}), [](const GSimShip& s) { EXPECT_EQ(s.getNumBeams(), 20); }},

        // Secondary weapon.
        {"custom fighters", custom, editSecondaryWeapon,
         in("Set Secondary Weapon", keys({km_Alt + SDLK_RIGHT, SDLK_DOWN, '5', SDLK_DOWN, '3', '0', 13})),
         [](const GSimShip& s) {
             // Alt-Right goes to the last type, which is the fighters. The count then means bays,
             // and the third field the fighters aboard. Choosing bays clears launchers and torpedo
             // type, as a ship has one kind of secondary weapon.
             EXPECT_EQ(s.getNumBays(), 5);
             EXPECT_EQ(s.getNumLaunchers(), 0);
             EXPECT_EQ(s.getTorpedoType(), 0);
             EXPECT_EQ(s.getAmmo(), 30);
         }},
        {"custom launchers", customWith([](GSimShip& s) { s.setNumBays(4); }), editSecondaryWeapon,
         keys({SDLK_LEFT, SDLK_LEFT, SDLK_DOWN, '7', 13}),
         [](const GSimShip& s) {
             // With bays the dialog opens on the fighters entry. The first Left gives torpedo type
             // 10 and the second type 9, and accepting it removes the four bays.
             EXPECT_EQ(s.getNumLaunchers(), 7);
             EXPECT_EQ(s.getTorpedoType(), 9);
             EXPECT_EQ(s.getNumBays(), 0);
         }},
        {"custom secondary count 0 clears everything",
         customWith([](GSimShip& s) {
             s.setNumLaunchers(2);
             s.setTorpedoType(3);
             s.setAmmo(20);
         }),
         editSecondaryWeapon, keys({SDLK_DOWN, km_Alt + SDLK_LEFT, 13}),
         [](const GSimShip& s) {
             EXPECT_EQ(s.getNumLaunchers(), 0);
             EXPECT_EQ(s.getTorpedoType(), 0);
             EXPECT_EQ(s.getNumBays(), 0);
             // The ammunition is outside what a zero count clears: the 20 loaded before are still
             // there.
             EXPECT_EQ(s.getAmmo(), 20);
         }},
        {"custom bays start clamped to 20", customWith([](GSimShip& s) { s.setNumBays(30); }), editSecondaryWeapon,
         keys({SDLK_DOWN, 13}), [](const GSimShip& s) { EXPECT_EQ(s.getNumBays(), 20); }},
        {"carrier: bays at once, Cancel keeps them and the fighters",
         withHull(3,
                  [](GSimShip& s) {
                      // Two bays instead of the hull's six make it visible that the editor
                      // corrects the number.
                      s.setNumBays(2);
                      s.setAmmo(20);
                  }),
         editSecondaryWeapon, in("Set Number of Fighters", startingAt(20, keys({27}))),
         [](const GSimShip& s) {
             // The bays are written before the fighter dialog opens, so Esc cannot take them back.
             // It only discards a new number of fighters.
             EXPECT_EQ(s.getNumBays(), 6);
             EXPECT_EQ(s.getAmmo(), 20);
         }},
        {"carrier fighters at most the cargo", withHull(3), editSecondaryWeapon,
         keys({km_Alt + SDLK_RIGHT, 13}), [](const GSimShip& s) { EXPECT_EQ(s.getAmmo(), 63); }},
        {"the 60-bay hull carries 50", withHull(7, [](GSimShip& s) { s.setNumBays(1); }), editSecondaryWeapon,
         keys({13}), [](const GSimShip& s) { EXPECT_EQ(s.getNumBays(), 50); }},
        {"torpedo hull", withHull(4), editSecondaryWeapon,
         in("Set Secondary Weapon", keys({SDLK_LEFT, SDLK_DOWN, km_Alt + SDLK_LEFT, '2', SDLK_DOWN, '4', '0', 13})),
         [](const GSimShip& s) {
             // Left changes the type from 10 to 9. On the count, Alt-Left goes to the minimum
             // before '2' is typed, and Down leads to the ammunition, where 40 is entered.
             EXPECT_EQ(s.getNumLaunchers(), 2);
             EXPECT_EQ(s.getTorpedoType(), 9);
             EXPECT_EQ(s.getAmmo(), 40);
         }},
        {"torpedo hull launchers at most the hull's", withHull(4), editSecondaryWeapon,
         keys({SDLK_DOWN, km_Alt + SDLK_RIGHT, 13}), [](const GSimShip& s) { EXPECT_EQ(s.getNumLaunchers(), 3); }},
        {"the 30-launcher hull offers 20", withHull(6), editSecondaryWeapon,
         keys({SDLK_DOWN, km_Alt + SDLK_RIGHT, 13}), [](const GSimShip& s) { EXPECT_EQ(s.getNumLaunchers(), 20); }},
        {"a hull without cargo offers no torpedoes", withHull(8, [](GSimShip& s) { s.setAmmo(30); }),
         editSecondaryWeapon, keys({SDLK_DOWN, SDLK_DOWN, km_Alt + SDLK_RIGHT, 13}),
         [](const GSimShip& s) {
             // Cargo 0 makes the ammunition maximum 0, so even Alt-Right gives 0 and the 30 loaded
             // before are dropped. The two launchers are not affected.
             EXPECT_EQ(s.getAmmo(), 0);
             EXPECT_EQ(s.getNumLaunchers(), 2);
         }},
        {"a hull without secondary weapons opens nothing", withHull(1), editSecondaryWeapon, nothing(),
         [](const GSimShip& s) {
             EXPECT_EQ(s.getNumLaunchers(), 0);
             EXPECT_EQ(s.getNumBays(), 0);
         }},
    };
    // Failures use EXPECT and carry the case's text from SCOPED_TRACE, so one bad row does not
    // hide those after it.
    for (const EditorCase& c : cases) {
        runCase(c);
    }
}

// A ship made under a longer ship list: its hull is past the current one.
TEST(SimEditors, MissingHullOpensNoCrewOrWeaponDialog)
{
    // Declared outside the block because it has to outlive the game with the longer list.
    GSimShip far;
    {
        testsupport::ShipListFixture longer = editorFixture();
        longer.hulls.push_back(testsupport::ShipListFixture::plainHull(13, "Hull 13"));
        // Beams and bays give the hull something the weapon editors could offer, so their silence
        // later is due to the missing hull and not to an unarmed one.
        longer.hulls.back().beams = 3;
        longer.hulls.back().bays = 4;
        simtest::SimGame bigger(longer);
        far.setHullType(13);
    }
    uitest::UiEnvironment env;
    // Loads the shorter list in place of the longer one, while the ship keeps hull number 13.
    simtest::SimGame game(editorFixture());
    // Without this premise the comparison below would say nothing about missing hulls.
    ASSERT_EQ(far.findHull(), nullptr);
    const std::string before = fields(far);
    // The script stays empty: the four editors have to return without input and leave the fields
    // as they were.
    uitest::UiScript script(env);
    script.run([&] {
        editPrimaryWeapon(far);
        editSecondaryWeapon(far);
        editShipCrew(far);
        editShipMass(far);
    });
    EXPECT_EQ(fields(far), before);
    // Choosing a hull of this list makes them work again.
    uitest::UiScript again(env);
    // One queue serves two dialogs in turn: 'k' and Enter choose hull 1, then the weapon dialog
    // opens, is checked by its title and is left with Esc.
    again.key('k')
        .key(13)
        .check([](UIWidget* top) { EXPECT_EQ(titleOf(top), "Set Primary Weapon"); })
        .key(27);
    again.run([&] {
        editShipHullType(far, false);
        editPrimaryWeapon(far);
    });
    EXPECT_EQ(far.getHullType(), 1);
}

TEST(SimEditors, FriendlyCodeOffersShipCodes)
{
    uitest::UiEnvironment env;
    simtest::SimGame game;
    // Codes must be added after the SimGame exists, because its constructor clears the list. Each
    // entry tests the filter differently: a capital-ship code, a planet-only code, a plain ship
    // code and a ship code with an extra flag.
    fcode_list.add(GFCode("ATT", "Attack %1", GFCode::fc_Ship | GFCode::fc_CapitalShip));
    fcode_list.add(GFCode("NAL", "No attack (planets)", GFCode::fc_Planet));
    fcode_list.add(GFCode("mkt", "Make torpedoes", GFCode::fc_Ship));
    fcode_list.add(GFCode("HYP", "Hyperjump", GFCode::fc_Ship | GFCode::fc_Unspecial));

    // Gives the codes in list order with a space after each, or an empty text if the top widget
    // has no code list under id 1001.
    auto codesShown = [](UIWidget* top) {
        std::string codes;
        auto* list = top != nullptr ? dynamic_cast<WFCodeListbox*>(top->findById(1001)) : nullptr;
        if (list != nullptr) {
            for (uint32_t i = 0; i < list->getList().size(); ++i) {
                codes += std::string(list->getList()[i].getCode().c_str()) + " ";
            }
        }
        return codes;
    };

    // A new ship has no weapons, which rules out ATT. NAL is for planets only, so mkt and HYP
    // remain, in the order they were added.
    GSimShip unarmed;
    unarmed.setFriendlyCode("abc");
    uitest::UiScript script(env);
    script
        .check([&](UIWidget* top) {
            EXPECT_EQ(titleOf(top), "Set Friendly Code");
            EXPECT_EQ(codesShown(top), "mkt HYP ") << "no capital-ship code for an unarmed ship";
        })
        .text("xyz")
        .key(13);
    script.run([&] { editShipFriendlyCode(unarmed); });
    EXPECT_STREQ(unarmed.getFriendlyCode().c_str(), "xyz");

    GSimShip armed;
    // A single fighter bay is enough for the ship to count as armed, and ATT joins the list.
    armed.setNumBays(1);
    armed.setFriendlyCode("abc");
    uitest::UiScript second(env);
    // ATT is typed but left with Esc, so the ship must still have "abc" afterwards.
    second.check([&](UIWidget* top) { EXPECT_EQ(codesShown(top), "ATT mkt HYP "); }).text("ATT").key(27);
    second.run([&] { editShipFriendlyCode(armed); });
    EXPECT_STREQ(armed.getFriendlyCode().c_str(), "abc") << "Cancel";
}

}  // namespace
