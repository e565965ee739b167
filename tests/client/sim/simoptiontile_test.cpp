// The simulator options dialog: its lines and values, the keys with their cycles and couplings,
// and that only OK writes the options back.
#include "client/sim/simoptiontile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/sim/simglobals.h"
#include "game/simoptions.h"
#include "tests/client/sim/sim_helpers.h"
#include "tests/client/sim/simscreen_helpers.h"
#include "tests/support/uiharness.h"
#include "ui/button.h"
#include "ui/gui.h"
#include "ui/window.h"

namespace {

// The values of the eight lines.
std::vector<std::string> values(const WSimOptionTile& tile)
{
    // The values come back in line order, so the position of a text in the result is the same line
    // number that getValueText() and expectLine take.
    std::vector<std::string> result;
    for (int i = 0; i < WSimOptionTile::NUM_LINES; ++i) {
        result.push_back(tile.getValueText(i).c_str());
    }
    return result;
}

// The option tile of the topmost window (the dialog).
WSimOptionTile* findTile(UIWidget* top)
{
    // Only the direct children of the window are looked at. A top widget that is null or no
    // container makes the cast null, the loop is skipped and the caller gets nullptr.
    auto* window = dynamic_cast<UIWidgetContainer*>(top);
    for (UIWidget* w = window != nullptr ? window->getFirstChild() : nullptr; w != nullptr;
         w = w->getNext()) {
        if (auto* tile = dynamic_cast<WSimOptionTile*>(w)) {
            return tile;
        }
    }
    return nullptr;
}

// Asks the tile for its value and does not look at the drawn text. Without a tile it returns a
// text that matches no expected value, so the comparison fails with a readable message instead of
// dereferencing null.
std::string valueShown(UIWidget* top, int line)
{
    WSimOptionTile* tile = findTile(top);
    return tile != nullptr ? tile->getValueText(line).c_str() : "(no tile)";
}

// Whether the text is on the screen now (drawn since the log was last cleared).
bool shown(uitest::UiEnvironment& env, const std::string& text)
{
    return env.textLog().find(text) != nullptr;
}

}  // namespace

TEST(WSimOptionTile, ShowsTheDefaults)
{
    uitest::UiEnvironment env;
    GSimOptions options;
    WSimOptionTile tile(options);
    EXPECT_EQ(values(tile),
              (std::vector<std::string>{"none", "Yes", "No", "none", "Dravo 4", "Yes", "complete", "No"}));
    // The tile was built before these changes and is not told of them. The new texts therefore
    // show that it reads the caller's options object, not a copy taken at construction.
    options.setEngineShieldBonus(20);
    options.setBalancingMode(GSimOptions::bal_MasterAtArms);
    options.setOnlyOneBattle(true);
    EXPECT_EQ(tile.getValueText(0), "20%");
    EXPECT_EQ(tile.getValueText(3), "Master at Arms");
    EXPECT_EQ(tile.getValueText(6), "one");
}

TEST(WSimOptionTile, MeasuresLabelsAndValues)
{
    uitest::UiEnvironment env;
    GSimOptions options;
    WSimOptionTile tile(options);
    GfxFont& font = *ui_fonts[1];
    // The room left of the labels is for the key buttons, which are the font height less 2 wide
    // and start at the tile's left edge. With a height of 20 a button ends at 18 and the labels
    // start at 25.
    EXPECT_EQ(tile.getLabelX(), ui_font_heights[0] + 5);
    // The longest label and the longest value set the two column widths, so a longer text in
    // either column changes the expected sums here.
    EXPECT_EQ(tile.getLabelWidth(), font.getTextWidth("Battles per simulation:"));
    EXPECT_EQ(tile.getTileWidth(),
              tile.getLabelX() + tile.getLabelWidth() + font.getTextWidth("Master at Arms") + 5);
    UIWidgetInfo info;
    tile.getLayoutInfo(info);
    EXPECT_EQ(info.flags, 0);
    EXPECT_EQ(info.prefWidth, tile.getTileWidth() + 5);
    EXPECT_EQ(info.prefHeight, 8 * ui_font_heights[0]);
}

TEST(EditSimulatorOptions, KeysCycleAndCoupleAndOkStoresThem)
{
    uitest::UiEnvironment env;
    // sim_options() is shared by the tests, so the state is reset before the dialog opens and
    // again at the end of the test.
    simtest::resetSimulator();
    uitest::UiScript script(env);
    // The check runs long after expectLine has returned, so line and value are captured by copy; a
    // reference to value would dangle by then.
    auto expectLine = [&](int line, const std::string& value) {
        script.check(
            [line, value](UIWidget* top) { EXPECT_EQ(valueShown(top, line), value) << "line " << line; });
    };
    script.check([&](UIWidget* top) {
        // A failed ASSERT leaves only this lambda. The later steps still play, which is why
        // valueShown has to cope with a missing tile.
        ASSERT_NE(findTile(top), nullptr);
        EXPECT_EQ(dynamic_cast<UIWindow*>(top)->getTitle(), "Simulator Options");
        EXPECT_TRUE(uitest::checkLayout(*top));
        for (const char* text :
             {"Engine-Shield Bonus:", "Seed control:", "Dravo 4", "complete", "OK", "Cancel"}) {
            EXPECT_TRUE(shown(env, text)) << text << "\n" << env.textLog().dump();
        }
    });
    // The algorithm from Dravo 4 round the cycle, each value repainted at once.
    const char* algorithms[] = {"ZORQ", "Host", "Dravo 2", "Dravo 3", "Dravo 4"};
    // Five presses go once round the cycle, so the dialog is back at Dravo 4 for the steps that
    // follow and for the value stored at the end.
    for (const char* name : algorithms) {
        // The log is emptied in a step of its own before the key, so the name found afterwards
        // must have been drawn because of that key.
        script.check([&](UIWidget*) { env.textLog().clear(); }).key('p');
        expectLine(4, name);
        // name is captured by copy because the loop has moved on by the time the step plays.
        script.check([&, name](UIWidget*) { EXPECT_TRUE(shown(env, name)) << name << " repainted"; });
    }
    // Balance: none, 360 kt, Master at Arms, none.
    for (const char* name : {"360 kt (Host)", "Master at Arms", "none"}) {
        script.key('l');
        expectLine(3, name);
    }
    // Seed control on brings one battle per simulation; complete runs take seed control off.
    script.key('s');
    expectLine(7, "Yes");
    expectLine(6, "one");
    script.key('s');
    // The coupling works one way: switching seed control off leaves the single battle that
    // switching it on had brought.
    expectLine(7, "No");
    expectLine(6, "one");
    script.key('s').key('b');
    expectLine(6, "complete");
    expectLine(7, "No");
    // Going back to one battle does not bring seed control back. The dialog is left with one
    // battle and no seed control, as the stored options must show.
    script.key('b');
    expectLine(6, "one");
    expectLine(7, "No");
    // The switches.
    script.key('c').key('r').key('a');
    // Each of the three switches starts at the opposite value (Yes, No, Yes), so one press of each
    // key must flip just its own line.
    expectLine(1, "No");
    expectLine(2, "Yes");
    expectLine(5, "No");
    // The engine-shield bonus in its number dialog; Cancel keeps it.
    script.key('e')
        .check(
            [](UIWidget* top) { EXPECT_EQ(dynamic_cast<UIWindow*>(top)->getTitle(), "Engine-Shield Bonus"); })
        .text("20")
        .key(13);
    // Enter closed only the number dialog, so the options dialog is on top again and its tile can
    // be found.
    expectLine(0, "20%");
    script.key('e').text("45").key(27);
    expectLine(0, "20%");
    script.key('e').text("999").key(13);  // beyond 500: the third digit is refused
    expectLine(0, "99%");
    // A typed number replaces the old one, here 99, and zero is shown as a word, not as "0%".
    script.key('e').text("0").key(13);
    expectLine(0, "none");
    // 500 is the limit itself and is still accepted, unlike the 999 above.
    script.key('e').text("500").key(13);
    expectLine(0, "500%");
    script.check([](UIWidget*) {
        EXPECT_EQ(sim_options().getAlgorithm(), GSimOptions::alg_Dravo4) << "nothing stored before OK";
    });
    // With no number dialog open, this Enter is the OK of the options dialog.
    script.key(13);
    // Up to here the steps were only queued. They play in order while the dialog is open inside
    // this call, so the options below are read after it has closed.
    script.run([] { editSimulatorOptions(); });

    const GSimOptions& o = sim_options();
    EXPECT_EQ(o.getAlgorithm(), GSimOptions::alg_Dravo4);
    EXPECT_EQ(o.getBalancingMode(), GSimOptions::bal_None);
    EXPECT_TRUE(o.hasOnlyOneBattle());
    EXPECT_FALSE(o.hasSeedControl());
    EXPECT_FALSE(o.hasFedCrewBonus());
    EXPECT_TRUE(o.hasRandomLeftRight());
    EXPECT_FALSE(o.hasHonorAlliances());
    EXPECT_EQ(o.getEngineShieldBonus(), 500);
    simtest::resetSimulator();
}

TEST(EditSimulatorOptions, CancelAndEscapeKeepTheOptions)
{
    for (bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "Cancel button");
        uitest::UiEnvironment env;
        simtest::resetSimulator();
        // An algorithm other than the default is stored first, so the test can tell keeping the
        // options from resetting them.
        sim_options().setAlgorithm(GSimOptions::alg_Host);
        uitest::UiScript script(env);
        // Changes the algorithm, seed control with its coupled single battle, the bonus and the
        // crew switch. The Enter ends only the number dialog; the options dialog stays open for
        // the cancelling step.
        script.key('p').key('s').key('e').text("30").key(13).key('c');
        if (escape) {
            script.key(27);
        } else {
            script.check([](UIWidget* top) {
                UIAbstractButton* cancel = simscreentest::findButton(top, "Cancel");
                ASSERT_NE(cancel, nullptr);
                simscreentest::postClick(*cancel);
            });
            // The click was merely posted by the step before. This idle step gives the dialog a
            // turn to take the events and close.
            script.idle();
        }
        script.run([] { editSimulatorOptions(); });
        EXPECT_EQ(sim_options().getAlgorithm(), GSimOptions::alg_Host);
        EXPECT_FALSE(sim_options().hasSeedControl());
        EXPECT_FALSE(sim_options().hasOnlyOneBattle());
        EXPECT_EQ(sim_options().getEngineShieldBonus(), 0);
        EXPECT_TRUE(sim_options().hasFedCrewBonus());
        simtest::resetSimulator();
    }
}

TEST(EditSimulatorOptions, KeyButtonsSitAtTheLinesAndPostTheirKeys)
{
    uitest::UiEnvironment env;
    simtest::resetSimulator();
    uitest::UiScript script(env);
    script.check([&](UIWidget* top) {
        WSimOptionTile* tile = findTile(top);
        ASSERT_NE(tile, nullptr);
        const int h = ui_font_heights[0];
        // Collects the captions and also counts the buttons: its length is the line of the next
        // button, which holds as long as each caption is one letter.
        std::string letters;
        for (UIWidget* w = dynamic_cast<UIWidgetContainer*>(top)->getFirstChild(); w != nullptr;
             w = w->getNext()) {
            if (auto* b = dynamic_cast<UIButton*>(w)) {
                const int i = int(letters.size());
                letters += b->getText().c_str();
                EXPECT_EQ(b->getKey(), "ecrlpabs"[i]);
                EXPECT_EQ(b->getExtent().x, tile->getExtent().x);
                EXPECT_EQ(b->getExtent().y, tile->getExtent().y + i * h + 1);
                EXPECT_EQ(int(b->getExtent().w), h - 2);
                EXPECT_EQ(int(b->getExtent().h), h - 2);
            }
        }
        // The order of the children must be that of the lines, and no further UIButton may be a
        // direct child of the window.
        EXPECT_EQ(letters, "ECRLPABS");
        EXPECT_TRUE(uitest::checkLayout(*top));
        // A click on "P" does what 'p' does.
        simscreentest::postClick(*simscreentest::findButton(top, "P"));
    });
    script.idle();
    script.check([](UIWidget* top) { EXPECT_EQ(valueShown(top, 4), "ZORQ"); });
    script.key(13);
    script.run([] { editSimulatorOptions(); });
    EXPECT_EQ(sim_options().getAlgorithm(), GSimOptions::alg_Zorq);
    simtest::resetSimulator();
}
