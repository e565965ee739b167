// The race names of a game ("race.nm") and the formatting of player names into texts.
#pragma once

#include "io/stream.h"
#include "ormund/sstring.h"

// Full name, short name and adjective of players 0 to 12 (0 nobody, 12 the Alien Marauders).
class GRaceNameList {
   public:
    // Size of "race.nm": 11 full names of 30 bytes, 11 short names of 20, 11 adjectives of 12.
    static constexpr int FILE_SIZE = 682;
    static constexpr int NUM_PLAYERS = 12;

    // Every name empty.
    GRaceNameList();
    // Loads from the stream.
    explicit GRaceNameList(Stream& in);

    // Reads the names of players 1 to 11 and sets the fixed names of players 0 and 12. A stream
    // of fewer than FILE_SIZE bytes is a FileTooShortException; the names then stay as they were.
    void load(Stream& in);

    // Names of a player 0 to 12; any other number is an internal error.
    const simple_string& getShortName(int player) const;
    const simple_string& getFullName(int player) const;
    const simple_string& getAdjective(int player) const;

   private:
    simple_string m_shortNames[NUM_PLAYERS + 1];
    simple_string m_fullNames[NUM_PLAYERS + 1];
    simple_string m_adjectives[NUM_PLAYERS + 1];
};

// The race names of the current game; empty until loadRaceNames.
extern GRaceNameList race_names;

// Loads race_names from "race.nm" through game_file_directory. A missing file is a
// FileOpenException, a short one a FileTooShortException.
void loadRaceNames();

// The text with player codes replaced: '%' and '1'..'9', 'A'/'a' (10) or 'B'/'b' (11) gives that
// player's short name, '%' '-' and the code his adjective; "%%" gives '%'; '%' and any other
// character gives nothing. A '%' at the end stays.
simple_string formatPlayerNames(const GRaceNameList& names, const simple_string& text);
