// The unit list and its keys, driven like a user through the root's loop, and the enable rules
// of the ship buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/sim/simlistwithhandler.h"
#include "client/sim/simshipbutton.h"
#include "tests/client/sim/sim_helpers.h"
#include "tests/support/uiharness.h"
#include "ui/event.h"
#include "ui/window.h"

namespace {

using simtest::FakeGame;

// The members are built from top to bottom, so the environment and the game exist before the frame
// is built on sim_state(). They are destroyed in reverse, so the frame goes first. Keep this order
// when adding a member.
struct Stage {
    uitest::UiEnvironment env;
    simtest::SimGame game;
    simtest::SimFrame frame{sim_state()};

    Stage() { frame.show(env.root()); }
    // The destructor body runs before any member is destroyed, so the frame and the root it is
    // hidden from are both still alive here.
    ~Stage() { frame.hide(env.root()); }
};

// A null top, or a widget that is not a UIWindow, makes the cast fail and gives "(no window)", so
// a failed expectation prints readable text instead of crashing the test.
std::string titleOf(UIWidget* top)
{
    auto* w = dynamic_cast<UIWindow*>(top);
    return w != nullptr ? w->getTitle().c_str() : "(no window)";
}

// The ids come in list order, so one comparison checks both which ships exist and where they
// stand.
std::vector<int> shipIds()
{
    std::vector<int> ids;
    for (int i = 0; i < sim_state().getNumShips(); ++i) {
        ids.push_back(sim_state().getShip(i).getId());
    }
    return ids;
}

// Adds ships with the ids, custom ships of player 1.
void addShips(const std::vector<int>& ids)
{
    for (int id : ids) {
        GSimShip& s = sim_state().getShip(sim_state().addShip());
        s.setId(id);
        s.setName(simple_string(("Ship " + std::to_string(id)).c_str()));
        s.setOwner(1);
    }
    // Listeners are told once, after the whole batch, when each new ship already has its id, name
    // and owner.
    sim_state().notifyListeners();
}

TEST(SimList, BuildsATwoShipSetupThroughKeysAlone)
{
    Stage stage;
    uitest::UiScript script(stage.env);
    // The steps are recorded here and run in order inside runRoot(). The first Insert starts from
    // an empty list, the second copies ship 1. Each 13 confirms the open dialog, and the last 27
    // closes the simulator itself.
    script.key(SDLK_INSERT)
        .check([](UIWidget* top) { EXPECT_EQ(titleOf(top), "Set Hull Type"); })
        .key('o')  // Osprey Torpedo Boat: only player 4 builds it
        .key(13)
        .key('n')
        .check([](UIWidget* top) { EXPECT_EQ(titleOf(top), "Set Ship Name"); })
        .text("Alpha")
        .key(13)
        .key(SDLK_INSERT)
        .key('f')  // Falcon Carrier: player 3
        .key(13)
        .key('a')
        .key('4')  // primary enemy player 4
        .key(13)
        .key('d')
        .text("30")
        .key(13)
        .key('2')
        .check([](UIWidget* top) { EXPECT_EQ(titleOf(top), "Set Number of Fighters"); })
        .text("50")
        .key(13)
        .key('.')
        .key(27);
    // Leaving with 27 returns 0, which tells it apart from a jump, where the loop returns
    // cmd_Jump.
    EXPECT_EQ(script.runRoot(), 0);

    GSimState& state = sim_state();
    ASSERT_EQ(state.getNumShips(), 2);
    const GSimShip& a = state.getShip(0);
    EXPECT_EQ(a.getId(), 1);
    EXPECT_STREQ(a.getName().c_str(), "Alpha");
    EXPECT_EQ(a.getHullType(), 4);
    EXPECT_EQ(a.getOwner(), 4);
    EXPECT_STREQ(a.getFriendlyCode().c_str(), "???");
    EXPECT_EQ(a.getAggressiveness(), GSimShip::agg_Kill);
    // No key in the script sets weapons, ammo or crew for this ship, so these values show what
    // choosing the hull fills in.
    EXPECT_EQ(a.getNumBeams(), 2);
    EXPECT_EQ(a.getBeamType(), 10);
    EXPECT_EQ(a.getNumLaunchers(), 3);
    EXPECT_EQ(a.getTorpedoType(), 10);
    EXPECT_EQ(a.getAmmo(), 64);
    EXPECT_EQ(a.getCrew(), 54);

    const GSimShip& b = state.getShip(1);
    EXPECT_EQ(b.getId(), 2);
    // The second ship is a copy of "Alpha", yet its name is made from its own new id, 2.
    EXPECT_STREQ(b.getName().c_str(), "Ship 2");
    EXPECT_EQ(b.getHullType(), 3);
    // The copied owner was 4. Choosing a hull that belongs to player 3 moved the ship to that
    // player.
    EXPECT_EQ(b.getOwner(), 3);
    // The typed '4' is stored as the number 4, the primary enemy, in the same field that holds
    // agg_Kill for the first ship.
    EXPECT_EQ(b.getAggressiveness(), 4);
    EXPECT_EQ(b.getDamage(), 30);
    EXPECT_EQ(b.getNumBays(), 6);
    EXPECT_EQ(b.getNumLaunchers(), 0);
    EXPECT_EQ(b.getTorpedoType(), 0);
    // Ammo counts fighters on a ship with bays, so this is the 50 typed after '2'. With no
    // launchers, the torpedo type is 0.
    EXPECT_EQ(b.getAmmo(), 50);
    EXPECT_TRUE(b.isDisabled());
    EXPECT_FALSE(b.isChanged()) << "every key ends with the setup's notification";
    EXPECT_EQ(stage.frame.list.getCurrent(), 1);
}

TEST(SimList, EmptySetupTakesOnlyInsert)
{
    Stage stage;
    FakeGame fake;
    // A game is attached on purpose: 'u', 'w' and F1 must be refused because the list is empty,
    // not because there is nobody to ask.
    simtest::AttachedGame attached(fake);
    WSimShipButton enter(stage.frame.list, "ENTER - Simulate", 13);
    WSimShipButton del(stage.frame.list, "Del - Remove", 127);
    WSimShipButton update(stage.frame.list, "U", 'u');
    WSimShipButton f1(stage.frame.list, "F1", SDLK_F1);

    const int keys[] = {'.', '1', '2', 'a', 'c', 'd', 'e', 'f', 'i',         'l',    'm',
                        'n', 'o', 'r', 's', 't', 'u', 'v', 'w', SDLK_DELETE, SDLK_F1};
    uitest::UiScript script(stage.env);
    for (int key : keys) {
        // The key is captured by value because the check runs later, in runRoot(), when the loop
        // variable no longer exists.
        script.key(key).check([&stage, key](UIWidget* top) {
            EXPECT_EQ(top, &stage.frame.window) << "key " << key << " opened " << titleOf(top);
            EXPECT_EQ(sim_state().getNumShips(), 0) << "key " << key;
        });
    }
    script.check([&](UIWidget*) {
        int buttons = 0;
        // The buttons are counted as well as tested, since a loop over an empty container would
        // pass without checking anything. The cast in the message relies on each child being a
        // UIButton.
        for (UIWidget* w = stage.frame.keys.getFirstChild(); w != nullptr; w = w->getNext(), ++buttons) {
            EXPECT_TRUE(w->hasState(st_Disabled)) << static_cast<UIButton*>(w)->getText().c_str();
        }
        EXPECT_EQ(buttons, 14);
        for (UIButton* b : std::initializer_list<UIButton*>{&enter, &del, &update, &f1}) {
            EXPECT_TRUE(b->hasState(st_Disabled)) << b->getText().c_str();
        }
    });
    script.key(SDLK_INSERT)
        .check([&](UIWidget* top) {
            EXPECT_EQ(titleOf(top), "Set Hull Type");
            // The ship is in the list before its hull is chosen. Cancel therefore closes only the
            // chooser and leaves the ship in place.
            EXPECT_EQ(sim_state().getNumShips(), 1);
        })
        .key(27)
        .check([&](UIWidget*) {
            EXPECT_FALSE(stage.frame.keyButton("N")->hasState(st_Disabled));
            EXPECT_FALSE(del.hasState(st_Disabled));
            EXPECT_TRUE(enter.hasState(st_Disabled)) << "one ship and no planet";
        })
        .key(27);
    EXPECT_EQ(script.runRoot(), 0);
    // The refused keys stopped before reaching the attached game, so no call was recorded.
    EXPECT_TRUE(fake.calls.empty());

    ASSERT_EQ(sim_state().getNumShips(), 1);
    const GSimShip& s = sim_state().getShip(0);
    EXPECT_STREQ(s.getName().c_str(), "Ship 1");
    EXPECT_EQ(s.getId(), 1);
    EXPECT_EQ(s.getHullType(), 1) << "Cancel in the hull chooser keeps hull 1";
    EXPECT_EQ(s.getAggressiveness(), GSimShip::agg_Kill);
    EXPECT_EQ(s.getNumBeams(), 1);
    EXPECT_EQ(s.getOwner(), 12);
    EXPECT_EQ(stage.frame.list.getCurrent(), 0);
}

TEST(SimList, InsertCopiesTheCurrentShipBehindItWithTheSmallestFreeId)
{
    Stage stage;
    addShips({1, 2, 4});
    // Hull and damage differ from those of the other ships, so finding them on the new ship proves
    // that it was copied from the current one.
    sim_state().getShip(0).setHullType(3);
    sim_state().getShip(0).setDamage(12);
    sim_state().notifyListeners();
    uitest::UiScript script(stage.env);
    script.key(SDLK_INSERT)
        .check([&](UIWidget* top) {
            EXPECT_EQ(titleOf(top), "Set Hull Type");
            EXPECT_EQ(stage.frame.list.getCurrent(), 1) << "the copy is current while its hull is chosen";
        })
        .key(27)
        .key(SDLK_DOWN)
        .key(SDLK_DOWN)
        .key(SDLK_INSERT)
        .key(27)
        .key(27);
    EXPECT_EQ(script.runRoot(), 0);
    EXPECT_EQ(shipIds(), (std::vector<int>{1, 3, 2, 4, 5}));
    const GSimShip& copy = sim_state().getShip(1);
    EXPECT_STREQ(copy.getName().c_str(), "Ship 3");
    EXPECT_EQ(copy.getHullType(), 3);
    EXPECT_EQ(copy.getDamage(), 12);
    EXPECT_EQ(copy.getOwner(), 1) << "Cancel leaves the copy's owner";
    EXPECT_STREQ(sim_state().getShip(4).getName().c_str(), "Ship 5");
    EXPECT_EQ(stage.frame.list.getCurrent(), 4);
}

TEST(SimList, InsertAfterAChosenHullMayChooseTheOwner)
{
    Stage stage;
    addShips({1});
    // The code is set to something recognisable to show when it survives: it stays with a copy
    // that keeps its owner and is reset when the owner changes.
    sim_state().getShip(0).setFriendlyCode("abc");
    sim_state().notifyListeners();
    uitest::UiScript script(stage.env);
    // Hull 12 is in every player's truehull row: the owner stays.
    script.key(SDLK_INSERT).text("hhhh").key(13);
    // Osprey Torpedo Boat: player 4 alone.
    script.key(SDLK_INSERT).key('o').key(13).key(27);
    EXPECT_EQ(script.runRoot(), 0);
    ASSERT_EQ(sim_state().getNumShips(), 3);
    EXPECT_EQ(sim_state().getShip(1).getHullType(), 12);
    EXPECT_EQ(sim_state().getShip(1).getOwner(), 1);
    EXPECT_STREQ(sim_state().getShip(1).getFriendlyCode().c_str(), "abc");
    EXPECT_EQ(sim_state().getShip(2).getHullType(), 4);
    EXPECT_EQ(sim_state().getShip(2).getOwner(), 4);
    EXPECT_STREQ(sim_state().getShip(2).getFriendlyCode().c_str(), "???");
}

TEST(SimList, DeleteRemovesTheCurrentShipAndKeepsTheLineInTheList)
{
    Stage stage;
    addShips({1, 2, 3});
    uitest::UiScript script(stage.env);
    // Deleting the last of three lines leaves the current line at 2, past the end, so it has to
    // move back to 1. Later, three deletes meet only two ships, and the third must do nothing.
    script.key(SDLK_END)
        .key(SDLK_DELETE)
        .check([&](UIWidget*) {
            EXPECT_EQ(shipIds(), (std::vector<int>{1, 2}));
            EXPECT_EQ(stage.frame.list.getCurrent(), 1);
            EXPECT_EQ(stage.frame.list.getSize(), 2);
            // The tiles follow the new current line.
            EXPECT_TRUE(stage.env.textLog().contains("Ship 2"));
        })
        .key(SDLK_HOME)
        .key(SDLK_DELETE)
        .key(SDLK_DELETE)
        .key(SDLK_DELETE)
        .key(27);
    EXPECT_EQ(script.runRoot(), 0);
    EXPECT_EQ(sim_state().getNumShips(), 0);
    EXPECT_EQ(stage.frame.list.getSize(), 0);
}

TEST(SimList, CloakSwitchMakesKillersPassive)
{
    Stage stage;
    addShips({1, 2});
    sim_state().getShip(0).setAggressiveness(GSimShip::agg_Kill);
    // The second ship starts with a setting other than agg_Kill, to show that cloaking makes it
    // passive too.
    sim_state().getShip(1).setAggressiveness(GSimShip::agg_NoFuel);
    sim_state().notifyListeners();
    uitest::UiScript script(stage.env);
    script.key('v')
        .check([](UIWidget*) {
            const GSimShip& s = sim_state().getShip(0);
            EXPECT_TRUE(s.isCloaked());
            EXPECT_EQ(s.getAggressiveness(), GSimShip::agg_Passive);
        })
        .key('v')
        .key(SDLK_DOWN)
        .key('v')
        .key(27);
    EXPECT_EQ(script.runRoot(), 0);
    // The second 'v' removes the cloak but does not bring back agg_Kill: the earlier setting is
    // not remembered.
    EXPECT_FALSE(sim_state().getShip(0).isCloaked());
    EXPECT_EQ(sim_state().getShip(0).getAggressiveness(), GSimShip::agg_Passive);
    EXPECT_TRUE(sim_state().getShip(1).isCloaked());
    EXPECT_EQ(sim_state().getShip(1).getAggressiveness(), GSimShip::agg_Passive);
}

TEST(SimList, DisabledShipsAndTheMarkFlag)
{
    Stage stage;
    addShips({1, 2});
    int shipSignals = 0;
    struct Probe {
        int* count;
        void onShip(int) { ++*count; }
    } probe{&shipSignals};
    // The connection is made after addShips(), so the notification sent there is not counted. It
    // is declared after the probe and so destroyed before it, and the signal is not left with a
    // dangling receiver.
    SignalConnection connection(sim_state().sig_shipChange.add(&probe, &Probe::onShip));
    uitest::UiScript script(stage.env);
    script.key('.')
        .check([&](UIWidget*) {
            EXPECT_TRUE(sim_state().getShip(0).isDisabled());
            EXPECT_EQ(shipSignals, 1);
            const uitest::DrawnText* line =
                stage.env.textLog().find(" 1: Ship 1 (Tessa custom ship, disabled)");
            ASSERT_NE(line, nullptr) << stage.env.textLog().dump();
            EXPECT_EQ(line->color, 1) << "colour role 8";
        })
        .key('r')
        .key('.')
        .key(27);
    EXPECT_EQ(script.runRoot(), 0);
    const GSimShip& s = sim_state().getShip(0);
    EXPECT_FALSE(s.isDisabled());
    // The comparison is with the whole flag value: the second '.' clears the disabled state and
    // must leave the mark set by 'r' untouched.
    EXPECT_EQ(s.getFlags(), GSimObject::fl_Mark);
    // Three keys, '.', 'r' and '.', give three signals, one for each change.
    EXPECT_EQ(shipSignals, 3);
}

TEST(SimList, InsertRefusedAt999Ships)
{
    Stage stage;
    // Ids 1 to 999 are all in use, so neither a place nor an id is free until a ship is deleted.
    for (int id = 1; id <= 999; ++id) {
        sim_state().getShip(sim_state().addShip()).setId(id);
    }
    sim_state().notifyListeners();
    uitest::UiScript script(stage.env);
    script.key(SDLK_INSERT)
        .check([&](UIWidget* top) {
            EXPECT_EQ(titleOf(top), "Battle Simulator");
            // The title alone would not prove that a message opened, so the top widget is also
            // compared with the main window.
            EXPECT_NE(top, &stage.frame.window);
            EXPECT_TRUE(stage.env.textLog().contains("already contains the maximum"));
        })
        .key(13)
        .key(SDLK_DELETE)
        .key(SDLK_INSERT)
        .check([](UIWidget* top) { EXPECT_EQ(titleOf(top), "Set Hull Type") << "below the limit again"; })
        .key(27)
        .key(27);
    EXPECT_EQ(script.runRoot(), 0);
    // The refused Insert adds nothing, Delete leaves 998 ships, and the second Insert brings the
    // count back to 999.
    EXPECT_EQ(sim_state().getNumShips(), 999);
    EXPECT_EQ(sim_state().getShip(0).getId(), 2);
    EXPECT_EQ(sim_state().getShip(1).getId(), 1) << "the freed id, on the copy behind the current ship";
}

TEST(SimList, GameKeysAskTheAttachedGame)
{
    Stage stage;
    addShips({1, 2, 3});
    FakeGame fake;
    // Each pair gives a ship id and its status. Status 1 allows both update and write, status 2
    // only update, and ship 3 has no entry and gets neither.
    fake.status = {{1, 1}, {2, 2}};
    // A failing write makes 'w' on ship 1 open the message checked below, which has to be closed
    // with 13 before the next keys reach the list.
    fake.writeResult = false;
    // While this is false, F1 asks the game but the loop goes on. A later check sets it to true,
    // so that the last F1 ends the loop.
    fake.jumpResult = false;
    simtest::AttachedGame attached(fake);
    WSimShipButton update(stage.frame.list, "U", 'u');
    WSimShipButton write(stage.frame.list, "W", 'w');
    WSimShipButton jump(stage.frame.list, "F1", SDLK_F1);
    EXPECT_FALSE(update.hasState(st_Small));
    EXPECT_TRUE(stage.frame.keyButton("N")->hasState(st_Small));

    auto enabled = [&](bool u, bool w, bool f) {
        // The three expected values are captured by value because the returned check runs after
        // this call has ended. The buttons are captured by reference so that their state is read
        // at that moment.
        return [&, u, w, f](UIWidget*) {
            EXPECT_EQ(!update.hasState(st_Disabled), u);
            EXPECT_EQ(!write.hasState(st_Disabled), w);
            EXPECT_EQ(!jump.hasState(st_Disabled), f);
        };
    };
    uitest::UiScript script(stage.env);
    script.check(enabled(true, true, true))
        .key('u')
        .key('w')
        .check([&](UIWidget* top) {
            EXPECT_EQ(titleOf(top), "Battle Simulator");
            EXPECT_NE(stage.env.textLog().find("Ship status could not be written back."), nullptr);
        })
        .key(13)
        .key(SDLK_DOWN)
        .check(enabled(true, false, false))
        .key('u')
        .key('w')
        .key(SDLK_F1)
        .key(SDLK_DOWN)
        .check(enabled(false, false, false))
        .key('u')
        .key('w')
        .key(SDLK_F1)
        .check([&](UIWidget*) { fake.jumpResult = true; })
        .key(SDLK_HOME)
        .key(SDLK_F1);
    // No closing 27 is needed: the accepted jump for ship 1 ends the loop with its own result.
    EXPECT_EQ(script.runRoot(), cmd_Jump);
    // The game decides about jumping; 'u' and 'w' go by the ship's status.
    EXPECT_EQ(fake.calls,
              (std::vector<std::string>{"update 1", "write 1", "update 2", "jump 2", "jump 3", "jump 1"}));
    // The new name shows that the 'u' on ship 1 changed the ship in the list, besides being
    // recorded as a call.
    EXPECT_STREQ(sim_state().getShip(0).getName().c_str(), "From game");
}

TEST(SimList, DisabledButtonsIgnoreOnlyTheMouse)
{
    Stage stage;
    addShips({1});
    sim_state().getShip(0).setHullType(2);  // no weapons, not custom
    sim_state().notifyListeners();
    UIButton* level = stage.frame.keyButton("L");
    UIButton* mass = stage.frame.keyButton("M");
    UIButton* name = stage.frame.keyButton("N");
    // The pointers are used right below, so a button that was not found must stop the test here.
    ASSERT_TRUE(level && mass && name);
    EXPECT_TRUE(level->hasState(st_Disabled));
    EXPECT_TRUE(mass->hasState(st_Disabled));
    auto centre = [](UIWidget* w) {
        return std::pair<int, int>(w->getExtent().x + w->getExtent().w / 2,
                                   w->getExtent().y + w->getExtent().h / 2);
    };
    uitest::UiScript script(stage.env);
    // The centres are worked out while the script is being recorded, so the frame must already be
    // laid out. The clicks on disabled buttons open nothing, while the key 'l' still opens its
    // dialog.
    script.click(centre(level).first, centre(level).second)
        .check([&](UIWidget* top) { EXPECT_EQ(top, &stage.frame.window); })
        .click(centre(mass).first, centre(mass).second)
        .check([&](UIWidget* top) { EXPECT_EQ(top, &stage.frame.window); })
        .key('l')
        .check([](UIWidget* top) { EXPECT_EQ(titleOf(top), "Set Experience Level"); })
        .key(27)
        .tick(20)
        .click(centre(name).first, centre(name).second)
        .check([](UIWidget* top) { EXPECT_EQ(titleOf(top), "Set Ship Name"); })
        .key(27)
        .key(27);
    EXPECT_EQ(script.runRoot(), 0);
}

TEST(SimShipButton, EnableRules)
{
    Stage stage;
    WSimListWithHandler& list = stage.frame.list;
    const struct {
        const char* text;
        int key;
    } keys[] = {
        {"ENTER - Simulate", 13}, {"1", '1'}, {"2", '2'}, {"C", 'c'}, {"L", 'l'}, {"M", 'm'}, {"N", 'n'},
        {"Del - Remove", 127}};
    // Declared after the stage, the buttons are destroyed before the list they refer to.
    std::vector<std::unique_ptr<WSimShipButton>> buttons;
    for (const auto& k : keys) {
        buttons.push_back(std::make_unique<WSimShipButton>(list, k.text, k.key));
    }
    // Gives one character per button, in the order of the keys table, '-' for disabled and '+' for
    // enabled, so a whole row of rules is compared at once.
    auto state = [&]() {
        std::string s;
        for (auto& b : buttons) {
            s += b->hasState(st_Disabled) ? '-' : '+';
        }
        return s;
    };
    EXPECT_EQ(state(), "--------") << "no ships";

    addShips({1});
    GSimShip& ship = sim_state().getShip(0);
    // For the row "carrier, levels", "-++++-++" reads: Enter is off with one ship and no planet,
    // 1, 2, C and L are on, M is off because the hull is not custom, and N and Del are on. L needs
    // levels above 0 and a suitable algorithm: 2 levels enable it with alg_Zorq but not with
    // alg_Dravo3.
    struct Case {
        const char* what;
        int hull;
        bool planet;
        int algorithm;
        int levels;
        const char* expected;  // Enter 1 2 c l m n Del
    } cases[] = {
        {"custom ship", 0, false, GSimOptions::alg_Host, 0, "-+++-+++"},
        {"custom ship and planet", 0, true, GSimOptions::alg_Host, 0, "++++-+++"},
        {"beams only", 1, false, GSimOptions::alg_Host, 0, "-+-+--++"},
        {"carrier, levels", 3, false, GSimOptions::alg_Dravo4, 4, "-++++-++"},
        {"no weapons", 2, false, GSimOptions::alg_Dravo4, 0, "---+--++"},
        {"torpedo ship, levels", 4, false, GSimOptions::alg_Zorq, 2, "-++++-++"},
        {"torpedo ship, Dravo 3", 4, false, GSimOptions::alg_Dravo3, 2, "-+++--++"},
    };
    for (const Case& c : cases) {
        if (c.planet) {
            sim_state().addPlanet();
        } else {
            // The rows share one setup, so the planet from the second row has to go before the
            // third. The call is also made when there is no planet to remove.
            sim_state().removePlanet();
        }
        ship.setHullType(c.hull);
        sim_options().setAlgorithm(c.algorithm);
        config.NumExperienceLevels = int16_t(c.levels);
        // The options raise no signal of their own: the buttons look again when the ship changes.
        ship.setChanged(true);
        sim_state().notifyListeners();
        EXPECT_EQ(state(), c.expected) << c.what;
    }
    addShips({2});
    // The last row's settings still apply. Compared with its "-+++--++", only Enter changes,
    // because the second ship provides an opponent.
    EXPECT_EQ(state(), "++++--++") << "two ships";
}

TEST(SimShipButton, HullPastTheShipListOpensNothingUntilAHullIsChosen)
{
    // A ship made with a longer ship list, kept while a shorter one is loaded.
    GSimShip far;
    {
        // The longer list lives only in this block, so it is gone before the stage sets up its
        // own. The ship is declared outside and keeps hull number 13 and the weapons it took from
        // that hull.
        testsupport::ShipListFixture longer = simtest::makeFixture();
        longer.hulls.push_back(testsupport::ShipListFixture::plainHull(13, "Hull 13"));
        longer.hulls.back().beams = 3;
        longer.hulls.back().launchers = 2;
        simtest::SimGame bigger(longer);
        far.setHullType(13);
        far.setName("Far");
        far.setOwner(2);
    }
    Stage stage;
    // Hull 13 must lie just past the end of the list, or the rest of the test would prove nothing.
    ASSERT_EQ(getNumHulls(), 12);
    sim_state().getShip(sim_state().addShip()) = far;
    sim_state().notifyListeners();
    for (const char* key : {"1", "2", "C"}) {
        EXPECT_TRUE(stage.frame.keyButton(key)->hasState(st_Disabled)) << key;
    }
    // The hull chooser stays available, as the way to give such a ship a hull from the loaded
    // list.
    EXPECT_FALSE(stage.frame.keyButton("T")->hasState(st_Disabled));

    uitest::UiScript script(stage.env);
    script
        .check([&](UIWidget*) {
            // With no hull name to look up, both the list line and the type tile show the number
            // instead.
            EXPECT_NE(stage.env.textLog().find(" 1: Far (Oru #13)"), nullptr)
                << stage.env.textLog().dump();
            EXPECT_NE(stage.env.textLog().find("#13"), nullptr) << "the type tile";
            EXPECT_TRUE(stage.env.textLog().contains("3 x R")) << "the weapons it has";
        })
        .key('1')
        .key('2')
        .key('c')
        .check([&](UIWidget* top) { EXPECT_EQ(top, &stage.frame.window) << titleOf(top); })
        .key('t')
        .key('k')  // Kestrel Scout
        .key(13)
        .check([&](UIWidget*) { EXPECT_FALSE(stage.frame.keyButton("C")->hasState(st_Disabled)); })
        .key('c')
        .check([](UIWidget* top) { EXPECT_EQ(titleOf(top), "Set Crew"); })
        .key(27)
        .key(27);
    EXPECT_EQ(script.runRoot(), 0);
    EXPECT_EQ(sim_state().getShip(0).getHullType(), 1);
    // The chosen hull replaces the weapons: the 3 beams kept from hull 13 become the single beam
    // of hull 1.
    EXPECT_EQ(sim_state().getShip(0).getNumBeams(), 1);
    EXPECT_EQ(sim_state().getShip(0).getOwner(), 2) << "'t' chooses no owner";
}

}  // namespace
