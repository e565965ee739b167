// Gallery: the two "Visual Combat Recorder" windows over the main screen, on the sample game.
#include "client/battlelists.h"

#include <filesystem>
#include <string>

#include "arch/posix/filestream.h"
#include "client/mainscreen.h"
#include "client/vcr/instantresult.h"
#include "game/gamedirectory.h"
#include "game/hostconfig.h"
#include "game/racename.h"
#include "game/shiplist.h"
#include "ormund/holder.h"
#include "tests/gallery/gallery.h"
#include "tests/gallery/vcrgame.h"
#include "util/gamedir.h"
#include "zorq/zorqvcrdb.h"

GALLERY_SCREEN("classic-battle-list-window")
{
    // Declared first and so destroyed last, after the database and the main screen that are used
    // with it.
    gallery::ClassicGame game;
    Ptr<GClassicVcrDatabase> db = game.recording("vcr1");
    // Set explicitly, so that the result is computed during the idle step whatever value an
    // earlier screen left behind.
    vcr_instant_result = 1;
    ObjectHolder holder;
    buildMainScreen(holder);
    uitest::UiScript script(gallery.env());
    // The second battle, with its result computed in idle time.
    script.key(274).idle(3000).check([&](UIWidget*) { gallery.capture(); }).key(27);
    // The steps queued above are played while the list is open; the closing key 27 makes
    // showClassicBattleList return.
    script.run([&] { showClassicBattleList(*db, 0); });
}

GALLERY_SCREEN("zorq-battle-list-window")
{
    const std::filesystem::path sample = std::filesystem::path(VELMOR_BUILD_DIR) / "samples/game";
    // Resolves to tests/tools/fixtures. This works on the text of the path alone, so nothing has
    // to exist there.
    const std::filesystem::path fixtures =
        (std::filesystem::path(__FILE__).parent_path() / "../tools/fixtures").lexically_normal();
    // Decides folder and recording together, so a recording is never shown with the game data of
    // the other set.
    const bool haveSample = std::filesystem::exists(sample / "zorq5.dat");
    const std::string dir = haveSample ? sample.string() : (fixtures / "game").string();
    const std::string file = haveSample ? (sample / "zorq5.dat").string() : (fixtures / "zorq1.dat").string();
    // Must come before the loading calls below, which read from these directories.
    setGameDirectory(simple_string(dir.c_str()), simple_string(dir.c_str()));
    loadHostConfiguration();
    loadShipList();
    // The fixtures go without race names; only the sample game has them loaded.
    if (haveSample) {
        loadRaceNames();
    }
    Ptr<Stream> in = openFileStreamChecked(simple_string(file.c_str()), open_Read);
    GZorqVcrDatabase db(*in);

    ObjectHolder holder;
    buildMainScreen(holder);
    uitest::UiScript script(gallery.env());
    script.check([&](UIWidget*) { gallery.capture(); }).key(27);
    script.run([&] { showZorqBattleList(db, 0); });

    // These are globals. They are put back to empty so that the next screen does not find this
    // game's names and directories.
    race_names = GRaceNameList();
    game_directory = Ptr<Directory>();
    game_file_directory = Ptr<Directory>();
}
