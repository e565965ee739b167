// The battle simulator's setup screen "Battle Simulator" and its commands: simulating, the planet,
// the options, loading and saving setups, and exchanging ships with an attached game.
#pragma once

#include "ormund/holder.h"
#include "ui/group.h"
#include "ui/window.h"

class GSimulatorGameInterface;
class WSimListWithHandler;
class WSimPlanetButton;

// The unit list with the planet line, the three tiles of the current ship and the command buttons,
// over sim_state. The "ESC" button ends the root's loop with 0.
class WSimScreen : public UIWindow {
   public:
    WSimScreen();
    ~WSimScreen() override;

    // In either pass: Enter simulates, 'p' edits the planet, Ctrl+O the options, Ctrl+R loads,
    // Ctrl+S saves, Ctrl+U and Ctrl+W update the ships from and write them back to the game. Other
    // events go to the window (the unit list takes its own keys).
    bool handleEvent(const UIEvent& event, bool secondPass) override;

    WSimListWithHandler& getList() const { return *m_list; }
    WSimPlanetButton& getPlanetButton() const { return *m_planetButton; }
    UIGroup& getKeyButtons() { return m_keyButtons; }

   private:
    ObjectHolder m_holder;
    UIGroup m_keyButtons;
    ObjectHolder m_keyHolder;
    WSimListWithHandler* m_list;
    WSimPlanetButton* m_planetButton;
};

// Runs the screen with the game as sim_game_interface (cleared again afterwards, also when an
// exception passes); 0 when "ESC" ended it, cmd_Jump when the game was asked to show a ship.
int runSimulator(GSimulatorGameInterface& game);

// Enter: the results window after a first run that fought; without a fight a message says why.
// Nothing for a setup without ships, or with one ship and no planet.
void simulateCommand();
// 'p': the planet editor on a working copy; OK takes the copy, "Del - No Planet" removes the
// planet.
void editSimulationPlanet();
// Ctrl+R: a setup file chosen by the user replaces the setup; a file that cannot be opened or
// read leaves the setup as it was and says so.
void loadSimulation();
// Ctrl+S: the setup into a file chosen by the user (".qxb" added to a name without extension).
// The file is replaced only once the whole setup is written; a failure says so and leaves an old
// file whole.
void saveSimulation();
// Ctrl+U, Ctrl+W: every ship the game knows updated from it, or every own ship written back to it,
// and a message with the count.
void updateAllShips();
void writeBackAllShips();
