// The program's command line.
#include "client/optionparser.h"

#include <cstdlib>
#include <ostream>

#include "arch/posix/diskdir.h"
#include "io/charset.h"
#include "io/translate.h"
#include "ormund/format.h"
#include "util/console.h"

namespace {

// Turns the command line into a recording file, a game directory and a battle number. The
// constructor registers the option table, whose handlers deal with the options, while
// handleNonOption collects the other arguments; finish then checks them together and fills in a
// missing game directory. Help and errors end the process on the spot. Afterwards velmor_options
// remains the place where the current recording and directory are kept, and setParameters replaces
// them.
void handleHelp(StandardCommandLineParser& parser, const StandardCommandLineParser::Option&)
{
    Console& log = console();
    log << translate("Usage: velmor [-options] vcrfile [gamedir] [battlenr]\n\nValid options:\n");
    parser.printHelp(log);
    log << translate("\nWithout parameters, velmor starts with the choice of a game.\n");
    showConsoleWindow();
    std::exit(0);
}

// The character set of that name; an unknown name is logged and gives none, which recodes
// nothing.
const Charset* findCharsetLogged(const simple_string& name)
{
    const Charset* set = findCharset(name.c_str());
    if (set == nullptr) {
        console().write(Console::Warning, formatText(translate("Character set `%s' is unknown"), name));
    }
    return set;
}

void handleCharset(StandardCommandLineParser& parser, const StandardCommandLineParser::Option&)
{
    const char* argument = parser.getArgument();
    const simple_string text(argument != nullptr ? argument : "");
    simple_string external, internal;
    // "A:B" makes A the external and B the internal set; "A" alone is the external set, with
    // latin1 as the internal one.
    if (!strSplit(text, ":", external, internal)) {
        external = text;
        internal = "latin1";
    }
    const Charset* display = findCharsetLogged(internal);
    const Charset* game = findCharsetLogged(external);
    // The display set comes first here, the reverse of the order on the command line.
    setCharsets(display, game);
}

const StandardCommandLineParser::Option program_options[] = {
    {"help", handleHelp, nullptr, 0, " -help              Show help screen"},
    {"dir", StandardCommandLineParser::setFlag, &start_with_directory_selection, 0,
     " -dir               Start with directory selection"},
    {"charset", handleCharset, nullptr, 1, " -charset EXT[:INT] Set character set translation"},
};

}  // namespace

// Set by the -dir option. It makes finish treat a lone parameter as a directory and runLoadLoop
// open the chooser even when there is a parameter.
bool start_with_directory_selection = false;

VelmorOptionParser velmor_options;

VelmorOptionParser::VelmorOptionParser()
    : StandardCommandLineParser(false), m_numParameters(0), m_battleNumber(0)
{
    addOptions(program_options, sizeof program_options / sizeof program_options[0]);
}

VelmorOptionParser::~VelmorOptionParser() {}

// Has to run after the last argument, because -dir changes what the parameters mean and may follow
// them. Without any parameters nothing is filled in, and the count of 0 sends runLoadLoop to the
// chooser.
void VelmorOptionParser::finish()
{
    if (start_with_directory_selection) {
        if (m_numParameters >= 2) {
            error(translate("Only one parameter expected when `-dir' is specified."));
        }
    } else if (m_numParameters == 1) {
        // A lone parameter is a recording, so the directory it lies in serves as the game
        // directory.
        m_parameters[1] = getDirectoryPart(m_parameters[0]);
        m_numParameters = 2;
        console() << formatText(translate("Using game directory `%s'\n"), m_parameters[1]);
    }
}

void VelmorOptionParser::handleNonOption(const char* argument)
{
    // The first positive integer is the battle number, wherever it stands among the arguments.
    // Later numbers, and a zero, count as names: "file 3 4" gives battle 3 and the game directory
    // "4".
    if (m_battleNumber == 0) {
        int value = 0;
        if (parseInt(argument, value) && value > 0) {
            m_battleNumber = value;
            return;
        }
    }
    if (m_numParameters >= MAX_PARAMETERS) {
        error(translate("Too many parameters specified."));
        return;
    }
    m_parameters[m_numParameters++] = argument;
}

// Ends the process with status 1, so callers do not get control back.
void VelmorOptionParser::error(const simple_string& message)
{
    Console& log = console();
    log.write(Console::Error, message);
    log.write(Console::Error, translate("Try `velmor --help' for help."));
    showConsoleWindow();
    std::exit(1);
}

const simple_string& VelmorOptionParser::getParameter(int n) const
{
    // The result is a reference, so an index out of range needs an empty string that outlives the
    // call; hence the static.
    static const simple_string none;
    return n >= 0 && n < m_numParameters ? m_parameters[n] : none;
}

void VelmorOptionParser::setParameters(const simple_string& recordingFile, const simple_string& gameDirectory)
{
    // Both slots are replaced and the count becomes 2, even if the command line named nothing. The
    // battle number stays and applies to the new recording too.
    m_parameters[0] = recordingFile;
    m_parameters[1] = gameDirectory;
    m_numParameters = 2;
}
