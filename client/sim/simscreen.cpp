// The simulator's setup screen and its commands.
#include "client/sim/simscreen.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "arch/posix/diskdir.h"
#include "arch/posix/filereplace.h"
#include "arch/posix/filestream.h"
#include "client/sim/simglobals.h"
#include "client/sim/simlistwithhandler.h"
#include "client/sim/simoptiontile.h"
#include "client/sim/simplanetbutton.h"
#include "client/sim/simplaneteditor.h"
#include "client/sim/simresultwindow.h"
#include "client/sim/simshipbutton.h"
#include "client/sim/simshipdamagetile.h"
#include "client/sim/simshiptypetile.h"
#include "client/sim/simshipweapontile.h"
#include "game/simfile.h"
#include "game/simgameif.h"
#include "game/simoptions.h"
#include "game/simplanet.h"
#include "game/simship.h"
#include "game/simstate.h"
#include "io/buffer.h"
#include "io/exceptions.h"
#include "io/fnpattern.h"
#include "io/stream.h"
#include "io/translate.h"
#include "ormund/format.h"
#include "ui/button.h"
#include "ui/event.h"
#include "ui/filelistwindow.h"
#include "ui/framegroup.h"
#include "ui/gui.h"
#include "ui/hboxlayout.h"
#include "ui/messagebox.h"
#include "ui/root.h"
#include "ui/spacer.h"
#include "ui/statictext.h"
#include "ui/vboxlayout.h"

namespace {

// Runs the simulator's setup screen and carries out its commands on the setup that sim_state()
// returns. Keys reach the window, which calls the matching command; after an edit or a load the
// setup's listeners are told, so that the widgets follow. The planet is edited in a copy, a file
// is read into a separate setup, and saving collects its data in memory first, so a cancelled edit
// or a failed load or save leaves the previous state in place. runSimulator sets the pointer to
// the game before it builds the screen and clears it at the end.
constexpr int KEY_INSERT = 277;
constexpr int KEY_F1 = 282;
constexpr int KEY_DELETE = 127;

// The file name pattern and extension of setup files.
const char* const SIM_EXTENSION = "qxb";

// Collects what is written, so that a setup file is replaced only once all of it exists.
class MemoryWriteStream : public Stream {
   public:
    explicit MemoryWriteStream(const simple_string& name) : m_name(name) {}

    std::size_t read(void*, std::size_t) override { return 0; }
    std::size_t write(const void* buffer, std::size_t n) override
    {
        m_data.append(static_cast<const uint8_t*>(buffer), n);
        return n;
    }
    // Offers writing alone: read delivers nothing and setPos refuses, so data can only be
    // appended.
    int getCapabilities() override { return cap_Write; }
    bool setPos(int32_t) override { return false; }
    // As writes only append, the position is the same as the size.
    int32_t getPos() override { return int32_t(m_data.size()); }
    int32_t getSize() override { return int32_t(m_data.size()); }
    simple_string getName() override { return m_name; }

    const Buffer<uint8_t>& getData() const { return m_data; }

   private:
    simple_string m_name;
    Buffer<uint8_t> m_data;
};

// The file chooser for setup files; the chosen path with ".qxb" added to a name without
// extension, or empty when the user cancelled.
simple_string chooseSimulationFile(const char* title)
{
    if (ui_root.ptr() == nullptr) {
        return simple_string();
    }
    UIFileListWindow chooser(translate(title), getExtensionPattern(SIM_EXTENSION));
    ui_root->centerWindow(&chooser);
    ui_root->add(&chooser);
    const int result = ui_root->run();
    ui_root->remove(&chooser);
    // A result of 0 is a cancelled chooser. An empty name is treated the same way, so the callers
    // need to test only for an empty path.
    if (result == 0 || chooser.getFileName().empty()) {
        return simple_string();
    }
    // Passing false keeps an extension that is already there: "duel" becomes "duel.qxb", while
    // "duel.dat" stays as it is.
    return changeFileExtension(chooser.getFileName(), SIM_EXTENSION, false);
}

// Asks the game about every ship: update takes the ships it knows, write back its own ones.
void exchangeShips(bool update)
{
    GSimState& state = sim_state();
    int successes = 0;
    int failures = 0;
    for (int i = 0; i < state.getNumShips(); ++i) {
        GSimShip& ship = state.getShip(i);
        // Without a game the status is 0, which both directions skip, so the calls below never go
        // through a null pointer.
        const int status = sim_game_interface != nullptr ? sim_game_interface->getShipStatus(ship) : 0;
        bool ok;
        if (update) {
            if (status == 0) {
                continue;
            }
            ok = sim_game_interface->updateShipFromGame(ship);
        } else {
            // Stricter than updating, which accepts each status other than 0: a ship that can be
            // updated is not necessarily one that may be written back.
            if (status != 1) {
                continue;
            }
            ok = sim_game_interface->writeShipToGame(ship);
        }
        ++(ok ? successes : failures);
    }

    simple_string text;
    // One success is enough to choose the first message: with 3 ships updated and 1 failed, it
    // speaks of 3. The last text appears when no ship was even tried.
    if (successes > 0) {
        text = formatText(update ? translate("%d ship%!1{s have%| has%} been updated from the game.")
                                 : translate("%d ship%!1{s have%| has%} been written back to the game."),
                          successes);
    } else if (failures > 0) {
        text = formatText(update ? translate("%d ship%!1{s%} could not be updated from the game.")
                                 : translate("%d ship%!1{s%} could not be written back to the game."),
                          failures);
    } else {
        text = translate("There are none of your ships in this simulation.");
    }
    messageBox(text, translate("Simulator"));
}

}  // namespace

/*
 *  WSimScreen
 */

WSimScreen::WSimScreen()
    : UIWindow(translate("Battle Simulator"), 0, 1, 5),
      m_holder(),
      m_keyButtons(),
      m_keyHolder(),
      m_list(nullptr),
      m_planetButton(nullptr)
{
    // Two holders share the ownership: m_holder has the widgets that take part in the layout,
    // m_keyHolder the key buttons, which the destructor can thus delete ahead of the rest.
    GSimState& state = sim_state();
    ObjectHolder& h = m_holder;
    setLayout(&UIVBoxLayout::instance5);

    // The list first: everything made later listens to it and goes before it.
    m_list = h.add(new WSimListWithHandler(state));
    WSimListWithHandler& list = *m_list;

    // Row 1: the ships on the left, the current ship on the right.
    UIGroup* row1 = h.add(new UIGroup(&UIHBoxLayout::instance5, 0));
    UIGroup* left = h.add(new UIGroup(&UIVBoxLayout::instance5, 0));
    left->add(h.add(new UIStaticText(translate("Ships in simulation:"), 3)));
    left->add(&list);
    UIGroup* planetLine = h.add(new UIGroup(&UIHBoxLayout::instance0, 0));
    m_planetButton = h.add(new WSimPlanetButton(state));
    planetLine->add(m_planetButton);
    planetLine->add(h.add(new UIButton("P", 'p')));
    left->add(planetLine);

    UIGroup* right = h.add(new UIGroup(&UIVBoxLayout::instance5, 0));
    right->add(h.add(new UIStaticText(translate("This ship:"), 3)));
    UIFrameGroup* tiles = h.add(new UIFrameGroup(&UIVBoxLayout::instance5, 5));
    WSimShipTypeTile* typeTile = h.add(new WSimShipTypeTile(list));
    WSimShipDamageTile* damageTile = h.add(new WSimShipDamageTile(list));
    WSimShipWeaponTile* weaponTile = h.add(new WSimShipWeaponTile(list));
    weaponTile->setTitle(translate("Weapons"));
    weaponTile->setMode(WTile::tm_TitleAndContent);
    tiles->add(typeTile);
    tiles->add(damageTile);
    tiles->add(weaponTile);
    tiles->add(h.add(new UISpacer()));
    // Decided once, while the screen is built; the row is not added or removed later.
    if (sim_game_interface != nullptr && sim_game_interface->isGameLoaded()) {
        UIGroup* gameRow = h.add(new UIGroup(&UIHBoxLayout::instance5, 0));
        gameRow->add(h.add(new WSimShipButton(list, "U", 'u')));
        gameRow->add(h.add(new WSimShipButton(list, "W", 'w')));
        gameRow->add(h.add(new UIStaticText(translate("Update/Write back"), 3)));
        gameRow->add(h.add(new UISpacer()));
        gameRow->add(h.add(new WSimShipButton(list, "F1", KEY_F1)));
        tiles->add(gameRow);
    }
    right->add(tiles);
    row1->add(left);
    row1->add(right);
    add(row1);

    // Row 2: adding and removing ships, saving, the options.
    UIGroup* row2 = h.add(new UIGroup(&UIHBoxLayout::instance5, 0));
    // A plain button, because adding works without any ship. Removing and saving get buttons that
    // are given the list.
    row2->add(h.add(new UIButton(translate("Ins - Add"), KEY_INSERT)));
    row2->add(h.add(new WSimShipButton(list, translate("Del - Remove"), KEY_DELETE)));
    row2->add(h.add(new WSimShipButton(list, translate("Ctrl-S - Save"), km_Ctrl + 's')));
    row2->add(h.add(new UISpacer()));
    row2->add(h.add(new UIButton(translate("Ctrl-O - Options"), km_Ctrl + 'o')));
    add(row2);

    // Row 3: simulating, leaving, loading.
    UIGroup* row3 = h.add(new UIGroup(&UIHBoxLayout::instance5, 0));
    row3->add(h.add(new WSimShipButton(list, translate("ENTER - Simulate"), 13)));
    // Ends the root's loop with code 0, which runSimulator then returns to its caller.
    row3->add(h.add(new UIButton(0, translate("ESC"), 27, bm_Stop)));
    row3->add(h.add(new UIButton(translate("Ctrl-R - Load"), km_Ctrl + 'r')));
    row3->add(h.add(new UISpacer()));
    add(row3);

    // Has to come after the last row is added and before the key buttons are placed, since their
    // positions are taken from the finished layout.
    pack();

    // The tiles place their key buttons where packing put their lines. The group only carries
    // them: it covers the window, so that they lie inside it, and layouts leave it alone.
    m_keyButtons.setExtent(getExtent(), true);
    weaponTile->addKeyButtons(m_keyButtons, m_keyHolder);
    typeTile->addKeyButtons(m_keyButtons, m_keyHolder);
    damageTile->addKeyButtons(m_keyButtons, m_keyHolder);
    add(&m_keyButtons);

    list.requestFocus();
}

WSimScreen::~WSimScreen()
{
    // The key buttons listen to the list: they go first.
    m_keyHolder.clear();
}

bool WSimScreen::handleEvent(const UIEvent& event, bool secondPass)
{
    if (event.type == ev_Key) {
        switch (event.code) {
            case 13:
                simulateCommand();
                return true;
            case 'p':
                editSimulationPlanet();
                // editSimulationPlanet does not tell the listeners itself, so it is done here,
                // after Cancel as well. loadSimulation needs no such call because it makes its
                // own.
                sim_state().notifyListeners();
                return true;
            case km_Ctrl + 'o':
                editSimulatorOptions();
                return true;
            case km_Ctrl + 'r':
                loadSimulation();
                return true;
            case km_Ctrl + 's':
                saveSimulation();
                return true;
            case km_Ctrl + 'u':
                updateAllShips();
                sim_state().notifyListeners();
                return true;
            case km_Ctrl + 'w':
                writeBackAllShips();
                return true;
            default:
                break;
        }
    }
    // Keys without a case above, such as Ins, Del and the single ship's U, W and F1, go on to the
    // window and its widgets.
    return UIWindow::handleEvent(event, secondPass);
}

/*
 *  The screen's commands
 */

int runSimulator(GSimulatorGameInterface& game)
{
    if (ui_root.ptr() == nullptr) {
        return 0;
    }
    // Must be set before the screen is made, because the constructor asks it whether a game is
    // loaded.
    sim_game_interface = &game;
    int result = 0;
    try {
        // The screen lives only inside the try block, so it is gone before the pointer to the game
        // is cleared on either way out.
        WSimScreen screen;
        ui_root->centerWindow(&screen);
        ui_root->add(&screen);
        result = ui_root->run();
        ui_root->remove(&screen);
    } catch (...) {
        // The game object belongs to the caller, so the pointer must not stay set when an
        // exception leaves this function.
        sim_game_interface = nullptr;
        throw;
    }
    sim_game_interface = nullptr;
    return result;
}

void simulateCommand()
{
    GSimState& state = sim_state();
    // A fight takes at least two units: two ships, or one ship and the planet. A planet alone does
    // nothing, just like an empty setup.
    if (state.getNumShips() == 0 || (state.getNumShips() == 1 && !state.hasPlanet())) {
        return;
    }
    // Made before the first run because it holds the result and the statistics that the run fills.
    // It is put on the screen only if there was a battle.
    WSimResultWindow window(state, sim_options());
    bool fought = false;
    try {
        fought = runFirstSimulation(window);
    } catch (std::runtime_error& e) {
        // A setup that the chosen combat algorithm refuses (translated message).
        messageBox(e.what(), translate("Simulator"));
        return;
    }
    if (fought) {
        // The first run is counted already: show it.
        window.getClassList().refresh();
        ui_root->centerWindow(&window);
        ui_root->add(&window);
        ui_root->run();
        ui_root->remove(&window);
        return;
    }
    // One disabled ship is enough to choose the hint about re-enabling ships; the other text is
    // for setups where none is disabled.
    bool disabled = false;
    for (int i = 0; i < state.getNumShips(); ++i) {
        disabled = disabled || state.getShip(i).isDisabled();
    }
    messageBox(disabled
                   ? translate("There are no fights in this arrangement. You have disabled some ships, try "
                               "re-enabling them using [.].")
                   : translate("There are no fights in this arrangement. Did you set all owners and "
                               "aggression settings correctly?"),
               translate("Simulator"));
}

void editSimulationPlanet()
{
    if (ui_root.ptr() == nullptr) {
        return;
    }
    GSimState& state = sim_state();
    // The editor writes straight into this copy, so Cancel only has to drop it. If the setup has
    // no planet, editing starts from a newly constructed one.
    GSimPlanet copy;
    if (state.hasPlanet()) {
        copy = state.getPlanet();
    }
    int result;
    {
        WSimPlanetEditor editor(copy);
        ui_root->centerWindow(&editor);
        ui_root->add(&editor);
        result = ui_root->run();
        ui_root->remove(&editor);
    }
    if (result == cmd_Ok) {
        // The setup may have had no planet until now, so one is added before the copy is assigned
        // to it.
        state.addPlanet();
        state.getPlanet() = copy;
        // Taken over as a whole: the setup's planet has changed whatever the copy says.
        state.getPlanet().setChanged(true);
    } else if (result == cmd_NoPlanet) {
        // Other results, such as that of Cancel, match neither branch and leave the setup as it
        // was.
        state.removePlanet();
    }
}

void loadSimulation()
{
    const simple_string path = chooseSimulationFile("Load Simulation");
    if (path.empty()) {
        return;
    }
    try {
        Ptr<Stream> stream = openFileStream(path, open_Read);
        // A separate setup takes the file's contents, so an exception halfway through reading
        // cannot leave the current one half filled.
        GSimState loaded;
        readSimFile(loaded, *stream);
        // Only a setup read whole replaces the old one.
        sim_state().swap(loaded);
        // Comes after the swap, so that the listeners read the new setup and not the old one.
        sim_state().notifyListeners();
    } catch (FileFormatException& e) {
        // This handler has to stay ahead of the general one, which would otherwise catch format
        // errors too. It separates a file with bad contents from one that could not be opened.
        messageBox(formatText(translate("Unable to load %s: %s"), path, e.what()),
                   translate("Load Simulation"));
    } catch (std::runtime_error& e) {
        messageBox(formatText(translate("Unable to open %s: %s"), path, e.what()),
                   translate("Load Simulation"));
    }
}

void saveSimulation()
{
    const simple_string path = chooseSimulationFile("Save Simulation");
    if (path.empty()) {
        return;
    }
    try {
        MemoryWriteStream out(path);
        writeSimFile(sim_state(), out);
        // The old file is replaced only by a complete new one: a failure leaves it whole.
        if (replaceFileContents(path, out.getData().data(), out.getData().size()) != frs_None) {
            // Thrown so that a failed replacement ends in the same message as a failure while
            // writing the data. The error text is taken from errno directly after the failed call.
            throw FileIOException(std::strerror(errno));
        }
    } catch (std::runtime_error& e) {
        messageBox(formatText(translate("Unable to save %s: %s"), path, e.what()),
                   translate("Save Simulation"));
    }
}

void updateAllShips()
{
    // Does not tell the setup's listeners; the handler of Ctrl-U does so after this call, and
    // another caller would have to do the same.
    exchangeShips(true);
}

void writeBackAllShips()
{
    // Uses the same loop and report as updating, so the user gets a message even if no ship could
    // be written back.
    exchangeShips(false);
}
