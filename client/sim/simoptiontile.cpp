// The simulator options tile and its dialog.
#include "client/sim/simoptiontile.h"

#include <algorithm>

#include "client/sim/simglobals.h"
#include "game/simoptions.h"
#include "gfx/font.h"
#include "io/translate.h"
#include "ormund/format.h"
#include "ormund/holder.h"
#include "ui/button.h"
#include "ui/decimalselector.h"
#include "ui/event.h"
#include "ui/group.h"
#include "ui/gui.h"
#include "ui/hboxlayout.h"
#include "ui/numberdialog.h"
#include "ui/root.h"
#include "ui/skin.h"
#include "ui/spacer.h"
#include "ui/vboxlayout.h"
#include "ui/window.h"

namespace {

// Shows the simulator options as rows of key button, label and value, and changes them by key. The
// row number ties LABELS, KEYS and the cases of getValueText together, so all three must keep one
// order. measure works out the columns; getLayoutInfo and drawLabels refresh them, while
// drawValues uses what the last measuring left. handleKey changes the options object the tile was
// given and repaints the values. editSimulatorOptions lends the tile a copy, so the shared options
// change only on OK.
const char* const LABELS[WSimOptionTile::NUM_LINES] = {
    "Engine-Shield Bonus:", "Fed Crew Bonus:",        "Random Left/Right:",      "Left/Right Balance:",
    "VCR Algorithm:",       "Honor alliances/teams:", "Battles per simulation:", "Seed control:"};

// The value names, indexed from FIRST_NAME: the algorithms, a gap, then the other values.
constexpr int FIRST_NAME = 2;
// An entry's number is its position plus FIRST_NAME: "none" is at position 10 and so is NAME_NONE,
// 12. Adding or removing an entry shifts all later ones, and the NAME_ constants must follow.
const char* const NAMES[] = {
    "Host", "Dravo 2", "Dravo 3", "Dravo 4",       "ZORQ",           "",    "",        "", "", "",
    "none", "Yes",     "No",      "360 kt (Host)", "Master at Arms", "one", "complete"};
constexpr int NUM_NAMES = int(sizeof(NAMES) / sizeof(NAMES[0]));
constexpr int NAME_ALGORITHM = 2;
constexpr int NAME_NONE = 12;
constexpr int NAME_YES = 13;
constexpr int NAME_NO = 14;
constexpr int NAME_360KT = 15;
constexpr int NAME_ONE = 17;
constexpr int NAME_COMPLETE = 18;

constexpr int MAX_ENGINE_SHIELD_BONUS = 500;
constexpr int NUM_BALANCING_MODES = 3;
constexpr int NUM_ALGORITHMS = 5;

simple_string valueName(int index)
{
    // The range is tested before the array is read. Valid numbers run from 2 to 18; others, and
    // those in the gap, give "?".
    if (index < FIRST_NAME || index >= FIRST_NAME + NUM_NAMES || NAMES[index - FIRST_NAME][0] == 0) {
        return simple_string("?");
    }
    return translate(NAMES[index - FIRST_NAME]);
}

simple_string yesNo(bool flag)
{
    return valueName(flag ? NAME_YES : NAME_NO);
}

int textWidth(int font, const simple_string& text)
{
    GfxFont* f = ui_fonts[font].ptr();
    // A font slot without a font counts as width 0 instead of being called through null.
    return f != nullptr ? f->getTextWidth(text) : 0;
}

// The line height of the tile's rows (UI font 0).
int rowHeight()
{
    return ui_font_heights[0];
}

}  // namespace

WSimOptionTile::WSimOptionTile(GSimOptions& options)
    : WTile(1, 1), m_options(&options), m_labelX(0), m_labelWidth(0), m_tileWidth(0)
{
    // The base gets a placeholder size of 1 by 1; measuring here gives the column getters usable
    // values before the first layout.
    measure();
}

void WSimOptionTile::measure()
{
    // Starts again from 0, since measure runs repeatedly and the maximum could otherwise never
    // shrink after a change of font or language.
    m_labelWidth = 0;
    for (const char* label : LABELS) {
        m_labelWidth = std::max(m_labelWidth, textWidth(1, translate(label)));
    }
    int valueWidth = 0;
    for (const char* name : NAMES) {
        if (name[0] != 0) {
            valueWidth = std::max(valueWidth, textWidth(1, translate(name)));
        }
    }
    m_labelX = rowHeight() + 5;
    // With rows 20 high, labels up to 150 wide and values up to 90, the labels start at 25 and the
    // tile is 25 + 150 + 90 + 5 = 270 wide. getLayoutInfo asks for 5 more, 275.
    m_tileWidth = m_labelX + m_labelWidth + valueWidth + 5;
}

void WSimOptionTile::getLayoutInfo(UIWidgetInfo& info)
{
    measure();
    info.flags = 0;
    info.minWidth = info.prefWidth = m_tileWidth + 5;
    info.minHeight = info.prefHeight = NUM_LINES * rowHeight();
}

simple_string WSimOptionTile::getValueText(int line) const
{
    const GSimOptions& o = *m_options;
    switch (line) {
        case 0:
            // A bonus of 10 reads "10%", while 0 reads "none" and not "0%".
            if (o.getEngineShieldBonus() != 0) {
                return formatText("%d%%", int(o.getEngineShieldBonus()));
            }
            return valueName(NAME_NONE);
        case 1:
            return yesNo(o.hasFedCrewBonus());
        case 2:
            return yesNo(o.hasRandomLeftRight());
        case 3:
            if (o.getBalancingMode() == GSimOptions::bal_None) {
                return valueName(NAME_NONE);
            }
            if (o.getBalancingMode() > 0 && o.getBalancingMode() < NUM_BALANCING_MODES) {
                // Mode 1 gives number 15, "360 kt (Host)", and mode 2 gives 16, "Master at Arms".
                // The names must stay next to each other in mode order.
                return valueName(NAME_360KT + o.getBalancingMode() - 1);
            }
            return simple_string("?");
        case 4:
            if (o.getAlgorithm() >= 0 && o.getAlgorithm() < NUM_ALGORITHMS) {
                // Algorithm 0 is number 2, "Host", and algorithm 4 is number 6, "ZORQ".
                return valueName(NAME_ALGORITHM + o.getAlgorithm());
            }
            return simple_string("?");
        case 5:
            return yesNo(o.hasHonorAlliances());
        case 6:
            return valueName(o.hasOnlyOneBattle() ? NAME_ONE : NAME_COMPLETE);
        case 7:
            return yesNo(o.hasSeedControl());
        default:
            return simple_string();
    }
}

void WSimOptionTile::drawLabels(GfxCanvas& can)
{
    measure();
    UISkin& skin = drawingSkin();
    skin.context.textAlignX = 0;
    skin.context.textAlignY = 1;
    skin.setColor(0);
    const GfxRect& e = getExtent();
    const int h = rowHeight();
    for (int i = 0; i < NUM_LINES; ++i) {
        // The middle of row i. drawValues writes it as h / 2 + i * h, which comes to the same
        // pixel for odd heights too: with h 21, row 1 is at 31 both ways, so label and value stay
        // level.
        skin.drawText(can, 1, e.x + m_labelX, e.y + (2 * i + 1) * h / 2, translate(LABELS[i]));
    }
}

void WSimOptionTile::drawValues(GfxCanvas& can)
{
    UISkin& skin = drawingSkin();
    skin.context.textAlignX = 2;
    skin.context.textAlignY = 1;
    skin.setColor(1);
    const int h = rowHeight();
    // What is left to the right of the labels: 270 - 25 - 150 = 95 in the example of measure, the
    // widest value plus 5.
    const int width = m_tileWidth - m_labelX - m_labelWidth;
    for (int i = 0; i < NUM_LINES; ++i) {
        drawTextAt(can, 1, m_tileWidth, h / 2 + i * h, width, getValueText(i));
    }
}

void WSimOptionTile::addKeyButtons(UIGroup& group, ObjectHolder& holder)
{
    const int h = rowHeight();
    for (int i = 0; i < NUM_LINES; ++i) {
        const char text[2] = {KEYS[i], 0};
        // The button shows the capital letter but posts the small one, as handleKey knows only
        // small letters: 'E' - 'A' + 'a' is 'e'.
        UIButton* button = holder.add(new UIButton(simple_string(text), KEYS[i] - 'A' + 'a'));
        // Leaves one pixel free above and below: with h 20, row 2 covers 40 to 59 and its button
        // 41 to 58.
        placeKeyButton(group, makeRect(0, i * h + 1, h - 2, h - 2), button, false);
    }
}

bool WSimOptionTile::handleEvent(const UIEvent& event, bool secondPass)
{
    if (event.type == ev_Key && handleKey(event.code)) {
        return true;
    }
    return WTile::handleEvent(event, secondPass);
}

bool WSimOptionTile::handleKey(int key)
{
    GSimOptions& o = *m_options;
    switch (key) {
        case 'e': {
            UIDecimalSelector selector(0, 0, MAX_ENGINE_SHIELD_BONUS, 10);
            selector.setValue(o.getEngineShieldBonus());
            if (numberDialog(selector, translate("Engine-Shield Bonus"), translate("Rate [%]"))) {
                o.setEngineShieldBonus(selector.getValue());
                redrawValues();
            }
            // Returns past the common repaint below, because the values were already repainted if
            // the dialog was confirmed and have not changed if it was not.
            return true;
        }
        case 'c':
            o.setFedCrewBonus(!o.hasFedCrewBonus());
            break;
        case 'r':
            o.setRandomLeftRight(!o.hasRandomLeftRight());
            break;
        case 'l':
            // Steps 0, 1, 2 and back to 0. Testing with >= also brings a mode above the range back
            // to 0.
            o.setBalancingMode(o.getBalancingMode() >= NUM_BALANCING_MODES - 1 ? 0
                                                                               : o.getBalancingMode() + 1);
            break;
        case 'p':
            o.setAlgorithm(o.getAlgorithm() >= NUM_ALGORITHMS - 1 ? 0 : o.getAlgorithm() + 1);
            break;
        case 'a':
            o.setHonorAlliances(!o.hasHonorAlliances());
            break;
        case 'b':
            o.setOnlyOneBattle(!o.hasOnlyOneBattle());
            // Seed control enumerates the choices of one battle: it means nothing for complete runs.
            if (!o.hasOnlyOneBattle()) {
                o.setSeedControl(false);
            }
            break;
        case 's':
            o.setSeedControl(!o.hasSeedControl());
            // The counterpart of the rule at 'b': switching seed control on forces one battle, so
            // these keys cannot leave it on together with complete runs. Switching it off keeps
            // the battle setting.
            if (o.hasSeedControl()) {
                o.setOnlyOneBattle(true);
            }
            break;
        default:
            return false;
    }
    redrawValues();
    return true;
}

void editSimulatorOptions()
{
    if (ui_root.ptr() == nullptr) {
        return;
    }
    GSimOptions copy = sim_options();
    // Declared before the window and so destroyed after it, as the key buttons placed in the
    // window are handed to this holder.
    ObjectHolder holder;
    WSimOptionTile tile(copy);
    UIWindow window(translate("Simulator Options"), 0, 2, 5);
    window.setLayout(&UIVBoxLayout::instance5);
    UIGroup buttons(&UIHBoxLayout::instance5, 0);
    UIButton ok(cmd_Ok, translate("OK"), 13, bm_Stop);
    UIButton cancel(cmd_Cancel, translate("Cancel"), 27, bm_Stop);
    UISpacer spacer;
    buttons.add(&ok);
    buttons.add(&cancel);
    buttons.add(&spacer);
    window.add(&tile);
    window.add(&buttons);

    window.pack();
    // Added after pack, so the window's vertical layout does not give the buttons rows of their
    // own; they are placed by explicit rectangles at the tile's rows.
    tile.addKeyButtons(window, holder);
    ui_root->centerWindow(&window);
    ui_root->add(&window);
    const int result = ui_root->run();
    // The window is a local object, so the root must let go of it before this function returns,
    // whatever the result was.
    ui_root->remove(&window);
    if (result == cmd_Ok) {
        sim_options() = copy;
    }
}
