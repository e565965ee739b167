// The game directory list of the "Choose Game" window: the folders to walk through, the games
// that a "gamestat.dat" names, and the roots to start from.
#pragma once

#include <cstddef>
#include <vector>

#include "io/directory.h"
#include "ormund/ptr.h"
#include "ormund/sstring.h"
#include "ui/listbox.h"

class GfxCanvas;

class WGamedirChooser : public UIListbox {
   public:
    // Kinds of lines.
    enum {
        kind_Directory = 0,    // a directory that can be chosen
        kind_UpOneLevel = 1,   // "[Up one level]"
        kind_OtherPlaces = 2,  // "[Other Places]"
        kind_Content = 3       // "[Directory Content]"
    };
    // Modes of buildDirectoryList.
    enum {
        mode_Games = 0,           // the games of "gamestat.dat", else the subdirectories
        mode_Subdirectories = 1,  // the subdirectories
        mode_OtherPlaces = 2      // the roots
    };

    // "gamestat.dat": 8 slots of 206 bytes; each slot's game name is a 20-byte game text at 184.
    static constexpr std::size_t GAMESTAT_SIZE = 1648;
    static constexpr int GAMESTAT_SLOTS = 8;
    static constexpr std::size_t GAMESTAT_SLOT_SIZE = 206;
    static constexpr std::size_t GAMESTAT_NAME_OFFSET = 184;
    static constexpr std::size_t GAMESTAT_NAME_SIZE = 20;

    // One line of the list; directory is null for the kinds that stand for no directory.
    struct Entry {
        int kind;
        simple_string name;
        Ptr<Directory> directory;
    };

    // Lists the start directory, or with openOnParent its parent with the start directory's line
    // current. A directory that cannot be listed gives the roots instead.
    WGamedirChooser(const Ptr<Directory>& start, bool openOnParent, int id);
    ~WGamedirChooser() override;

    void drawItems(GfxCanvas& can, int first, int end) override;

    // Replaces all lines by those of the mode (the directory is not used in mode_OtherPlaces).
    // A directory that cannot be listed throws; the lines are then incomplete.
    void buildDirectoryList(int mode, const Ptr<Directory>& directory);
    // Opens the current line. When that fails the list goes back to what it showed (or the
    // roots); either way sig_change is raised so that listeners follow.
    void enterCurrent();
    // The current line's directory when it is a kind_Directory line, else null.
    Ptr<Directory> getSelectedDirectory();

    // Null while the roots are shown.
    const Ptr<Directory>& getCurrentDirectory() const { return m_currentDirectory; }
    const std::vector<Entry>& getEntries() const { return m_entries; }

   private:
    void addLine(int kind, const simple_string& name, const Ptr<Directory>& directory);
    // The games of "gamestat.dat"; false when the file is missing or too short.
    bool addGames(const Ptr<Directory>& directory);
    void addSubdirectories(const Ptr<Directory>& directory);
    // Builds mode_Games on the directory, the roots when that fails.
    void buildOrShowRoots(const Ptr<Directory>& directory);

    Ptr<Directory> m_start;
    Ptr<Directory> m_currentDirectory;
    std::vector<Entry> m_entries;
};
