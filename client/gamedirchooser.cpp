// The game directory list of the "Choose Game" window.
#include "client/gamedirchooser.h"

#include <algorithm>
#include <cstdint>
#include <exception>

#include "arch/posix/diskdir.h"
#include "arch/posix/platform.h"
#include "gfx/canvas.h"
#include "gfx/context.h"
#include "gfx/draw.h"
#include "gfx/font.h"
#include "gfx/palette.h"
#include "io/record.h"
#include "io/stream.h"
#include "io/translate.h"
#include "ormund/format.h"
#include "ui/gui.h"

namespace {

// Lines are drawn in the small font over the list's line height.
constexpr int LINE_FONT = 2;

// Reads up to n bytes, however the stream splits them; the number read.
std::size_t readFully(Stream& stream, uint8_t* buffer, std::size_t n)
{
    std::size_t have = 0;
    while (have < n) {
        const std::size_t got = stream.read(buffer + have, n - have);
        if (got == 0) {
            break;
        }
        have += got;
    }
    return have;
}

// The last path component of the directory's absolute name, so that a game directory given
// relative to the working directory (".", "game") is found in its parent's list as well.
simple_string lastComponent(const Ptr<Directory>& directory)
{
    simple_string name = directory->getDirectoryName();
    try {
        name = makeAbsolutePathName(name);
    } catch (std::exception&) {
        // Without a working directory the name as it stands is the best there is.
    }
    return getFileName(name);
}

}  // namespace

WGamedirChooser::WGamedirChooser(const Ptr<Directory>& start, bool openOnParent, int id)
    : UIListbox(id, 14, 200, 0), m_start(start)
{
    sig_activate.add(this, &WGamedirChooser::enterCurrent);

    Ptr<Directory> parent;
    if (openOnParent && start.ptr() != nullptr) {
        try {
            parent = start->getParentDirectory();
        } catch (std::exception&) {
            // Without a working directory a relative start has no known parent.
        }
    }
    if (parent.ptr() == nullptr) {
        buildOrShowRoots(start);
        return;
    }

    buildOrShowRoots(parent);
    const simple_string wanted = lastComponent(start);
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        // The kinds without a directory have no name to compare.
        if (m_entries[i].directory.ptr() != nullptr &&
            getFileName(m_entries[i].directory->getDirectoryName()) == wanted) {
            setCurrent(int(i), +1);
            break;
        }
    }
}

WGamedirChooser::~WGamedirChooser() {}

void WGamedirChooser::buildOrShowRoots(const Ptr<Directory>& directory)
{
    if (directory.ptr() != nullptr) {
        try {
            buildDirectoryList(mode_Games, directory);
            return;
        } catch (std::exception&) {
            // A start that cannot be listed must not end the program: the roots always can be.
        }
    }
    buildDirectoryList(mode_OtherPlaces, Ptr<Directory>());
}

void WGamedirChooser::addLine(int kind, const simple_string& name, const Ptr<Directory>& directory)
{
    Entry e;
    e.kind = kind;
    e.name = name;
    e.directory = directory;
    m_entries.push_back(e);
}

void WGamedirChooser::buildDirectoryList(int mode, const Ptr<Directory>& directory)
{
    m_entries.clear();
    // Until the new lines are complete the list shows nothing; so a throw leaves no stale count.
    setCount(0);
    adjustPosition();

    if (mode == mode_OtherPlaces || directory.ptr() == nullptr) {
        Ptr<Enumeration<Ptr<Directory> > > roots = getRootDirectories();
        while (roots->hasMoreElements()) {
            Ptr<Directory> root = roots->getNextElement();
            addLine(kind_Directory, root->getTitle(), root);
        }
        m_currentDirectory = Ptr<Directory>();
    } else {
        Ptr<Directory> parent = directory->getParentDirectory();
        if (parent.ptr() != nullptr) {
            addLine(kind_UpOneLevel, translate("[Up one level]"), parent);
        }
        if (mode == mode_Subdirectories || !addGames(directory)) {
            addSubdirectories(directory);
        }
        addLine(kind_OtherPlaces, translate("[Other Places]"), Ptr<Directory>());
        m_currentDirectory = directory;
    }

    setTop(0);
    setCount(int(m_entries.size()));
    adjustPosition();
    requestRedraw();
}

bool WGamedirChooser::addGames(const Ptr<Directory>& directory)
{
    Ptr<Stream> file = openFileInDirectoryOrNull(directory, "gamestat.dat", open_Read);
    if (file.ptr() == nullptr) {
        return false;
    }
    uint8_t data[GAMESTAT_SIZE];
    if (readFully(*file, data, sizeof data) != sizeof data) {
        return false;
    }
    for (int slot = 1; slot <= GAMESTAT_SLOTS; ++slot) {
        // A slot's directory need not exist: only a real directory is a game.
        Ptr<DirectoryEntry> entry = directory->getDirectoryEntry(formatText("vpwork%d", slot));
        if (entry->getFileType() != 'd') {
            continue;
        }
        Ptr<Directory> game;
        try {
            game = entry->openDirectory();
        } catch (std::exception&) {
            continue;
        }
        const uint8_t* name = data + GAMESTAT_SLOT_SIZE * (slot - 1) + GAMESTAT_NAME_OFFSET;
        addLine(kind_Directory, simple_string(" ") + fromGameString(name, GAMESTAT_NAME_SIZE), game);
    }
    addLine(kind_Content, translate("[Directory Content]"), Ptr<Directory>());
    return true;
}

void WGamedirChooser::addSubdirectories(const Ptr<Directory>& directory)
{
    const std::size_t first = m_entries.size();
    Ptr<Enumeration<Ptr<DirectoryEntry> > > entries = directory->getDirectoryEntries();
    while (entries->hasMoreElements()) {
        Ptr<DirectoryEntry> e = entries->getNextElement();
        if (e->getFileType() == 'd') {
            addLine(kind_Directory, e->getName(), e->openDirectory());
        }
    }
    std::sort(m_entries.begin() + first, m_entries.end(),
              [](const Entry& a, const Entry& b) { return a.name.compare(b.name) < 0; });
}

void WGamedirChooser::enterCurrent()
{
    const int current = getCurrent();
    if (current < 0 || current >= int(m_entries.size())) {
        return;
    }
    // The line goes with the list it belongs to.
    const Entry line = m_entries[current];
    const Ptr<Directory> previous = m_currentDirectory;
    try {
        switch (line.kind) {
            case kind_Directory:
            case kind_UpOneLevel:
                buildDirectoryList(mode_Games, line.directory);
                break;
            case kind_OtherPlaces:
                buildDirectoryList(mode_OtherPlaces, Ptr<Directory>());
                break;
            case kind_Content:
                buildDirectoryList(mode_Subdirectories, m_currentDirectory);
                break;
            default:
                break;
        }
    } catch (std::exception&) {
        // Back to what was shown; when even that is gone now, to the roots.
        buildOrShowRoots(previous);
    }
    sig_change.raise(getId());
}

Ptr<Directory> WGamedirChooser::getSelectedDirectory()
{
    const int current = getCurrent();
    if (current >= 0 && current < int(m_entries.size()) && m_entries[current].kind == kind_Directory) {
        return m_entries[current].directory;
    }
    return Ptr<Directory>();
}

void WGamedirChooser::drawItems(GfxCanvas& can, int first, int end)
{
    const GfxRect& e = getExtent();
    const int lineHeight = getLineHeight();
    GfxContext ctx;
    ctx.font = ui_fonts[LINE_FONT].ptr();
    ctx.textAlignX = 0;
    ctx.textAlignY = 0;
    for (int line = first; line < end; ++line) {
        const int item = getTop() + line;
        const GfxRect r(e.x, e.y + line * lineHeight, e.w, lineHeight);
        if (item < 0 || item >= int(m_entries.size())) {
            drawSolidBar(can, r, standard_colors[2]);
            continue;
        }
        const bool isCurrent = item == getCurrent();
        const bool focused = hasState(st_Focused);
        const int text = isCurrent && focused ? 15 : 0;
        const int background = isCurrent && focused ? 0 : 2;
        // The small font is lower than a list line: the whole line gets the background.
        drawSolidBar(can, r, standard_colors[background]);
        ctx.color = int(standard_colors[text]);
        ctx.bgColor = int(standard_colors[background]);
        outTextF(can, ctx, e.x, r.y, e.w, simple_string(" ") + m_entries[item].name);
        if (isCurrent && !focused) {
            ctx.color = int(standard_colors[0]);
            drawRectangle(can, ctx, r);
        }
    }
}
