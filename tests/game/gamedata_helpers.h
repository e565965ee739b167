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
#include "ormund/sigslot.h"
#include "tests/support/bytewriter.h"
#include "tests/support/tempdir.h"
#include "util/console.h"
#include "util/gamedir.h"

namespace gamedatatest {

// A read-only stream over bytes. `reportedSize` lets a test claim more bytes than there are.
class MemoryStream : public Stream {
   public:
    MemoryStream(const std::string& name, const std::string& bytes, int32_t reportedSize = -2)
        : m_name(name),
          m_bytes(bytes),
          m_pos(0),
          m_size(reportedSize == -2 ? static_cast<int32_t>(bytes.size()) : reportedSize)
    {
    }

    std::size_t read(void* buffer, std::size_t n) override
    {
        std::size_t left = m_bytes.size() - m_pos;
        n = std::min(n, left);
        std::memcpy(buffer, m_bytes.data() + m_pos, n);
        m_pos += n;
        return n;
    }
    std::size_t write(const void*, std::size_t) override { return 0; }
    int getCapabilities() override { return cap_Read | cap_Seek; }
    bool setPos(int32_t pos) override
    {
        if (pos < 0 || static_cast<std::size_t>(pos) > m_bytes.size()) {
            return false;
        }
        m_pos = static_cast<std::size_t>(pos);
        return true;
    }
    int32_t getPos() override { return static_cast<int32_t>(m_pos); }
    int32_t getSize() override { return m_size; }
    simple_string getName() override { return simple_string(m_name.c_str()); }

   private:
    std::string m_name;
    std::string m_bytes;
    std::size_t m_pos;
    int32_t m_size;
};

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

// The console lines written while the object lives, oldest first.
class ConsoleCapture {
   public:
    struct Line {
        int level;
        std::string text;
    };

    ConsoleCapture() { m_connection = console().sig_message.add(this, &ConsoleCapture::onMessage); }

    const std::vector<Line>& lines() const { return m_lines; }

    // All lines, a level and a text each, for failure messages.
    std::string all() const
    {
        std::string result;
        for (const Line& l : m_lines) {
            result += std::to_string(l.level) + " " + l.text + "\n";
        }
        return result;
    }

   private:
    void onMessage(const Console& c, int)
    {
        const Console::Message& m = c.getMessage(0);
        m_lines.push_back(Line{m.level, m.text.c_str()});
    }

    std::vector<Line> m_lines;
    SignalConnection m_connection;
};

}  // namespace gamedatatest
