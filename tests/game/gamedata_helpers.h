// Helpers of the game data tests: an in-memory stream, a scratch game and specification folder set
// as the game search path, and the console lines of a test.
#pragma once

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/gamedirectory.h"
#include "io/stream.h"
#include "tests/support/bytewriter.h"
#include "tests/support/consolecapture.h"
#include "tests/support/memorystream.h"
#include "tests/support/tempdir.h"
#include "util/gamedir.h"

namespace gamedatatest {

using testsupport::MemoryStream;

inline Ptr<Stream> memoryStream(const std::string& name, const std::string& bytes)
{
    return Ptr<Stream>(new MemoryStream(name, bytes));
}

// A scratch game folder and specification folder, made the game search path while the object
// lives.
class ScratchGame {
   public:
    ScratchGame()
    {
        std::filesystem::create_directory(gameDir());
        std::filesystem::create_directory(specDir());
        setGameDirectory(gameDir().c_str(), specDir().c_str());
    }
    ~ScratchGame()
    {
        game_directory = Ptr<Directory>();
        game_file_directory = Ptr<Directory>();
    }

    std::string gameDir() const { return m_dir.file("game"); }
    std::string specDir() const { return m_dir.file("specs"); }

    void writeGame(const std::string& name, const std::string& content) const
    {
        m_dir.writeText("game/" + name, content);
    }
    void writeSpec(const std::string& name, const std::string& content) const
    {
        m_dir.writeText("specs/" + name, content);
    }

   private:
    testsupport::TempDir m_dir;
};

using testsupport::ConsoleCapture;

}  // namespace gamedatatest
