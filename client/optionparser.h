// The program's command line: velmor [-options] vcrfile [gamedir] [battlenr].
#pragma once

#include "ormund/sstring.h"
#include "util/cmdline.h"

// The parser of velmor's own options and arguments. Non-options are the recording file, the
// game directory and the battle number, in any order as far as the number is concerned: the
// first whole number above 0 is the battle number.
class VelmorOptionParser : public StandardCommandLineParser {
   public:
    static constexpr int MAX_PARAMETERS = 2;

    // No parameters, no battle number, and the program's rows (-help, -dir, -charset).
    VelmorOptionParser();
    ~VelmorOptionParser() override;

    // Checks the parameters against -dir; a lone recording file names its folder as the game
    // directory.
    void finish() override;
    void handleNonOption(const char* argument) override;
    // Logs the message and the hint as errors, shows the console window and ends the process
    // with exit code 1.
    void error(const simple_string& message) override;

    int getNumParameters() const { return m_numParameters; }
    // Parameter 0 is the recording file, 1 the game directory; empty when not stored.
    const simple_string& getParameter(int n) const;
    // Stores both parameters, as the game chooser does when a game was picked.
    void setParameters(const simple_string& recordingFile, const simple_string& gameDirectory);
    // 1-based; 0 for none.
    int getBattleNumber() const { return m_battleNumber; }

   private:
    int m_numParameters;
    simple_string m_parameters[MAX_PARAMETERS];
    int m_battleNumber;
};

// The one parser of the run.
extern VelmorOptionParser velmor_options;

// Set by -dir: start with the choice of a game even when a recording file is given.
extern bool start_with_directory_selection;
