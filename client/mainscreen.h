// The main screen: the message log, the picture and the function-key buttons F2 (sound
// settings), F3 (general settings) and F4 (simulator), directly on the UI root.
#pragma once

class ObjectHolder;

// Builds the main screen on ui_root; the widgets belong to the holder, which must outlive the
// root's use of them.
void buildMainScreen(ObjectHolder& holder);

// The dialogs behind F2 and F3, and the simulator behind F4, as the buttons run them.
void runSoundConfiguration();
void runGeneralConfiguration();
void runSimulatorScreen();
