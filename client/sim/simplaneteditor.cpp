// The planet editor and its population and torpedo dialogs.
#include "client/sim/simplaneteditor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "client/sim/fcodewindow.h"
#include "client/sim/simdialogs.h"
#include "client/sim/simeditors.h"
#include "client/sim/simglobals.h"
#include "client/sim/simplanetbasetile.h"
#include "client/sim/simplaneteditbutton.h"
#include "client/sim/simplanetplanettile.h"
#include "client/sim/simplanettorpline.h"
#include "client/sim/simtext.h"
#include "game/fcode.h"
#include "game/shiplist.h"
#include "game/simgameif.h"
#include "game/simplanet.h"
#include "gfx/canvas.h"
#include "io/translate.h"
#include "ormund/format.h"
#include "ui/button.h"
#include "ui/decimalselector.h"
#include "ui/event.h"
#include "ui/focusiterator.h"
#include "ui/group.h"
#include "ui/gui.h"
#include "ui/hboxlayout.h"
#include "ui/inputline.h"
#include "ui/multilinestatic.h"
#include "ui/numberdialog.h"
#include "ui/root.h"
#include "ui/spacer.h"
#include "ui/standarddialog.h"
#include "ui/standardlistbox.h"
#include "ui/statictext.h"
#include "ui/stringlist.h"
#include "ui/vboxlayout.h"

namespace {

// Lets the user change a planet and its starbase with single keys, directly in the object that the
// caller passes in. The window turns a key into one dialog, and the dialogs here write to the
// planet only once they are confirmed. After each handled key the window raises its change signal,
// on which the tiles redraw and the key buttons check their rule again. The two larger dialogs
// build their own windows, run the root's loop and read their widgets after it has returned.
constexpr int MAX_PLANET_ID = 500;
// The limit for entering posts directly with 'd'; the population dialog has its own, higher limit
// of 1000.
constexpr int MAX_DEFENSE = 600;
constexpr int MAX_BASE_FIGHTERS = 60;
constexpr int MAX_BASE_DEFENSE = 200;
// What a setup file keeps of the defense posts; the population editor stays within it.
constexpr int MAX_POPULATION_DEFENSE = 1000;

// Changes the planet's id rather than a name: the names belong to the game, one for each id, and
// the id of the chosen entry is what gets stored.
void editPlanetName(GSimPlanet& planet)
{
    // The names come from the game, so without one there is nothing to choose from.
    if (sim_game_interface == nullptr) {
        return;
    }
    UIStringList list;
    for (int id = 1; id <= MAX_PLANET_ID; ++id) {
        list.add(id, sim_game_interface->getPlanetName(id));
    }
    list.sortAlphabetically();
    int id = 0;
    if (chooseSimListEntry(list, 20, 20 * simEmWidth(), planet.getId(), "Set Planet Name", id)) {
        planet.setId(id);
    }
}

void editPlanetFriendlyCode(GSimPlanet& planet)
{
    if (ui_root.ptr() == nullptr) {
        return;
    }
    GFCodeList list;
    for (uint32_t i = 0; i < fcode_list.size(); ++i) {
        // Only codes flagged for planets are offered; the current code is set in the window first,
        // so that editing starts from it.
        if ((fcode_list[i].getFlags() & GFCode::fc_Planet) != 0) {
            list.add(fcode_list[i]);
        }
    }
    WFCodeWindow window(translate("Set Friendly Code"), list);
    window.setCode(planet.getFriendlyCode());
    ui_root->centerWindow(&window);
    ui_root->add(&window);
    if (ui_root->run() == cmd_Ok) {
        planet.setFriendlyCode(window.getCode());
    }
    // The window is a local object, so it must leave the root before this function ends, whichever
    // way it was closed.
    ui_root->remove(&window);
}

void editBeamTech(GSimPlanet& planet)
{
    UIStringList list;
    // Entry 0 removes the starbase: it stores beam tech 0, and the signal raised after the key
    // then disables the buttons G, S, T and W.
    list.add(0, translate("0 - No base"));
    for (int i = 1; i <= NUM_BEAMS; ++i) {
        list.add(i, formatText(translate("%X - %s"), i, getBeamName(i)));
    }
    int tech = 0;
    if (chooseSimListEntry(list, list.getCount(), list.getWidth(1, 0), planet.getBeamTech(),
                           "Set Starbase Beam Tech", tech)) {
        planet.setBeamTech(tech);
    }
}

void editTorpedoTech(GSimPlanet& planet)
{
    // Has no entry 0, unlike the beam list: handleKey opens this dialog only for a planet with a
    // starbase, and the base is given up through the beam tech.
    UIStringList list;
    for (int i = 1; i <= NUM_TORPS; ++i) {
        list.add(i, formatText(translate("%X - %s"), i, getLauncherName(i)));
    }
    int tech = 0;
    if (chooseSimListEntry(list, list.getCount(), list.getWidth(1, 0), planet.getTorpedoTech(),
                           "Set Starbase Torp Tech", tech)) {
        planet.setTorpedoTech(tech);
    }
}

}  // namespace

// The holder owns the tiles, groups and buttons made here, while the planet stays the caller's.
// The tiles and the editor share that one planet object, so a value set by a key is what the tiles
// read at their next redraw.
WSimPlanetEditor::WSimPlanetEditor(GSimPlanet& planet)
    : UIWindow(translate("Edit Planet"), 0, 2, 5), m_planet(&planet), m_holder()
{
    setLayout(&UIVBoxLayout::instance5);
    WSimPlanetPlanetTile* planetTile = m_holder.add(new WSimPlanetPlanetTile(planet));
    WSimPlanetBaseTile* baseTile = m_holder.add(new WSimPlanetBaseTile(planet));
    UIGroup* buttons = m_holder.add(new UIGroup(&UIHBoxLayout::instance5, 0));
    buttons->add(m_holder.add(new UIButton(cmd_Ok, translate("OK"), 13, bm_Stop)));
    buttons->add(m_holder.add(new UIButton(cmd_Cancel, translate("Cancel"), 27, bm_Stop)));
    // Only ends the loop with its own code. The planet is not touched here; the caller takes it
    // out of the setup when it gets cmd_NoPlanet.
    buttons->add(m_holder.add(new UIButton(cmd_NoPlanet, translate("Del - No Planet"), 127, bm_Stop)));
    buttons->add(m_holder.add(new UISpacer()));
    add(planetTile);
    add(baseTile);
    add(buttons);

    // The tiles cannot notice a change of the planet by themselves; they depend on this signal,
    // which handleEvent raises.
    sig_change.add(planetTile, &WTile::redrawValues);
    sig_change.add(baseTile, &WTile::redrawValues);

    pack();

    // The key buttons go where the packed tiles put their lines. The group only carries them:
    // it covers the window, so that they lie inside it, and layouts leave it alone.
    UIGroup* keys = m_holder.add(new UIGroup());
    keys->setExtent(getExtent(), true);
    planetTile->addKeyButtons(*keys, m_holder);
    baseTile->addKeyButtons(*keys, m_holder);
    add(keys);
    // The tiles put their buttons into the group themselves, so the editor finds them by walking
    // it. The cast picks the buttons that have an enable rule and passes over other widgets.
    for (UIWidget* w = keys->getFirstChild(); w != nullptr; w = w->getNext()) {
        if (WSimPlanetEditButton* button = dynamic_cast<WSimPlanetEditButton*>(w)) {
            sig_change.add(button, &WSimPlanetEditButton::updateEnabled);
        }
    }
}

WSimPlanetEditor::~WSimPlanetEditor() = default;

bool WSimPlanetEditor::handleEvent(const UIEvent& event, bool secondPass)
{
    // The signal follows each key that handleKey knows, even if its dialog was cancelled or a
    // starbase key had no base to work on; the redraw then shows the same values.
    if (event.type == ev_Key && handleKey(event.code)) {
        sig_change.raise();
        return true;
    }
    return UIWindow::handleEvent(event, secondPass);
}

// True means that the key belongs to the editor, not that the planet has changed. Numbers go
// through the local value first, so a cancelled dialog leaves the planet's field alone.
bool WSimPlanetEditor::handleKey(int key)
{
    GSimPlanet& p = *m_planet;
    int value = 0;
    switch (key) {
        case 'n':
            editPlanetName(p);
            return true;
        case 'o':
            editUnitOwner(p);
            return true;
        case 'i':
            if (editSimNumber(1, MAX_PLANET_ID, 10, p.getId(), "Set Id", "Id:", value)) {
                p.setId(value);
            }
            return true;
        case 'f':
            editPlanetFriendlyCode(p);
            return true;
        case 'd':
            if (editSimNumber(0, MAX_DEFENSE, 10, p.getDefense(), "Set Defense", "Defense:", value)) {
                p.setDefense(value);
            }
            return true;
        case 'p':
            editPopulation(p);
            return true;
        case 'b':
            editBeamTech(p);
            return true;
        case 'g':
            // The base is tested here as well as in the buttons, because a key can be typed while
            // its button is disabled. The test comes first, so no dialog opens without a base, yet
            // the key still counts as handled.
            if (p.hasBase() && editSimNumber(0, MAX_BASE_FIGHTERS, 10, p.getBaseFighters(),
                                             "Set Base Fighters", "Fighters:", value)) {
                p.setBaseFighters(value);
            }
            return true;
        case 's':
            if (p.hasBase() && editSimNumber(0, MAX_BASE_DEFENSE, 10, p.getBaseDefense(), "Set Base Defense",
                                             "Defense:", value)) {
                p.setBaseDefense(value);
            }
            return true;
        case 't':
            if (p.hasBase()) {
                editTorpedoTech(p);
            }
            return true;
        case 'w':
            if (p.hasBase()) {
                editStarbaseTorpedoes(p);
            }
            return true;
        default:
            return false;
    }
}

void editPopulation(GSimPlanet& planet)
{
    if (ui_root.ptr() == nullptr) {
        return;
    }
    // The example: the clans that the current posts need (60 posts for a planet with hardly any).
    int64_t posts = planet.getDefense();
    if (posts < 10) {
        posts = 60;
    }
    // The inverse of the calculation after the dialog: 60 posts need 10 * 10 + 50 = 150 clans,
    // while up to 50 posts need one clan each.
    const int64_t clans = posts >= 50 ? (posts - 50) * (posts - 50) + 50 : posts;

    SDL_Surface* surface = ui_screen.ptr() != nullptr ? ui_screen->getSurface() : nullptr;
    const int width = surface != nullptr ? surface->w / 2 : 320;
    UIWindow window(translate("Edit Population"), 0, 2, 5);
    window.setLayout(&UIVBoxLayout::instance5);
    UIMultilineStatic text(
        1,
        formatText(translate("Enter population of the planet. ZVN II will then compute the "
                             "maximum possible number of defense posts supported by that "
                             "population. For example, %d clans support up to %d defense "
                             "posts."),
                   int(clans), int(posts)),
        width, 0);
    UIGroup inputRow(&UIHBoxLayout::instance5, 0);
    UIInputLine input(6, 10, 0, st_DigitsOnly | st_Framed, 0);
    UIStaticText unit(translate("clans"), 0);
    UIGroup buttons(&UIHBoxLayout::instance5, 0);
    UIButton ok(cmd_Ok, translate("OK"), 13, bm_Stop);
    UIButton cancel(cmd_Cancel, translate("Cancel"), 27, bm_Stop);
    UISpacer spacer;
    inputRow.add(&input);
    inputRow.add(&unit);
    buttons.add(&ok);
    buttons.add(&cancel);
    buttons.add(&spacer);
    window.add(&text);
    window.add(&inputRow);
    window.add(&buttons);

    window.pack();
    input.requestFocus();
    ui_root->centerWindow(&window);
    ui_root->add(&window);
    const int result = ui_root->run();
    ui_root->remove(&window);

    int population = 0;
    if (result != cmd_Ok || !parseInt(input.getText(), population)) {
        return;
    }
    int defense = population;
    // Up to 50 clans support one post each; beyond that only the square root of the excess counts,
    // and adding 0.5 rounds it to the nearest number. 150 clans give 50 + 10 = 60 posts; 161 clans
    // give a root of about 10.54 and so 61 posts.
    if (population > 50) {
        defense = 50 + int(std::sqrt(double(population) - 50.0) + 0.5);
    }
    // A setup file keeps at most 1000 posts; more would be lost on the next load.
    planet.setDefense(std::clamp(defense, 0, MAX_POPULATION_DEFENSE));
}

void editStarbaseTorpedoes(GSimPlanet& planet)
{
    if (ui_root.ptr() == nullptr) {
        return;
    }
    // Owns the whole dialog until the function returns. The lines therefore still exist when their
    // counts are read after the loop, but the window has to be removed from the root before that.
    ObjectHolder holder;
    UIWindow* window = holder.add(new UIWindow(translate("Starbase Torpedoes"), 0, 2, 5));
    window->setLayout(&UIVBoxLayout::instance5);
    UIGroup* lines = holder.add(new UIGroup(&UIVBoxLayout::instance0, 0));
    // Indexed by type minus 1, since torpedo types start at 1.
    WSimPlanetTorpLine* torpLines[NUM_TORPS];
    for (int type = 1; type <= NUM_TORPS; ++type) {
        torpLines[type - 1] = holder.add(new WSimPlanetTorpLine(type, planet.getNumBaseTorpedoes(type)));
        lines->add(torpLines[type - 1]);
    }
    // The range is that of the lines' ids, which are their torpedo types.
    lines->add(holder.add(new UIFocusIterator(1, NUM_TORPS, fi_UpDown | fi_Page | fi_HomeEnd)));
    UIGroup* buttons = holder.add(new UIGroup(&UIHBoxLayout::instance5, 0));
    buttons->add(holder.add(new UIButton(cmd_Ok, translate("OK"), 13, bm_Stop)));
    buttons->add(holder.add(new UIButton(cmd_Cancel, translate("Cancel"), 27, bm_Stop)));
    buttons->add(holder.add(new UISpacer()));
    window->add(lines);
    window->add(buttons);

    const int tech = planet.getTorpedoTech();
    // Starts on the line of the base's own torpedo tech: tech 7 gives index 6. A tech outside the
    // valid range, such as 0, falls back to the first line.
    torpLines[(tech >= 1 && tech <= NUM_TORPS ? tech : 1) - 1]->requestFocus();
    window->pack();
    ui_root->alignWindow(window, 2, 2, 10);
    ui_root->add(window);
    const int result = ui_root->run();
    ui_root->remove(window);

    // Until here the new counts exist only in the lines, so Cancel has nothing to undo.
    if (result == cmd_Ok) {
        for (int type = 1; type <= NUM_TORPS; ++type) {
            planet.setNumBaseTorpedoes(type, torpLines[type - 1]->getValue());
        }
    }
}
