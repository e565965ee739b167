// Gallery: the game the classic battle screens show, the sample game the build makes (or the
// test fixtures when it has not been made), loaded for the time of one screen.
#pragma once

#include <filesystem>
#include <string>

#include "arch/posix/filestream.h"
#include "game/gamedirectory.h"
#include "game/hostconfig.h"
#include "game/racename.h"
#include "game/shiplist.h"
#include "game/vcrdb.h"
#include "util/gamedir.h"

#ifndef VELMOR_BUILD_DIR
#define VELMOR_BUILD_DIR "."
#endif

namespace gallery {

class ClassicGame {
   public:
    ClassicGame()
    {
        const std::string sample = std::string(VELMOR_BUILD_DIR) + "/samples/game";
        const bool haveSample = std::filesystem::exists(sample + "/vcr1.dat");
        m_dir = haveSample ? sample
                           : (std::filesystem::path(__FILE__).parent_path() / "../tools/fixtures/game")
                                 .lexically_normal()
                                 .string();
        m_recordings = haveSample ? m_dir : std::filesystem::path(m_dir).parent_path().string();
        setGameDirectory(simple_string(m_dir.c_str()), simple_string(m_dir.c_str()));
        setDefaultConfig();
        loadHostConfiguration();
        loadShipList();
        if (haveSample) {
            loadRaceNames();
        }
    }
    ~ClassicGame()
    {
        race_names = GRaceNameList();
        game_directory = Ptr<Directory>();
        game_file_directory = Ptr<Directory>();
        setDefaultConfig();
    }
    ClassicGame(const ClassicGame&) = delete;
    ClassicGame& operator=(const ClassicGame&) = delete;

    // "vcr1" (host) or "vcr3" (Dravo) of the game.
    Ptr<GClassicVcrDatabase> recording(const std::string& name) const
    {
        const std::string path = m_recordings + "/" + name + ".dat";
        Ptr<Stream> file = openFileStreamChecked(simple_string(path.c_str()), open_Read);
        return Ptr<GClassicVcrDatabase>(new GClassicVcrDatabase(*file));
    }

   private:
    std::string m_dir;
    std::string m_recordings;
};

}  // namespace gallery
