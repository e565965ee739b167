// A scratch directory for one test, removed with everything in it when the test ends.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace testsupport {

// Owns the directory from construction to destruction. Copying is deleted because two owners would
// remove the same directory.
class TempDir {
   public:
    TempDir()
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "velmor-test-XXXXXX").string();
        // mkdtemp replaces the six X characters in place with a unique suffix, so it needs the
        // writable buffer, and tmpl holds the real path afterwards.
        if (!mkdtemp(tmpl.data())) {
            throw std::runtime_error("mkdtemp failed");
        }
        m_path = tmpl;
    }
    ~TempDir()
    {
        // With an error code remove_all reports failure without throwing, which a destructor must
        // not do.
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::string file(const std::string& name) const { return (m_path / name).string(); }
    void writeText(const std::string& name, const std::string& content) const
    {
        // The temporary stream is closed at the end of this statement, so the text can be read
        // back once the call returns.
        std::ofstream(file(name), std::ios::binary) << content;
    }

   private:
    std::filesystem::path m_path;
};

}  // namespace testsupport
