// The planet editor: its keys and their dialogs, the starbase rule of the key buttons, the
// population editor and the starbase torpedo dialog.
#include "client/sim/simplaneteditor.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "client/sim/simglobals.h"
#include "client/sim/simplaneteditbutton.h"
#include "client/sim/simplanettorpline.h"
#include "game/simnullif.h"
#include "game/simplanet.h"
#include "tests/client/sim/sim_helpers.h"
#include "tests/client/sim/simscreen_helpers.h"
#include "tests/support/uiharness.h"
#include "ui/gui.h"
#include "ui/root.h"

using simscreentest::titleOf;

namespace {

// Runs the editor on the planet with the script; its stop code.
int runEditor(uitest::UiScript& script, GSimPlanet& planet)
{
    int result = 0;
    // The editor exists only inside the lambda. It is taken off the root before it is destroyed,
    // and its stop code leaves through result, which is captured by reference.
    script.run([&] {
        WSimPlanetEditor editor(planet);
        ui_root->centerWindow(&editor);
        ui_root->add(&editor);
        result = ui_root->run();
        ui_root->remove(&editor);
    });
    return result;
}

std::string allText(uitest::UiEnvironment& env)
{
    return simscreentest::allText(env.textLog());
}

// Null means either that no button has the text or that the button is of another type, so callers
// assert before they use the result.
WSimPlanetEditButton* editButton(UIWidget* top, const char* text)
{
    return dynamic_cast<WSimPlanetEditButton*>(simscreentest::findButton(top, text));
}

}  // namespace

TEST(EditPopulation, ShowsTheExampleAndSetsThePostsThePopulationSupports)
{
    struct Case {
        int defense;
        std::string typed;
        int stopKey;
        int expected;
    };
    // Up to 50 clans support one post each; above that it is 50 plus the whole part of the root of
    // (clans - 50). 150 gives 50 + 10 = 60, and 2550 gives 50 + 50 = 100, which also lowers the
    // 200 posts set before. 999999 would give 1049 but ends at 1000. Enter with nothing typed, or
    // Escape, keeps the old defense.
    const Case cases[] = {
        {5, "150", 13, 60},      {5, "51", 13, 51},   {5, "30", 13, 30}, {5, "50", 13, 50},
        {5, "999999", 13, 1000}, {5, "0", 13, 0},     {5, "", 13, 5},    {5, "150", 27, 5},
        {200, "2550", 13, 100},  {600, "10", 13, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("defense " + std::to_string(c.defense) + ", typed \"" + c.typed + "\", key " +
                     std::to_string(c.stopKey));
        // A new environment for each case starts with an empty text log, so an example drawn for
        // an earlier case cannot satisfy the search.
        uitest::UiEnvironment env;
        GSimPlanet planet;
        planet.setDefense(c.defense);
        uitest::UiScript script(env);
        script.check([&](UIWidget* top) {
            EXPECT_EQ(titleOf(top), "Edit Population");
            EXPECT_TRUE(uitest::checkLayout(*top));
            // 5 posts are too few for an example: 60 posts, which need (60 - 50)^2 + 50 clans.
            const std::string example =
                c.defense == 5     ? "For example, 150 clans support up to 60 defense posts."
                : c.defense == 200 ? "For example, 22550 clans support up to 200 defense posts."
                                   : "For example, 302550 clans support up to 600 defense "
                                     "posts.";
            // The example may be wrapped over several drawn lines. allText joins them with single
            // blanks, so the sentence can be searched for as a whole.
            EXPECT_NE(allText(env).find(example), std::string::npos) << allText(env);
            EXPECT_TRUE(env.textLog().contains("clans"));
        });
        script.text(c.typed).key(c.stopKey);
        script.run([&] { editPopulation(planet); });
        EXPECT_EQ(planet.getDefense(), c.expected);
    }
}

TEST(EditStarbaseTorpedoes, FocusesTheTechsLineAndOkStoresAllTen)
{
    uitest::UiEnvironment env;
    simtest::SimGame game;
    GSimPlanet planet;
    planet.setBeamTech(3);
    // The torpedo tech decides which line has the focus when the dialog opens, here that of type
    // 4.
    planet.setTorpedoTech(4);
    // Every type gets a different count, so a value found later tells which line it came from.
    for (int t = 1; t <= 10; ++t) {
        planet.setNumBaseTorpedoes(t, 10 * t);
    }
    uitest::UiScript script(env);
    script.check([&](UIWidget* top) {
        EXPECT_EQ(titleOf(top), "Starbase Torpedoes");
        EXPECT_TRUE(uitest::checkLayout(*top));
        // At the bottom right corner, 10 pixels in.
        const GfxRect& e = top->getExtent();
        EXPECT_EQ(e.x + e.w, 640 - 10);
        EXPECT_EQ(e.y + e.h, 480 - 10);
        auto* focused = dynamic_cast<WSimPlanetTorpLine*>(top->getFocusedWidget());
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->getType(), 4);
        EXPECT_EQ(focused->getValue(), 40);
        // Name on the left, count on the right.
        const uitest::DrawnText* name = env.textLog().find(" Wasp Torpedo");
        const uitest::DrawnText* count = env.textLog().find("30 ");
        ASSERT_NE(name, nullptr) << env.textLog().dump();
        ASSERT_NE(count, nullptr) << env.textLog().dump();
        EXPECT_LT(name->x, count->x);
        // The count found is that of type 3, but the edge is taken from the focused line of type
        // 4: all lines must end at the same x. The trailing blank belongs to the drawn text and is
        // part of its width.
        EXPECT_EQ(count->x + count->box.w, focused->getExtent().x + focused->getExtent().w);
    });
    // Type 4 to 7, Down to type 5 (0), End to type 10 (100 + 10), Home to type 1 (1).
    script.text("7")
        .key(SDLK_DOWN)
        .key(127)
        .key(SDLK_END)
        .key('+')
        .key(SDLK_HOME)
        .key(km_Ctrl + 'y')
        .text("1");
    script.key(13);
    script.run([&] { editStarbaseTorpedoes(planet); });
    // Types that were not edited keep 10 times their number. Type 4 shows that the first digit
    // typed replaces the count: 40 becomes 7, not 407.
    const int expected[10] = {1, 20, 30, 7, 0, 60, 70, 80, 90, 110};
    for (int t = 1; t <= 10; ++t) {
        EXPECT_EQ(planet.getNumBaseTorpedoes(t), expected[t - 1]) << "type " << t;
    }
}

TEST(EditStarbaseTorpedoes, CancelStoresNoneAndTechZeroFocusesTheFirstLine)
{
    uitest::UiEnvironment env;
    simtest::SimGame game;
    GSimPlanet planet;
    planet.setBeamTech(3);
    // There is no line for type 0, so the focus has to fall back to type 1.
    planet.setTorpedoTech(0);
    planet.setNumBaseTorpedoes(2, 5);
    uitest::UiScript script(env);
    script.check([](UIWidget* top) {
        auto* focused = dynamic_cast<WSimPlanetTorpLine*>(top->getFocusedWidget());
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->getType(), 1);
    });
    // Two lines are edited before Escape, which shows that the counts stay in the dialog until OK,
    // also for a line that has already lost the focus.
    script.text("99").key(SDLK_DOWN).text("8").key(27);
    script.run([&] { editStarbaseTorpedoes(planet); });
    EXPECT_EQ(planet.getNumBaseTorpedoes(1), 0);
    EXPECT_EQ(planet.getNumBaseTorpedoes(2), 5);
}

TEST(WSimPlanetEditor, StarbaseKeysWaitForABase)
{
    uitest::UiEnvironment env;
    simtest::SimGame game;
    // A new planet has beam tech 0, which means it has no base; the four keys depend on that
    // value.
    GSimPlanet planet;
    uitest::UiScript script(env);
    script.check([&](UIWidget* top) {
        EXPECT_EQ(titleOf(top), "Edit Planet");
        EXPECT_TRUE(uitest::checkLayout(*top));
        for (const char* text : {"G", "S", "T", "W"}) {
            ASSERT_NE(editButton(top, text), nullptr) << text;
            EXPECT_TRUE(editButton(top, text)->hasState(st_Disabled)) << text;
        }
        for (const char* text : {"N", "O", "I", "F", "D", "P", "B"}) {
            ASSERT_NE(editButton(top, text), nullptr) << text;
            EXPECT_FALSE(editButton(top, text)->hasState(st_Disabled)) << text;
        }
        EXPECT_TRUE(env.textLog().contains("No base")) << env.textLog().dump();
    });
    // Without a base these keys open nothing: the next step is the planet editor's again.
    script.key('g').key('s').key('t').key('w');
    script.check([](UIWidget* top) { EXPECT_EQ(titleOf(top), "Edit Planet"); });
    // 'b': the list of beam techs; Down from "0 - No base" to 1.
    script.key('b')
        .check([](UIWidget* top) { EXPECT_EQ(titleOf(top), "Set Starbase Beam Tech"); })
        .key(SDLK_DOWN)
        .key(13);
    script.check([&](UIWidget* top) {
        EXPECT_EQ(titleOf(top), "Edit Planet");
        for (const char* text : {"G", "S", "T", "W"}) {
            EXPECT_FALSE(editButton(top, text)->hasState(st_Disabled)) << text;
        }
        // Clears the numbers drawn so far, so those searched for after the base dialogs must come
        // from the changes made there.
        env.textLog().clear();
    });
    // Now the base keys open their dialogs.
    script.key('g')
        .check([](UIWidget* top) { EXPECT_EQ(titleOf(top), "Set Base Fighters"); })
        .text("45")
        .key(13);
    script.key('s')
        .check([](UIWidget* top) { EXPECT_EQ(titleOf(top), "Set Base Defense"); })
        .text("150")
        .key(13);
    // End goes to the last entry of the list, which is tech 10. The torpedo dialog opened next
    // depends on this choice.
    script.key('t')
        .check([](UIWidget* top) { EXPECT_EQ(titleOf(top), "Set Starbase Torp Tech"); })
        .key(SDLK_END)
        .key(13);
    // The dialog focuses the line of the tech just set, so the 3 typed here goes to type 10
    // without any cursor key.
    script.key('w')
        .check([](UIWidget* top) { EXPECT_EQ(titleOf(top), "Starbase Torpedoes"); })
        .text("3")
        .key(13);
    script.check([&](UIWidget*) {
        // The base tile follows each change: beam tech 1, fighters 45, defense 150, tech 10.
        for (const char* text : {"45", "150", "10"}) {
            EXPECT_NE(env.textLog().find(text), nullptr) << text << "\n" << env.textLog().dump();
        }
    });
    // Removing the base again disables the keys.
    script.key('b').key(SDLK_HOME).key(13);
    script.check([](UIWidget* top) { EXPECT_TRUE(editButton(top, "W")->hasState(st_Disabled)); });
    // With the base gone, 'w' opens nothing and the Enter reaches the planet editor, ending it
    // with cmd_Ok. If 'w' still opened the torpedo dialog, Enter would close only that.
    script.key('w').key(13);
    EXPECT_EQ(runEditor(script, planet), cmd_Ok);
    // Removing the base sets just the beam tech to 0. Fighters, defense, torpedo tech and
    // torpedoes keep their values.
    EXPECT_EQ(planet.getBeamTech(), 0);
    EXPECT_EQ(planet.getBaseFighters(), 45);
    EXPECT_EQ(planet.getBaseDefense(), 150);
    EXPECT_EQ(planet.getTorpedoTech(), 10);
    EXPECT_EQ(planet.getNumBaseTorpedoes(10), 3);
}

TEST(WSimPlanetEditor, PlanetKeysAndStopCodes)
{
    uitest::UiEnvironment env;
    simtest::SimGame game;
    GSimulatorNullInterface null;
    // Declared after null, so it is destroyed first, while the interface it was given still
    // exists.
    simtest::AttachedGame attached(null);
    GSimPlanet planet;
    uitest::UiScript script(env);
    // 'n': the planets by name; from "Planet #1" one down is "Planet #10".
    script.key('n')
        .check([](UIWidget* top) { EXPECT_EQ(titleOf(top), "Set Planet Name"); })
        .key(SDLK_DOWN)
        .key(13);
    // The list is sorted as text, which puts "Planet #10" right after "Planet #1". Choosing a name
    // sets the id, and the planet has it while the editor is still open.
    script.check([&](UIWidget*) { EXPECT_EQ(planet.getId(), 10); });
    script.key('i').check([](UIWidget* top) { EXPECT_EQ(titleOf(top), "Set Id"); }).text("501").key(13);
    script.check([&](UIWidget*) { EXPECT_EQ(planet.getId(), 50) << "the third digit would pass 500"; });
    // The defense typed here is taken as it is; the clan rule of the population editor plays no
    // part.
    script.key('d').check([](UIWidget* top) { EXPECT_EQ(titleOf(top), "Set Defense"); }).text("600").key(13);
    // Home picks the first entry of the list, which is player 1.
    script.key('o').check([](UIWidget* top) { EXPECT_EQ(titleOf(top), "Set Owner"); }).key(SDLK_HOME).key(13);
    script.key('f')
        .check([](UIWidget* top) { EXPECT_EQ(titleOf(top), "Set Friendly Code"); })
        .text("xyz")
        .key(13);
    // Emptying the log and redrawing everything leaves only texts of the current state. The name
    // must follow the id typed after 'n', so it is #50 and no longer #10.
    script.check([&](UIWidget*) {
        env.textLog().clear();
        ui_root->redrawScreen();
        // The planet tile names the planet through the game.
        EXPECT_NE(env.textLog().find("Planet #50"), nullptr) << env.textLog().dump();
        EXPECT_NE(env.textLog().find("600"), nullptr);
        EXPECT_NE(env.textLog().find("xyz"), nullptr);
    });
    script.key(127);
    // Delete ends the editor with a stop code of its own and leaves the planet as edited: the
    // checks below still find all the values entered.
    EXPECT_EQ(runEditor(script, planet), cmd_NoPlanet);
    EXPECT_EQ(planet.getId(), 50);
    EXPECT_EQ(planet.getDefense(), 600);
    EXPECT_EQ(planet.getOwner(), 1);
    EXPECT_EQ(planet.getFriendlyCode(), "xyz");

    // The first script has been played, so the second run of the editor gets a new one on the same
    // environment and planet.
    uitest::UiScript again(env);
    again.key(27);
    EXPECT_EQ(runEditor(again, planet), cmd_Cancel);
}
