// The tiles: the base's modes and geometry, the labels and values of the ship, planet and
// starbase tiles, their key buttons and the signals that repaint their values.
#include "client/sim/tile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/sim/simplanetbasetile.h"
#include "client/sim/simplaneteditbutton.h"
#include "client/sim/simplanetplanettile.h"
#include "tests/client/sim/sim_helpers.h"
#include "tests/support/uiharness.h"
#include "ui/gui.h"

namespace {

using simtest::EM;
using simtest::GLYPH;
using simtest::LINE;

// Members are built in order, so env exists before game, and both exist before the body runs. The
// font is written into env's resource directory ahead of startGui(), so that the GUI starts with
// it in place.
struct Stage {
    uitest::UiEnvironment env{simtest::laterGui()};
    simtest::SimGame game;
    Stage()
    {
        simtest::writeWideEmFont(env.resourceDir() + "/font2.fnt");
        env.startGui();
    }
};

// The three ship tiles in a window of style 2, over a list of the setup that is not shown.
struct ShipTiles {
    // The list comes first because the three tiles are constructed with a reference to it; being
    // destroyed in reverse order, they also go before it.
    WSimListWithHandler list{sim_state()};
    UIWindow window{"Tiles", 0, 2, 5};
    WSimShipTypeTile type{list};
    WSimShipDamageTile damage{list};
    WSimShipWeaponTile weapon{list};
    UIGroup keys;
    ObjectHolder holder;

    ShipTiles()
    {
        window.setLayout(&UIVBoxLayout::instance5);
        // The weapon tile is given a title line here, so its values and buttons start one title
        // height lower. Position checks add getTitleHeight() for this reason.
        weapon.setTitle("Weapons");
        weapon.setMode(WTile::tm_TitleAndContent);
        window.add(&type);
        window.add(&damage);
        window.add(&weapon);
        window.pack();
        ui_root->centerWindow(&window);
        // The group only carries the buttons (placed on the screen); covering the window, it
        // holds them inside. Set before the buttons come, since moving a group moves them.
        keys.setExtent(window.getExtent(), true);
        // The order of these three calls is the order of the buttons in the group, which
        // KeyButtonsSitAtTheRightEndOfTheirLines checks through the first child.
        weapon.addKeyButtons(keys, holder);
        type.addKeyButtons(keys, holder);
        damage.addKeyButtons(keys, holder);
        window.add(&keys);
        // Showing and drawing the window once here gets the first full paint out of the way; tests
        // clear the text log before they look at later output.
        ui_root->add(&window);
        ui_root->redrawDirty();
    }
    // The window is a member, so it has to leave ui_root before the members are destroyed.
    ~ShipTiles() { ui_root->remove(&window); }

    // Looks a button up by its exact caption among the group's children. The result is null when
    // there is none, so callers check it before use.
    UIButton* button(const char* text)
    {
        for (UIWidget* w = keys.getFirstChild(); w != nullptr; w = w->getNext()) {
            if (auto* b = dynamic_cast<UIButton*>(w); b != nullptr && b->getText() == text) {
                return b;
            }
        }
        return nullptr;
    }
};

// The texts drawn inside the tile's value area (from fromX on, below the title), in drawing
// order; empty texts count, the key buttons do not.
std::vector<std::string> valuesIn(uitest::TextLog& log, const WTile& tile, int fromX)
{
    std::vector<std::string> texts;
    const GfxRect& e = tile.getExtent();
    for (const uitest::DrawnText& d : log.entries()) {
        // The start point of a text decides, with right and bottom edges exclusive. Labels start
        // left of fromX and the title lies above the lower bound for y, so both drop out.
        if (d.slot == 1 && d.x >= e.x + fromX && d.x < e.x + e.w && d.y >= e.y + tile.getTitleHeight() &&
            d.y < e.y + e.h) {
            texts.push_back(d.text);
        }
    }
    return texts;
}

// The brackets keep empty texts visible: one empty text gives "[]", while no text at all gives "".
std::string joined(const std::vector<std::string>& v)
{
    std::string s;
    for (const std::string& t : v) {
        s += "[" + t + "]";
    }
    return s;
}

// Adds a ship to the shared state and returns it for filling in. No listener is told here, so
// callers set the fields first and then call notifyListeners().
GSimShip& addShip()
{
    GSimState& state = sim_state();
    GSimShip& ship = state.getShip(state.addShip());
    return ship;
}

TEST(WTile, ModesTitleHeightAndGeometry)
{
    uitest::UiEnvironment env;
    WTile tile(100, 50);
    EXPECT_EQ(tile.getMode(), WTile::tm_ContentOnly);
    UIWidgetInfo info;
    tile.getLayoutInfo(info);
    EXPECT_EQ(info.prefWidth, 100);
    EXPECT_EQ(info.prefHeight, 50) << "content only: no title line";
    EXPECT_EQ(info.minHeight, 50);
    EXPECT_EQ(info.flags, 0);
    // Without a title line the content rectangle is the whole extent.
    tile.setExtent(makeRect(10, 20, 100, 50));
    EXPECT_EQ(tile.getContentRect(0, 0), makeRect(10, 20, 100, 50));

    tile.setMode(WTile::tm_TitleAndContent);
    const int title = ui_font_heights[0];
    EXPECT_EQ(tile.getTitleHeight(), title);
    tile.getLayoutInfo(info);
    EXPECT_EQ(info.prefHeight, title + 50);
    tile.setExtent(makeRect(10, 20, 100, title + 50));
    // The two arguments are left and right margins: x is 10 + 3 = 13 and the width 100 - 3 - 4 =
    // 93. The title line pushes the top down, and the height is what remains below it.
    EXPECT_EQ(tile.getContentRect(3, 4), makeRect(13, 20 + title, 93, 50));

    // The content height of 50 no longer counts in this mode, neither for the preferred nor for
    // the minimum height.
    tile.setMode(WTile::tm_TitleOnly);
    tile.getLayoutInfo(info);
    EXPECT_EQ(info.prefHeight, title);
    EXPECT_EQ(info.minHeight, title);

    // Key buttons are placed relative to the tile, or to its content.
    UIGroup group;
    UIButton a("A", 'a'), b("B", 'b');
    tile.setMode(WTile::tm_TitleAndContent);
    // Both buttons get the same rectangle, so only the last argument separates them. The tile is
    // still at (10, 20): x is 10 + 5 = 15 for both and y is 20 + 6 = 26, plus the title height for
    // the one placed relative to the content.
    tile.placeKeyButton(group, makeRect(5, 6, 7, 8), &a, false);
    tile.placeKeyButton(group, makeRect(5, 6, 7, 8), &b, true);
    EXPECT_EQ(a.getExtent(), makeRect(15, 26, 7, 8));
    EXPECT_EQ(b.getExtent(), makeRect(15, 26 + title, 7, 8));
}

TEST(WTile, TitleIsDrawnInRole9AndNotInContentMode)
{
    uitest::UiEnvironment env;
    UIWindow window("W", 0, 2, 5);
    window.setLayout(&UIVBoxLayout::instance5);
    // The plain tile is given a title too but stays in its initial content-only mode, so a missing
    // "Untitled" in the log shows that the mode decides, not the text.
    WTile titled(100, 20), plain(100, 20);
    titled.setTitle("Titled");
    titled.setMode(WTile::tm_TitleAndContent);
    plain.setTitle("Untitled");
    window.add(&titled);
    window.add(&plain);
    window.pack();
    env.root().add(&window);
    env.root().redrawDirty();
    const uitest::DrawnText* t = env.textLog().find("Titled");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->color, 0) << "role 9 of the default scheme";
    EXPECT_EQ(t->y, titled.getExtent().y);
    EXPECT_EQ(env.textLog().find("Untitled"), nullptr);
    // The window is a local that dies before env, so the root must let go of it first.
    env.root().remove(&window);
}

TEST(SimShipTiles, WeaponTexts)
{
    Stage stage;
    ShipTiles tiles;
    const int valueX = 6 + GLYPH * 11;  // after "Aggressive:"
    // Values come in the order beams, launchers or bays, ammunition, engine, aggressiveness. Each
    // setup starts from a new ship and names only what it changes, so the expected texts also pin
    // the defaults: engine "Longreach Drive" and "Passive".
    struct Case {
        const char* what;
        void (*setup)(GSimShip&);
        const char* values;
    } cases[] = {
        {"one of each",
         [](GSimShip& s) {
             // One beam still shows its count, while launchers and torpedoes switch between
             // singular and plural; the next case turns each of these around.
             s.setNumBeams(1);
             s.setBeamType(1);
             s.setNumLaunchers(2);
             s.setTorpedoType(2);
             s.setAmmo(1);
             s.setEngineType(5);
             // A player number as aggressiveness names that player as the enemy: 5 is the Sable
             // Court. The cloak is appended to this same line.
             s.setAggressiveness(5);
             s.setFlags(GSimObject::fl_Cloaked);
         },
         "[1 x Glint Emitter][2 Burr Mine launchers][1 torpedo][Cascade Drive][Enemy Sable Court, cloaked]"},
        {"plurals the other way",
         [](GSimShip& s) {
             s.setNumBeams(2);
             s.setBeamType(3);
             s.setNumLaunchers(1);
             s.setTorpedoType(1);
             s.setAmmo(0);
             s.setAggressiveness(GSimShip::agg_Kill);
         },
         "[2 x Arc Caster][1 Flicker Dart launcher][0 torpedoes][Longreach Drive][Kill]"},
        {"fighters",
         [](GSimShip& s) {
             // With bays the second line counts bays, and the ammunition is called fighters
             // instead of torpedoes.
             s.setNumBays(1);
             s.setAmmo(2);
             s.setAggressiveness(12);
         },
         "[none][1 fighter bay][2 fighters][Longreach Drive][Enemy Alien Marauders]"},
        {"bays and fighters",
         [](GSimShip& s) {
             s.setNumBays(3);
             s.setAmmo(1);
             s.setAggressiveness(GSimShip::agg_NoFuel);
         },
         "[none][3 fighter bays][1 fighter][Longreach Drive][No fuel]"},
        {"nothing", [](GSimShip& s) { s.setFlags(GSimObject::fl_Cloaked); },
         "[none][none][][Longreach Drive][Passive, cloaked]"},
        {"numbers outside the ship list",
         [](GSimShip& s) {
             // The count decides whether a beam line appears at all; type 0 then only costs the
             // name, which becomes "#0".
             s.setNumBeams(2);
             s.setBeamType(0);
             s.setEngineType(12);
             // 20 is neither a player nor one of the named modes and is shown as "Passive".
             s.setAggressiveness(20);
         },
         "[2 x #0][none][][#12][Passive]"},
    };
    for (const Case& c : cases) {
        // Starting over for each case keeps one setup's fields from leaking into the next
        // expectation.
        simtest::resetSimulator();
        GSimShip& ship = addShip();
        c.setup(ship);
        // The signal may repaint the values by itself, so the log is cleared after it. The
        // explicit redrawValues() then leaves exactly one set of texts.
        sim_state().notifyListeners();
        stage.env.textLog().clear();
        tiles.weapon.redrawValues();
        EXPECT_EQ(joined(valuesIn(stage.env.textLog(), tiles.weapon, valueX)), c.values) << c.what;
    }
}

TEST(SimShipTiles, TypeAndDamageTexts)
{
    Stage stage;
    ShipTiles tiles;
    // The test font has a wide "m", hence the separate EM: "Name:" is four normal glyphs and one
    // m, "Damage:" six and one m. "Aggressive:" in the test above has no m and needs only GLYPH.
    const int typeX = 6 + GLYPH * 4 + EM;    // after "Name:"
    const int damageX = 6 + GLYPH * 6 + EM;  // after "Damage:"

    // No ship: the type tile shows empty fields in role 8, the damage tile its labels only.
    {
        stage.env.textLog().clear();
        tiles.type.redrawValues();
        tiles.damage.redrawValues();
        std::vector<uitest::DrawnText> empty;
        const GfxRect& e = tiles.type.getExtent();
        // valuesIn() returns bare texts, but the colour matters here too, so the log entries
        // themselves are collected.
        for (const uitest::DrawnText& d : stage.env.textLog().entries()) {
            if (d.x >= e.x + typeX && d.x < e.x + e.w && d.y >= e.y && d.y < e.y + e.h) {
                empty.push_back(d);
            }
        }
        ASSERT_EQ(empty.size(), 5u) << stage.env.textLog().dump();
        for (const uitest::DrawnText& d : empty) {
            EXPECT_EQ(d.text, "");
            EXPECT_EQ(d.color, 1) << "role 8";
        }
        // An empty string means that nothing was drawn in the value area, not that empty texts
        // were; those would show as "[]".
        EXPECT_EQ(joined(valuesIn(stage.env.textLog(), tiles.damage, damageX)), "");
        EXPECT_TRUE(stage.env.textLog().contains("Damage:"));
    }

    // This ship has no hull type yet, so crew and mass appear just as they are set here. Its
    // experience level 1 stays hidden, the empty field before the mass, until levels become usable
    // below.
    GSimShip& ship = addShip();
    ship.setName("Hornet");
    ship.setOwner(2);
    ship.setId(44);
    ship.setFriendlyCode("xq1");
    ship.setDamage(5);
    ship.setCrew(77);
    ship.setShield(95);
    ship.setMass(321);
    ship.setExperienceLevel(1);
    sim_state().notifyListeners();
    stage.env.textLog().clear();
    tiles.type.redrawValues();
    tiles.damage.redrawValues();
    EXPECT_EQ(joined(valuesIn(stage.env.textLog(), tiles.type, typeX)),
              "[Hornet][Custom Ship][Oru Clans][44][xq1]");
    EXPECT_EQ(joined(valuesIn(stage.env.textLog(), tiles.damage, damageX)),
              "[5][77][95][%][][%][][][321 kt]");
    const uitest::DrawnText* crew = stage.env.textLog().find("77");
    ASSERT_NE(crew, nullptr);
    EXPECT_EQ(crew->color, 5) << "role 1";
    // Numbers are right-aligned, so the check adds the text's width to its start and compares the
    // right edge.
    EXPECT_EQ(crew->x + crew->box.w, tiles.damage.getExtent().x + damageX + 5 * EM) << "numbers end 5 em on";

    // A real hull shows its name and its mass; experience levels show when usable.
    sim_options().setAlgorithm(GSimOptions::alg_Dravo4);
    config.NumExperienceLevels = 3;
    ship.setHullType(3);
    // Set after the hull on purpose: the tile still shows 103 kt, so with a real hull this number
    // does not reach the display. The crew shown changes from 77 to 53 as well.
    ship.setMass(999);
    sim_state().notifyListeners();
    stage.env.textLog().clear();
    tiles.type.redrawValues();
    tiles.damage.redrawValues();
    EXPECT_EQ(joined(valuesIn(stage.env.textLog(), tiles.type, typeX)),
              "[Hornet][Falcon Carrier][Oru Clans][44][xq1]");
    EXPECT_EQ(joined(valuesIn(stage.env.textLog(), tiles.damage, damageX)),
              "[5][53][95][%][][%][][Soldier][103 kt]");
}

TEST(SimShipTiles, SignalsRepaintOnlyTheValuesOfTheCurrentShip)
{
    Stage stage;
    ShipTiles tiles;
    // Two ships are added and the first is the current one, so the tiles show index 0 while index
    // 1 can change unseen.
    addShip().setName("First");
    addShip().setName("Second");
    sim_state().notifyListeners();
    EXPECT_NE(stage.env.textLog().find("First"), nullptr);

    stage.env.textLog().clear();
    sim_state().getShip(1).setName("Changed");
    sim_state().notifyListeners();
    EXPECT_EQ(stage.env.textLog().find("Changed"), nullptr) << "not the current ship";
    // Not even a label may be painted, so the whole log is required to be empty and not just free
    // of the new name.
    EXPECT_TRUE(stage.env.textLog().entries().empty()) << stage.env.textLog().dump();

    sim_state().getShip(0).setNumBeams(3);
    sim_state().getShip(0).setBeamType(2);
    sim_state().notifyListeners();
    EXPECT_NE(stage.env.textLog().find("3 x Sear Projector"), nullptr);
    EXPECT_EQ(stage.env.textLog().find("Weapons"), nullptr) << "the title is not repainted";

    stage.env.textLog().clear();
    // Removing index 0 moves the ship renamed "Changed" into its place. The text rejected above
    // must now appear, although that ship itself has not changed since.
    sim_state().removeShip(0);
    sim_state().notifyListeners();
    EXPECT_NE(stage.env.textLog().find("Changed"), nullptr) << "the structure changed: the new current ship";
}

TEST(SimShipTiles, KeyButtonsSitAtTheRightEndOfTheirLines)
{
    Stage stage;
    ShipTiles tiles;
    const int h = LINE;
    // Column 0 is the button at the right edge and column 1 the one to its left; rows count text
    // lines below the title. The weapon tile has no entry for row 2, its ammunition line.
    struct Case {
        const char* text;
        const WTile* tile;
        int column;
        int row;
    } cases[] = {
        {"N", &tiles.type, 0, 0},   {"F", &tiles.type, 0, 4},   {"D", &tiles.damage, 0, 0},
        {"L", &tiles.damage, 1, 1}, {"C", &tiles.damage, 0, 1}, {"M", &tiles.damage, 1, 2},
        {"S", &tiles.damage, 0, 2}, {"1", &tiles.weapon, 0, 0}, {"2", &tiles.weapon, 0, 1},
        {"E", &tiles.weapon, 0, 3}, {"A", &tiles.weapon, 0, 4},
    };
    for (const Case& c : cases) {
        UIButton* b = tiles.button(c.text);
        ASSERT_NE(b, nullptr) << c.text;
        const GfxRect& e = c.tile->getExtent();
        // Buttons are h - 1 wide with one pixel between them. With h = 20, for example, column 0
        // starts at w - 19 and column 1 at w - 39, ending one pixel short of its neighbour.
        const int x = c.column == 0 ? e.w - (h - 1) : e.w - 2 * h + 1;
        EXPECT_EQ(b->getExtent(), makeRect(e.x + x, e.y + c.tile->getTitleHeight() + c.row * h, h - 1, h - 1))
            << c.text;
        EXPECT_TRUE(b->hasState(st_Small)) << c.text;
        // Captions are capitals but the keys are lower case: adding 32 turns 'N' into 'n'. Digits
        // stay as they are.
        EXPECT_EQ(b->getKey(), c.text[0] >= 'A' && c.text[0] <= 'Z' ? c.text[0] + 32 : c.text[0]) << c.text;
    }
    EXPECT_EQ(tiles.keys.getFirstChild() != nullptr
                  ? std::string(static_cast<UIButton*>(tiles.keys.getFirstChild())->getText().c_str())
                  : "",
              "1")
        << "the weapon tile's buttons come first";
    EXPECT_TRUE(uitest::checkLayout(tiles.window));
}

TEST(SimPlanetTiles, PlanetAndBaseTexts)
{
    Stage stage;
    // This planet is a local and not part of the simulator state; after changing it, the test
    // calls redrawValues() on both tiles itself.
    GSimPlanet planet;
    planet.setId(7);
    planet.setOwner(3);
    planet.setFriendlyCode("NUK");
    planet.setDefense(42);
    UIWindow window("Edit Planet", 0, 2, 5);
    window.setLayout(&UIVBoxLayout::instance5);
    WSimPlanetPlanetTile planetTile(planet);
    WSimPlanetBaseTile baseTile(planet);
    window.add(&planetTile);
    window.add(&baseTile);
    window.pack();
    UIGroup keys;
    ObjectHolder holder;
    // The group gets its extent before the buttons are added, as in ShipTiles, because moving it
    // later would move them too.
    keys.setExtent(window.getExtent(), true);
    planetTile.addKeyButtons(keys, holder);
    baseTile.addKeyButtons(keys, holder);
    window.add(&keys);
    stage.env.root().add(&window);
    stage.env.root().redrawDirty();

    const int planetX = 10 + 6 + GLYPH * 14;  // after "Defense Posts:"
    const int baseX = 10 + 6 + GLYPH * 12;    // after "# Torpedoes:"
    EXPECT_EQ(planetTile.getTitle(), "Planet:");
    EXPECT_EQ(planetTile.getMode(), WTile::tm_TitleAndContent);
    // With no game attached the name field shows "-", unlike formatPlanetLine(), which uses "?".
    EXPECT_EQ(joined(valuesIn(stage.env.textLog(), planetTile, planetX)), "[-][Yskans][7][NUK][42]");
    // Without a base the first line says so and the other four are drawn as empty texts.
    EXPECT_EQ(joined(valuesIn(stage.env.textLog(), baseTile, baseX)), "[No base][][][][]");
    EXPECT_NE(stage.env.textLog().find("Starbase:"), nullptr);

    // Gives one character per button in group order, the caption or "-" when disabled.
    // updateEnabled() comes first because the planet may have changed since the last call. The
    // cast relies on the group holding nothing but the buttons of these two tiles.
    auto enabledKeys = [&]() {
        std::string s;
        for (UIWidget* w = keys.getFirstChild(); w != nullptr; w = w->getNext()) {
            auto* b = static_cast<WSimPlanetEditButton*>(w);
            b->updateEnabled();
            s += b->hasState(st_Disabled) ? "-" : b->getText().c_str();
        }
        return s;
    };
    // B stays usable without a base; the four buttons after it need one.
    EXPECT_EQ(enabledKeys(), "NOIFDPB----");

    simtest::FakeGame fake;
    simtest::AttachedGame attached(fake);
    // A beam tech above 0 creates the base, which fills all five lines and enables the last four
    // buttons.
    planet.setBeamTech(4);
    planet.setBaseFighters(12);
    planet.setBaseDefense(100);
    planet.setTorpedoTech(3);
    // Torpedoes are counted per type; this count is for type 3, the torpedo tech set above, so the
    // last line shows 8.
    planet.setNumBaseTorpedoes(3, 8);
    stage.env.textLog().clear();
    planetTile.redrawValues();
    baseTile.redrawValues();
    EXPECT_EQ(joined(valuesIn(stage.env.textLog(), planetTile, planetX)), "[World 7][Yskans][7][NUK][42]");
    EXPECT_EQ(joined(valuesIn(stage.env.textLog(), baseTile, baseX)), "[4][12][100][3][8]");
    EXPECT_EQ(enabledKeys(), "NOIFDPBGSTW");

    // Key buttons: P left of D in the planet tile's last row.
    const int h = LINE;
    UIButton* p = nullptr;
    for (UIWidget* w = keys.getFirstChild(); w != nullptr; w = w->getNext()) {
        if (static_cast<UIButton*>(w)->getText() == "P") {
            p = static_cast<UIButton*>(w);
        }
    }
    ASSERT_NE(p, nullptr);
    const GfxRect& e = planetTile.getExtent();
    // This is the formula for column 1 in the ship tile test, at row 4, the fifth and last line.
    EXPECT_EQ(p->getExtent(),
              makeRect(e.x + e.w - 2 * h + 1, e.y + planetTile.getTitleHeight() + 4 * h, h - 1, h - 1));
    EXPECT_TRUE(uitest::checkLayout(window));
    // Window, tiles and group are all locals, so the window leaves the root before they are
    // destroyed.
    stage.env.root().remove(&window);
}

}  // namespace
