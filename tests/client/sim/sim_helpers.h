// Helpers of the simulator screen tests and gallery entries: the game data of a small fixture
// game, a scripted game interface, and a frame that shows the unit list with the ship tiles as
// the simulator screen does.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "client/sim/simglobals.h"
#include "client/sim/simlistwithhandler.h"
#include "client/sim/simshipdamagetile.h"
#include "client/sim/simshiptypetile.h"
#include "client/sim/simshipweapontile.h"
#include "game/fcode.h"
#include "game/gameconfig.h"
#include "game/gamedirectory.h"
#include "game/hostconfig.h"
#include "game/racename.h"
#include "game/shiplist.h"
#include "game/simgameif.h"
#include "game/simoptions.h"
#include "game/simstate.h"
#include "ormund/holder.h"
#include "tests/support/bytewriter.h"
#include "tests/support/shiplist_fixture.h"
#include "tests/support/tempdir.h"
#include "tests/support/uienvironment.h"
#include "tools/writers/fontwriter.h"
#include "ui/button.h"
#include "ui/container.h"
#include "ui/event.h"
#include "ui/framegroup.h"
#include "ui/group.h"
#include "ui/hboxlayout.h"
#include "ui/root.h"
#include "ui/spacer.h"
#include "ui/statictext.h"
#include "ui/vboxlayout.h"
#include "ui/window.h"
#include "util/gamedir.h"

namespace simtest {

// Race names of the fixture game: "Short p" and "Adj p" would do, but readable names make the
// gallery pictures easier to judge.
inline const char* const SHORT_NAMES[11] = {"Tessa Union", "Oru Clans",   "Yskans",  "Marrow Kin",
                                            "Sable Court",    "Quill",       "Lumen",   "Vantor",
                                            "Corrinites",    "Ashfallers", "Harrowers"};
inline const char* const ADJECTIVES[11] = {"Tessa", "Oru",  "Yskan",     "Marrow",    "Sable", "Quill",
                                           "Lumen", "Vantor", "Corrinite", "Ashfall", "Harrow"};

// The fixture ship list with beam and launcher names a user would recognise as such.
inline testsupport::ShipListFixture makeFixture()
{
    testsupport::ShipListFixture f;
    const char* beams[10] = {"Glint Emitter",     "Sear Projector",   "Arc Caster", "Pulse Scourer",         "Ion Needle",
                             "Lattice Ray", "Corona Lance", "Fathom Cutter",      "Zenith Ray", "Requiem Beam"};
    const char* torps[10] = {"Flicker Dart", "Burr Mine",   "Wasp Torpedo", "Sleet Torpedo",
                             "Hammer Torpedo", "Talon Torpedo", "Cleaver Torpedo", "Tempest Torpedo",
                             "Sunder Torpedo", "Oblivion Torpedo"};
    const char* engines[9] = {"Ember Coil",      "Twin Ember Coil",   "Halyard Drive",
                              "Spindle Drive", "Cascade Drive",   "Aurora Drive",
                              "Meridian Drive",   "Farwind Drive", "Longreach Drive"};
    for (int i = 0; i < 10; ++i) {
        f.beams[size_t(i)].name = beams[i];
        f.torpedoes[size_t(i)].name = torps[i];
    }
    for (int i = 0; i < 9; ++i) {
        f.engines[size_t(i)].name = engines[i];
    }
    return f;
}

inline testsupport::ByteWriter makeRaceNames()
{
    testsupport::ByteWriter w;
    for (int i = 0; i < 11; ++i) {
        w.text(std::string("The ") + SHORT_NAMES[i], 30);
    }
    for (int i = 0; i < 11; ++i) {
        w.text(SHORT_NAMES[i], 20);
    }
    for (int i = 0; i < 11; ++i) {
        w.text(ADJECTIVES[i], 12);
    }
    return w;
}

// A list font (slot 1) with a wide "m": tiles and lists are sized in em widths of it, and with
// fixed-width glyphs they would cut the longer values that tests want to read whole. Every
// other glyph is GLYPH wide; the font is LINE high.
constexpr int EM = 20;
constexpr int GLYPH = 7;
constexpr int LINE = 14;

inline void writeWideEmFont(const std::string& path)
{
    FontWriter writer;
    const int font = writer.addFont(FontWriter::type_Plain, LINE);
    for (int c = 1; c < 256; ++c) {
        const int width = c == 'm' ? EM : GLYPH;
        std::vector<uint8_t> bits(size_t((width + 7) / 8 * LINE), 0);
        if (c != ' ') {
            // A bar, so that drawn text shows on the screen.
            for (int x = 1; x < width - 1; ++x) {
                bits[size_t(7 * ((width + 7) / 8) + x / 8)] |= uint8_t(0x80 >> (x & 7));
            }
        }
        writer.setGlyph(font, uint8_t(c), width, bits);
    }
    writer.save(path.c_str());
}

// Options of an environment whose test writes the wide list font before the toolkit starts:
//     uitest::UiEnvironment env(laterGui());
//     writeWideEmFont(env.resourceDir() + "/font2.fnt");
//     env.startGui();
inline uitest::UiOptions laterGui()
{
    uitest::UiOptions options;
    options.startGui = false;
    return options;
}

// Empties the process-wide setup and gives the options their defaults.
inline void resetSimulator()
{
    GSimState empty;
    sim_state().swap(empty);
    sim_state().notifyListeners();
    sim_options() = GSimOptions();
    sim_game_interface = nullptr;
}

// A game folder with the fixture ship list and race names, loaded with the default host
// configuration, and a clean simulator; everything is put back when it ends.
class SimGame {
   public:
    explicit SimGame(const testsupport::ShipListFixture& fixture = makeFixture())
    {
        const std::string dir = m_dir.path().string();
        fixture.writeTo(dir);
        makeRaceNames().writeFile(dir + "/race.nm");
        setGameDirectory(dir.c_str(), dir.c_str());
        setDefaultConfig();
        loadShipList();
        loadRaceNames();
        resetSimulator();
        fcode_list.clear();
    }
    ~SimGame()
    {
        resetSimulator();
        fcode_list.clear();
        setDefaultConfig();
        race_names = GRaceNameList();
        game_directory = Ptr<Directory>();
        game_file_directory = Ptr<Directory>();
    }
    SimGame(const SimGame&) = delete;
    SimGame& operator=(const SimGame&) = delete;

   private:
    testsupport::TempDir m_dir;
};

// A game that knows ships by id: status per id (0 unknown, 1 own, 2 read-only), scripted results,
// and a log of the calls.
class FakeGame : public GSimulatorGameInterface {
   public:
    simple_string getPlanetName(int32_t id) override
    {
        return simple_string(("World " + std::to_string(id)).c_str());
    }
    bool isGameLoaded() override { return true; }
    bool updateShipFromGame(GSimShip& ship) override
    {
        calls.push_back("update " + std::to_string(ship.getId()));
        if (updateResult) {
            ship.setName("From game");
        }
        return updateResult;
    }
    bool writeShipToGame(const GSimShip& ship) override
    {
        calls.push_back("write " + std::to_string(ship.getId()));
        return writeResult;
    }
    int getShipStatus(const GSimShip& ship) override
    {
        auto it = status.find(ship.getId());
        return it != status.end() ? it->second : 0;
    }
    bool jumpToShip(const GSimShip& ship) override
    {
        calls.push_back("jump " + std::to_string(ship.getId()));
        return jumpResult;
    }

    std::map<int, int> status;
    bool updateResult = true;
    bool writeResult = true;
    bool jumpResult = true;
    std::vector<std::string> calls;
};

// Makes the interface sim_game_interface while it lives.
class AttachedGame {
   public:
    explicit AttachedGame(GSimulatorGameInterface& game) { sim_game_interface = &game; }
    ~AttachedGame() { sim_game_interface = nullptr; }
    AttachedGame(const AttachedGame&) = delete;
    AttachedGame& operator=(const AttachedGame&) = delete;
};

// The unit list with the three ship tiles and their key buttons, laid out as on the simulator
// screen, in a window of style 1 with an "ESC" button that ends the root's loop with 0.
class SimFrame {
   public:
    explicit SimFrame(GSimState& state)
        : window("Battle Simulator", 0, 1, 5),
          columns(&UIHBoxLayout::instance5, 0),
          left(&UIVBoxLayout::instance5, 0),
          right(&UIVBoxLayout::instance5, 0),
          shipsLabel("Ships in simulation:", 3),
          thisShipLabel("This ship:", 3),
          list(state),
          tiles(&UIVBoxLayout::instance5, 5),
          typeTile(list),
          damageTile(list),
          weaponTile(list),
          bottom(&UIHBoxLayout::instance5, 0),
          esc(0, "ESC", 27, bm_Stop)
    {
        window.setLayout(&UIVBoxLayout::instance5);
        left.add(&shipsLabel);
        left.add(&list);
        weaponTile.setTitle("Weapons");
        weaponTile.setMode(WTile::tm_TitleAndContent);
        tiles.add(&typeTile);
        tiles.add(&damageTile);
        tiles.add(&weaponTile);
        tiles.add(&tileSpacer);
        right.add(&thisShipLabel);
        right.add(&tiles);
        columns.add(&left);
        columns.add(&right);
        bottom.add(&esc);
        bottom.add(&bottomSpacer);
        window.add(&columns);
        window.add(&bottom);
        window.pack();
        list.requestFocus();
    }

    // Centres the window, adds it to the root and only then, with the tiles in place, the key
    // buttons (weapon, type and damage tile, as the screen does).
    void show(UIRoot& root)
    {
        root.centerWindow(&window);
        root.add(&window);
        // The group only carries the buttons (placed on the screen); covering the window, it
        // holds them inside. Set before the buttons come, since moving a group moves them.
        keys.setExtent(window.getExtent(), true);
        weaponTile.addKeyButtons(keys, keyHolder);
        typeTile.addKeyButtons(keys, keyHolder);
        damageTile.addKeyButtons(keys, keyHolder);
        window.add(&keys);
    }

    void hide(UIRoot& root)
    {
        if (window.getOwner() != nullptr) {
            root.remove(&window);
        }
    }

    // The key button with the text, or null.
    UIButton* keyButton(const char* text)
    {
        for (UIWidget* w = keys.getFirstChild(); w != nullptr; w = w->getNext()) {
            if (auto* b = dynamic_cast<UIButton*>(w); b != nullptr && b->getText() == text) {
                return b;
            }
        }
        return nullptr;
    }

    UIWindow window;
    UIGroup columns;
    UIGroup left;
    UIGroup right;
    UIStaticText shipsLabel;
    UIStaticText thisShipLabel;
    WSimListWithHandler list;
    UIFrameGroup tiles;
    WSimShipTypeTile typeTile;
    WSimShipDamageTile damageTile;
    WSimShipWeaponTile weaponTile;
    UISpacer tileSpacer;
    UIGroup bottom;
    UIButton esc;
    UISpacer bottomSpacer;
    UIGroup keys;
    ObjectHolder keyHolder;
};

}  // namespace simtest
