// Gallery: the "Choose Game" window over the main screen, opened from a game as "F - File" opens
// it: on the folder of the games with the current game selected, then with the race list focused.
#include "client/gamechooser.h"

#include <filesystem>
#include <string>
#include <vector>

#include "arch/posix/diskdir.h"
#include "client/mainscreen.h"
#include "ormund/holder.h"
#include "tests/gallery/gallery.h"
#include "tests/support/bytewriter.h"

namespace {

namespace fs = std::filesystem;

// Writes a 16-bit battle count followed by 100 filler bytes per battle: 4 battles give 2 + 400 =
// 402 bytes, and 0 battles leave just the count.
void writeClassic(const fs::path& file, int battles)
{
    testsupport::ByteWriter w;
    w.u16(unsigned(battles)).fill(size_t(battles) * 100);
    w.writeFile(file.string());
}

// Writes the header alone, with no battle records behind it: 8 bytes of signature, four 16-bit
// values of which the last is the battle count, 18 filler bytes and a 32-bit zero, 38 bytes in
// all.
void writeZorqHeader(const fs::path& file, int battles)
{
    testsupport::ByteWriter w;
    w.text(std::string("ZORQVCR\x1A", 8), 8).i16(0).i16(0).i16(0).i16(battles).fill(18).i32(0);
    w.writeFile(file.string());
}

}  // namespace

GALLERY_SCREEN("game-chooser")
{
    const fs::path games = fs::path(gallery.env().workDir()) / "games";
    const std::vector<std::string> names = {"Spiral Arm", "Outer Rim Campaign", "Nebula Test"};
    testsupport::ByteWriter stat;
    // Each of the eight slots takes 184 + 20 + 2 = 206 bytes. Slots 3 to 7 have no entry in names
    // and get an empty one, so the index never runs past the vector.
    for (size_t slot = 0; slot < 8; ++slot) {
        stat.fill(184).text(slot < names.size() ? names[slot] : "", 20).fill(2);
    }
    fs::create_directories(games);
    stat.writeFile((games / "gamestat.dat").string());
    for (int i = 1; i <= 3; ++i) {
        fs::create_directories(games / ("vpwork" + std::to_string(i)));
    }
    const fs::path game = games / "vpwork2";
    const char* const races[11] = {"Terran Union", "Vel Kin", "Orsai",       "Drell Pact",
                                   "Quorr",        "Hesh",    "Sable Lords", "Myrmid",
                                   "Corvan Reach", "Ithari",  "Free Ports"};
    testsupport::ByteWriter raceNames;
    // The file holds the eleven names three times over, in fields of 30, 20 and 12 bytes: 330 +
    // 220 + 132 = 682 bytes.
    for (int block : {30, 20, 12}) {
        for (const char* race : races) {
            raceNames.text(race, size_t(block));
        }
    }
    raceNames.writeFile((game / "race.nm").string());
    writeClassic(game / "vcr1.dat", 4);
    writeZorqHeader(game / "zorq3.dat", 2);
    // A file with no battles and an upper-case name, next to the lower-case ones.
    writeClassic(game / "VCR5.DAT", 0);
    writeClassic(game / "vcr9.dat", 1);

    ObjectHolder holder;
    buildMainScreen(holder);
    uitest::UiScript script(gallery.env());
    script.check([&](UIWidget*) { gallery.capture(); })
        .key(9)
        .key(274)
        .check([&](UIWidget*) { gallery.capture(); })
        .key(27);
    // The chooser runs its own loop, so the script takes both pictures from inside it and Escape
    // lets the call return.
    script.run([&] { runGameChooser(openDirectoryPath(game.c_str()), true); });
}
