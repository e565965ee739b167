// The load loop.
#include "client/loadloop.h"

#include <cstdint>
#include <cstring>

#include "arch/posix/diskdir.h"
#include "arch/posix/filestream.h"
#include "arch/posix/platform.h"
#include "client/battlelists.h"
#include "client/gamechooser.h"
#include "client/optionparser.h"
#include "client/visitor.h"
#include "game/gamedirectory.h"
#include "game/hostconfig.h"
#include "game/racename.h"
#include "game/shiplist.h"
#include "io/record.h"
#include "io/stream.h"
#include "io/translate.h"
#include "ormund/format.h"
#include "ui/messagebox.h"
#include "util/console.h"
#include "zorq/zorqvcrdb.h"

namespace {

// Picks, loads and shows recordings in turn. Each round of runLoadLoop takes the file and the game
// directory from velmor_options, where the chooser leaves its choice too, then sets the directory,
// reloads the game data and opens the file through loadRecording. The database passes itself to a
// VelmorVisitor, whose result decides whether another round follows. The directory is set before
// the game data is loaded, so that the data belongs to the recording shown.
void loadGameData()
{
    loadHostConfiguration();
    loadShipList();
    loadRaceNames();
}

// The recording's database: a Zorq one when the file starts with a whole Zorq header carrying
// the Zorq signature, else a classic one, whose reader decides whether the file is valid.
Ptr<GVcrDatabase> loadRecording(const simple_string& fileName)
{
    Ptr<Stream> file = openFileStreamChecked(fileName, open_Read);
    uint8_t start[ZORQ_VCR_HEADER_SIZE];
    std::size_t have = 0;
    file->setPos(0);
    // One read may deliver fewer bytes than asked for, so reading goes on until the header is
    // complete or a read gives 0 at the end of a short file.
    while (have < sizeof start) {
        const std::size_t n = file->read(start + have, sizeof start - have);
        if (n == 0) {
            break;
        }
        have += n;
    }
    bool zorq = false;
    // A file shorter than the header leaves part of the buffer unset, so it is not unpacked but
    // goes to the classic reader.
    if (have == sizeof start) {
        ZorqVcrHeader header;
        unpackRecord(start, &header, zorq_vcr_header_layout);
        zorq = std::memcmp(header.signature, ZORQ_VCR_SIGNATURE, ZORQ_VCR_SIGNATURE_SIZE) == 0;
    }
    // The test above moved the position; either reader has to start at the first byte.
    file->setPos(0);
    if (zorq) {
        return Ptr<GVcrDatabase>(new GZorqVcrDatabase(*file));
    }
    return Ptr<GVcrDatabase>(new GClassicVcrDatabase(*file));
}

}  // namespace

void showNoBattlesMessage(const simple_string& fileName)
{
    messageBox(formatText(translate("The file `%s' does not contain any battles."), fileName),
               translate("VCR Player"));
}

void showTooFewBattlesMessage(int numBattles)
{
    messageBox(formatText(translate("There are only %d battles in this VCR file."), numBattles),
               translate("VCR Player"));
}

void runLoadLoop()
{
    VelmorOptionParser& options = velmor_options;

    if (options.getNumParameters() == 0 || start_with_directory_selection) {
        // The chooser (and F4 while it runs) need game data: the default specification's.
        setGameDirectory(getSpecDirectory(), getSpecDirectory());
        loadGameData();
        // With the -dir option a single parameter is the directory to start in, not a recording.
        // The chooser replaces it with the recording chosen.
        const simple_string start =
            options.getNumParameters() > 0 ? options.getParameter(0) : getWorkingDirectory();
        if (!runGameChooser(openDirectoryPath(start), false)) {
            return;
        }
    }

    while (true) {
        // The parameters are read again in every round, because a new choice of game changes both
        // the directory and the file.
        setGameDirectory(options.getParameter(1), getSpecDirectory());
        loadGameData();

        const simple_string fileName = options.getParameter(0);
        Ptr<GVcrDatabase> db = loadRecording(fileName);
        const int numBattles = db->getNumBattles();
        console().write(Console::Info,
                        formatText(translate("Loaded %d record%!1{s%} from `%s'"), numBattles, fileName));

        if (numBattles == 0) {
            showNoBattlesMessage(fileName);
            if (!chooseGameAgain()) {
                return;
            }
            continue;
        }

        // The command-line battle number applies to every file of the run.
        int battle = options.getBattleNumber();
        // Battle 12 in a file of 5 shows the message and goes on with 0, as if no number had been
        // given. Only the local copy changes, so a later file with 12 battles still opens at
        // battle 12.
        if (battle != 0 && battle > numBattles) {
            showTooFewBattlesMessage(numBattles);
            battle = 0;
        }
        VelmorVisitor visitor(battle);
        db->accept(visitor);
        if (!visitor.getResult()) {
            return;
        }
    }
}
