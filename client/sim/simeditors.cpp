// The field editors of simulator units.
#include "client/sim/simeditors.h"

#include <algorithm>
#include <cstdint>

#include "client/sim/fcodewindow.h"
#include "client/sim/simdialogs.h"
#include "client/sim/simglobals.h"
#include "client/sim/simtext.h"
#include "game/fcode.h"
#include "game/gameconfig.h"
#include "game/hull.h"
#include "game/shiplist.h"
#include "game/simship.h"
#include "game/simstate.h"
#include "io/translate.h"
#include "ormund/format.h"
#include "ormund/holder.h"
#include "ui/button.h"
#include "ui/combobox.h"
#include "ui/decimalselector.h"
#include "ui/event.h"
#include "ui/focusiterator.h"
#include "ui/gridlayout.h"
#include "ui/group.h"
#include "ui/gui.h"
#include "ui/hboxlayout.h"
#include "ui/inputdialog.h"
#include "ui/messagebox.h"
#include "ui/numberdialog.h"
#include "ui/root.h"
#include "ui/spacer.h"
#include "ui/standarddialog.h"
#include "ui/standardlistbox.h"
#include "ui/statictext.h"
#include "ui/stringlist.h"
#include "ui/vboxlayout.h"
#include "ui/window.h"

namespace {

// What setup files and the combat engines take per ship.
constexpr int MAX_BEAMS = 20;
constexpr int MAX_LAUNCHERS = 20;
constexpr int MAX_BAYS = 50;

// Custom ships.
constexpr int MAX_CUSTOM_CREW = 10000;
constexpr int MAX_CUSTOM_MASS = 10000;
constexpr int MAX_CUSTOM_AMMO = 10000;

// Ids of the weapon dialogs' widgets.
constexpr int ID_TYPE = 1000;
// The ids follow the order of the rows, because the focus iterator is given the first and the last
// of them; without an ammunition row the last is ID_COUNT.
constexpr int ID_COUNT = 1001;
constexpr int ID_AMMO = 1002;
// The "Fighters" entry of a custom ship's secondary weapon.
constexpr int TYPE_FIGHTERS = 11;

// The ship itself is recognised by its address, so its own id does not count as taken. This needs
// a reference to the ship inside sim_state(); a copy of it would find its own id in use.
bool isIdTakenByAnother(const GSimShip& ship, int id)
{
    const GSimState& state = sim_state();
    for (int i = 0; i < state.getNumShips(); ++i) {
        const GSimShip& other = state.getShip(i);
        if (&other != &ship && other.getId() == id) {
            return true;
        }
    }
    return false;
}

// The weapon dialog: rows "Type:" (the combo box with its buttons), "Count:" and, when given,
// the ammunition row; OK and Cancel. Returns the stop code.
int runWeaponDialog(const char* title, UIComboBox& type, UIDecimalSelector& count, UIDecimalSelector* ammo,
                    const char* ammoLabel)
{
    // Without a root no dialog can run. The answer is that of a cancelled one, so the callers
    // change nothing.
    if (ui_root.ptr() == nullptr) {
        return cmd_Cancel;
    }
    // Declared before the window and the groups and therefore destroyed after them: it keeps the
    // grid layout and the combo box's helper objects alive as long as they are in use.
    ObjectHolder holder;
    UIWindow window(translate(title), 0, 2, 5);
    window.setLayout(&UIVBoxLayout::instance5);
    UIGroup grid(holder.add(new UIGridLayout(2, 5, 0)), 0);
    UIStaticText typeLabel(translate("Type:"), 0);
    UIStaticText countLabel(translate("Count:"), 0);
    UIStaticText ammoText(ammoLabel != nullptr ? simple_string(translate(ammoLabel)) : simple_string(), 0);
    UIGroup buttons(&UIHBoxLayout::instance5, 0);
    UIButton ok(cmd_Ok, translate("OK"), 13, bm_Stop);
    UIButton cancel(cmd_Cancel, translate("Cancel"), 27, bm_Stop);
    UISpacer spacer;
    UIFocusIterator focus(ID_TYPE, ammo != nullptr ? ID_AMMO : ID_COUNT, fi_UpDown);

    grid.add(&typeLabel);
    addComboBoxWithButtons(grid, &type, holder);
    grid.add(&countLabel);
    grid.add(&count);
    if (ammo != nullptr) {
        grid.add(&ammoText);
        grid.add(ammo);
    }
    window.add(&grid);
    buttons.add(&ok);
    buttons.add(&cancel);
    buttons.add(&spacer);
    window.add(&buttons);
    window.add(&focus);

    window.pack();
    type.requestFocus();
    ui_root->centerWindow(&window);
    ui_root->add(&window);
    const int result = ui_root->run();
    // The window is a local object, so it has to leave the root before this function returns.
    ui_root->remove(&window);

    // The selectors belong to the caller and outlive the dialog's groups.
    if (UIWidgetContainer* owner = type.getOwner()) {
        // addComboBoxWithButtons decides where the combo box is placed, so its actual owner is
        // asked. The count and the ammunition were added to the grid here and are taken from it
        // directly.
        owner->remove(&type);
    }
    grid.remove(&count);
    if (ammo != nullptr) {
        grid.remove(ammo);
    }
    return result;
}

// The beam entries or launcher entries of the weapon combo boxes, "No weapon" first.
void addWeaponEntries(UIStringList& list, bool beams)
{
    // The ids of the entries are the weapon type numbers that the editors store in the ship; 0 is
    // read there as the wish to disarm it.
    list.add(0, translate("No weapon"));
    for (int i = 1; i <= (beams ? NUM_BEAMS : NUM_TORPS); ++i) {
        list.add(i, beams ? getBeamName(i) : getLauncherName(i));
    }
}

}  // namespace

// Accepts 0, the custom ship, up to the number of hulls; any other number leaves the ship
// untouched. The hull is set first, as the limits below apply to the values the ship has
// afterwards.
void applyHullType(GSimShip& ship, int hull)
{
    if (hull < 0 || hull > getNumHulls()) {
        return;
    }
    ship.setHullType(hull);
    // A ship list may list more than a setup file or an engine takes, or (damaged) less than
    // nothing.
    const struct {
        // Getter and setter as member pointers let one loop serve all six values.
        int32_t (GSimShip::*get)() const;
        void (GSimShip::*set)(int32_t);
        int max;
    } limits[] = {
        {&GSimShip::getNumBeams, &GSimShip::setNumBeams, MAX_BEAMS},
        {&GSimShip::getNumLaunchers, &GSimShip::setNumLaunchers, MAX_LAUNCHERS},
        {&GSimShip::getNumBays, &GSimShip::setNumBays, MAX_BAYS},
        {&GSimShip::getAmmo, &GSimShip::setAmmo, INT32_MAX},
        {&GSimShip::getCrew, &GSimShip::setCrew, INT32_MAX},
        {&GSimShip::getMass, &GSimShip::setMass, INT32_MAX},
    };
    // With these limits 25 beams become 20 and a crew of -3 becomes 0. A value inside its range is
    // not written again.
    for (const auto& l : limits) {
        const int32_t value = (ship.*l.get)();
        const int32_t clamped = std::clamp<int32_t>(value, 0, l.max);
        if (clamped != value) {
            (ship.*l.set)(clamped);
        }
    }
}

void editShipName(GSimShip& ship)
{
    simple_string name = ship.getName();
    // The dialog works on a copy, so the ship's name changes only when it is confirmed.
    if (inputDialog(name, GSimObject::NAME_LENGTH, translate("Set Ship Name"), translate("Name:"), 20, 0)) {
        ship.setName(name);
    }
}

void editShipId(GSimShip& ship)
{
    UIDecimalSelector selector(0, 1, 999, 10);
    selector.setValue(ship.getId());
    // Runs until the user cancels or picks a free number. After a clash the selector still holds
    // the refused number, and the next round starts from there. Confirming the ship's present id
    // is accepted, since only other ships are compared.
    while (numberDialog(selector, translate("Set Id"), translate("Id:"))) {
        const int id = selector.getValue();
        if (!isIdTakenByAnother(ship, id)) {
            ship.setId(id);
            return;
        }
        messageBox(
            translate(
                "This Id number is already in use in this simulation setup. Please choose another one."),
            translate("Battle Simulator"));
    }
}

void editShipDamage(GSimShip& ship)
{
    int damage = 0;
    if (editSimNumber(0, ship.getMaxDamage(), 10, ship.getDamage(), "Set Damage", "Damage [%]:", damage)) {
        ship.setDamage(damage);
        // The shield limit is read after the new damage is stored. If it has fallen to 60, a
        // shield of 100 is lowered to 60, while one of 40 stays; a negative limit counts as 0.
        if (ship.getShield() > ship.getMaxShield()) {
            ship.setShield(std::max(0, int(ship.getMaxShield())));
        }
    }
}

void editShipShield(GSimShip& ship)
{
    int shield = 0;
    if (editSimNumber(0, ship.getMaxShield(), 10, ship.getShield(), "Set Shield Level",
                      "Shield [%]:", shield)) {
        ship.setShield(shield);
    }
}

void editShipMass(GSimShip& ship)
{
    // Only a custom ship has a mass to edit; for the others the call does nothing.
    if (!ship.isCustomShip()) {
        return;
    }
    int mass = 0;
    if (editSimNumber(1, MAX_CUSTOM_MASS, 100, ship.getMass(), "Set Mass", "Mass [kt]:", mass)) {
        ship.setMass(mass);
    }
}

void editShipCrew(GSimShip& ship)
{
    int max = MAX_CUSTOM_CREW;
    if (!ship.isCustomShip()) {
        const GHull* hull = ship.findHull();
        if (hull == nullptr) {
            return;
        }
        // A ship with a known hull is limited by that hull's crew, a custom ship by the constant
        // above. As the range starts at 1, a hull with a crew of 0 still gives the range 1..1.
        max = hull->getMaxCrew();
    }
    int crew = 0;
    if (editSimNumber(1, max, 10, ship.getCrew(), "Set Crew", "Crew:", crew)) {
        ship.setCrew(crew);
    }
}

void editShipHullType(GSimShip& ship, bool chooseOwner)
{
    UIStringList list;
    const int numHulls = getNumHulls();
    for (int h = 1; h <= numHulls; ++h) {
        list.add(h, getHull(h).getName());
    }
    // Sorted before the custom entry is put in front, which would otherwise end up among the hull
    // names. The ids remain hull numbers, so the order has no effect on what is chosen.
    list.sortAlphabetically();
    list.addFirst(0, translate("Custom Ship"));

    int hull = 0;
    if (!chooseSimListEntry(list, 20, list.getWidth(1, 10), ship.getHullType(), "Set Hull Type", hull)) {
        return;
    }
    // Has to be read before applyHullType replaces it, or the test below could not tell a new hull
    // from the old one.
    const int oldHull = ship.getHullType();
    applyHullType(ship, hull);
    if (chooseOwner && hull != oldHull && hull != 0) {
        int builders = 0, builder = 0;
        for (int p = 1; p <= NUM_PLAYERS; ++p) {
            if (findTruehullSlot(p, hull) != 0) {
                ++builders;
                builder = p;
            }
        }
        // The owner follows the hull only when exactly one player has it in a truehull slot. With
        // two or more, builder holds just the last one found and is not used. The friendly code is
        // reset along with the owner.
        if (builders == 1 && builder != ship.getOwner()) {
            ship.setOwner(builder);
            ship.setFriendlyCode("???");
        }
    }
}

void editUnitOwner(GSimObject& unit)
{
    UIStringList list;
    for (int p = 1; p <= 12; ++p) {
        // %X keeps the player's number to one character: 10 is shown as A, 11 as B and 12 as C.
        list.add(p, formatText("%X - %s", p, getPlayerShortName(p)));
    }
    int owner = 0;
    if (chooseSimListEntry(list, 12, 15 * simEmWidth(), unit.getOwner(), "Set Owner", owner)) {
        unit.setOwner(owner);
    }
}

void editShipEngine(GSimShip& ship)
{
    UIStringList list;
    for (int e = 1; e <= NUM_ENGINES; ++e) {
        list.add(e, formatText("%X - %s", e, getEngineName(e)));
    }
    int engine = 0;
    if (chooseSimListEntry(list, NUM_ENGINES, 20 * simEmWidth(), ship.getEngineType(), "Set Engine Type",
                           engine)) {
        ship.setEngineType(engine);
    }
}

void editShipLevel(GSimShip& ship)
{
    UIStringList list;
    const int levels = config.NumExperienceLevels;
    // The highest level is included, so a setting of 4 gives five entries, 0 to 4. That is why the
    // dialog takes its height from the count of the list.
    for (int level = 0; level <= levels; ++level) {
        list.add(level, formatText("%X - %s", level, getExperienceLevelName(level)));
    }
    int level = 0;
    if (chooseSimListEntry(list, list.getCount(), 20 * simEmWidth(), ship.getExperienceLevel(),
                           "Set Experience Level", level)) {
        ship.setExperienceLevel(level);
    }
}

void editShipAggressiveness(GSimShip& ship)
{
    UIStringList list;
    list.add(GSimShip::agg_Kill, translate("! - Kill Mission"));
    list.add(GSimShip::agg_Passive, translate("0 - Passive Ship"));
    // An aggressiveness is either one of the agg_ constants or the number of a player, the primary
    // enemy; the ids 1 to 12 can therefore be stored as they are.
    for (int p = 1; p <= 12; ++p) {
        list.add(p, formatText(translate("%X - Primary Enemy %s"), p, getPlayerAdjective(p)));
    }
    list.add(GSimShip::agg_NoFuel, translate("Z - No Fuel"));
    int agg = 0;
    if (chooseSimListEntry(list, 15, 20 * simEmWidth(), ship.getAggressiveness(), "Set Aggressiveness",
                           agg)) {
        ship.setAggressiveness(agg);
        // A ship on a kill mission or without fuel cannot stay cloaked.
        if ((agg == GSimShip::agg_Kill || agg == GSimShip::agg_NoFuel) && ship.isCloaked()) {
            ship.setFlags(ship.getFlags() & ~GSimObject::fl_Cloaked);
        }
    }
}

void editShipFriendlyCode(GSimShip& ship)
{
    if (ui_root.ptr() == nullptr) {
        return;
    }
    const bool armed = ship.hasWeapons();
    // The window keeps only a pointer to this list, so the list must be declared first and thus be
    // destroyed last.
    GFCodeList list;
    for (uint32_t i = 0; i < fcode_list.size(); ++i) {
        const GFCode& code = fcode_list[i];
        // A code needs fc_Ship to be offered at all. If it has fc_CapitalShip as well, the ship
        // must also be armed, so an unarmed one sees only the codes without that flag.
        if ((code.getFlags() & GFCode::fc_Ship) != 0 &&
            ((code.getFlags() & GFCode::fc_CapitalShip) == 0 || armed)) {
            list.add(code);
        }
    }
    WFCodeWindow window(translate("Set Friendly Code"), list);
    window.setCode(ship.getFriendlyCode());
    ui_root->centerWindow(&window);
    ui_root->add(&window);
    if (ui_root->run() == cmd_Ok) {
        ship.setFriendlyCode(window.getCode());
    }
    ui_root->remove(&window);
}

void editPrimaryWeapon(GSimShip& ship)
{
    int max = MAX_BEAMS;
    if (!ship.isCustomShip()) {
        const GHull* hull = ship.findHull();
        if (hull == nullptr) {
            return;
        }
        // The hull's own number of beams is the limit, held within 0..20: a hull that lists 25
        // allows 20.
        max = std::clamp(hull->getMaxBeams(), 0, MAX_BEAMS);
    }
    // A hull without beams has nothing to choose, unless the ship still carries some. Then the
    // dialog opens with the count range 0..0, and OK removes them.
    if (ship.getNumBeams() == 0 && max == 0) {
        return;
    }

    UIStringList entries;
    addWeaponEntries(entries, true);
    UIComboBox type(ID_TYPE, 0, NUM_BEAMS, entries);
    // An unarmed ship starts on the last beam type with a count of 0, so raising the count is
    // enough to arm it.
    type.setValue(ship.getNumBeams() > 0 ? ship.getBeamType() : NUM_BEAMS);
    UIDecimalSelector count(ID_COUNT, 0, max, 1);
    count.setValue(ship.getNumBeams());

    if (runWeaponDialog("Set Primary Weapon", type, count, nullptr, nullptr) != cmd_Ok) {
        return;
    }
    // Type and count are stored together. If either is 0 both become 0, so 5 beams of "No weapon"
    // and 0 beams of type 3 both end as an unarmed ship.
    if (type.getValue() != 0 && count.getValue() != 0) {
        ship.setNumBeams(count.getValue());
        ship.setBeamType(type.getValue());
    } else {
        ship.setNumBeams(0);
        ship.setBeamType(0);
    }
}

void editSecondaryWeapon(GSimShip& ship)
{
    if (ship.isCustomShip()) {
        UIStringList entries;
        addWeaponEntries(entries, false);
        entries.add(TYPE_FIGHTERS, translate("Fighters"));
        UIComboBox type(ID_TYPE, 0, TYPE_FIGHTERS, entries);
        UIDecimalSelector count(ID_COUNT, 0, MAX_LAUNCHERS, 1);
        UIDecimalSelector ammo(ID_AMMO, 0, MAX_CUSTOM_AMMO, 10);
        ammo.setValue(ship.getAmmo());
        // The bays are tested first, so a custom ship that has both bays and launchers is shown as
        // a carrier. One with neither starts on the last torpedo type with a count of 0.
        if (ship.getNumBays() > 0) {
            type.setValue(TYPE_FIGHTERS);
            count.setValue(ship.getNumBays());
        } else if (ship.getNumLaunchers() > 0) {
            type.setValue(ship.getTorpedoType());
            count.setValue(ship.getNumLaunchers());
        } else {
            type.setValue(NUM_TORPS);
            count.setValue(0);
        }

        if (runWeaponDialog("Set Secondary Weapon", type, count, &ammo, "Ammo:") != cmd_Ok) {
            return;
        }
        // Stored whatever the weapon is, so the ammunition stays even when the choice below
        // disarms the ship.
        ship.setAmmo(ammo.getValue());
        const int t = type.getValue(), n = count.getValue();
        if (t != 0 && n != 0) {
            // A ship has either bays or launchers: choosing one kind clears the other, and the
            // single count of the dialog goes to the chosen kind.
            if (t == TYPE_FIGHTERS) {
                ship.setNumLaunchers(0);
                ship.setTorpedoType(0);
                ship.setNumBays(n);
            } else {
                ship.setNumLaunchers(n);
                ship.setTorpedoType(t);
                ship.setNumBays(0);
            }
        } else {
            ship.setNumLaunchers(0);
            ship.setTorpedoType(0);
            ship.setNumBays(0);
        }
        return;
    }

    const GHull* hull = ship.findHull();
    if (hull == nullptr) {
        return;
    }
    // The hull's cargo room limits the fighters or torpedoes below; a negative figure counts as no
    // room.
    const int cargo = std::max(0, hull->getMaxCargo());
    if (hull->getNumBays() > 0) {
        // A carrier always carries its hull's bays; only the fighters are chosen.
        ship.setNumBays(std::min(hull->getNumBays(), MAX_BAYS));
        // The bays and the cleared launchers are written before the dialog opens and so remain
        // after Cancel; only the number of fighters depends on OK.
        ship.setTorpedoType(0);
        ship.setNumLaunchers(0);
        int fighters = 0;
        if (editSimNumber(0, cargo, 10, ship.getAmmo(), "Set Number of Fighters", "Fighters:", fighters)) {
            ship.setAmmo(fighters);
        }
        return;
    }
    // A hull with neither bays nor launchers offers no secondary weapon, and the ship is left as
    // it is.
    if (hull->getMaxLaunchers() <= 0) {
        return;
    }

    // From here on the hull has launchers and no bays, so bays left over on the ship are dropped,
    // even if the dialog is then cancelled.
    ship.setNumBays(0);
    UIStringList entries;
    addWeaponEntries(entries, false);
    UIComboBox type(ID_TYPE, 0, NUM_TORPS, entries);
    type.setValue(ship.getNumLaunchers() > 0 ? ship.getTorpedoType() : NUM_TORPS);
    UIDecimalSelector count(ID_COUNT, 0, std::min(hull->getMaxLaunchers(), MAX_LAUNCHERS), 1);
    count.setValue(ship.getNumLaunchers());
    UIDecimalSelector torpedoes(ID_AMMO, 0, cargo, 10);
    torpedoes.setValue(ship.getAmmo());

    if (runWeaponDialog("Set Secondary Weapon", type, count, &torpedoes, "Torpedoes:") != cmd_Ok) {
        return;
    }
    ship.setAmmo(torpedoes.getValue());
    // As with the beams, a 0 in either field clears both. The torpedoes stored just above are
    // kept.
    if (count.getValue() != 0 && type.getValue() != 0) {
        ship.setNumLaunchers(count.getValue());
        ship.setTorpedoType(type.getValue());
    } else {
        ship.setNumLaunchers(0);
        ship.setTorpedoType(0);
    }
}
