// The two "Visual Combat Recorder" battle list windows, and the choice of another game from them.
#pragma once

class GClassicVcrDatabase;
class GZorqVcrDatabase;

// The classic and the Zorq battle list on the database. battleNumber is 1-based (0: none); that
// battle is shown and played at once. True when the list was left because another game was
// chosen (the option parser's parameters then name it), false when it was left with ESC or by
// closing the program window.
bool showClassicBattleList(GClassicVcrDatabase& db, int battleNumber);
bool showZorqBattleList(GZorqVcrDatabase& db, int battleNumber);

// The game chooser on the current game directory, opened on its parent with the game selected;
// true when a game was chosen.
bool chooseGameAgain();
