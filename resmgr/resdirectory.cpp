// The provider of the loose files of a resource directory, found by name or through the shared
// index read from the directories' "index.txt" files.
#include "resmgr/resdirectory.h"

#include <exception>

#include "gfx/font.h"
#include "gfx/pixmap.h"
#include "io/stdstream.h"
#include "io/translate.h"
#include "ormund/format.h"
#include "resmgr/manager.h"
#include "sound/sample.h"
#include "util/console.h"

namespace {

// Finds loose files for picture, sound and font ids. Constructing a provider merges its
// directory's index into one process-wide map; the load methods then go through findFile, which
// prefers an index entry and otherwise derives the name from the id. Since the map is shared while
// files are opened in each provider's own directory, an entry read by one provider also steers the
// lookups of the others.
const char* const PIXMAP_EXTENSIONS[] = {".qy", ".gfx", ".bmp", ".jpg", ".png", nullptr};
const char* const SOUND_EXTENSIONS[] = {".wav", nullptr};
const char* const FONT_EXTENSIONS[] = {".fnt", nullptr};

}  // namespace

std::map<simple_string, ResDirectory::Node> res_directory_index;

ResDirectory::ResDirectory(const Ptr<Directory>& directory) : m_directory(directory)
{
    Ptr<Stream> index = openFileInDirectoryOrNull(m_directory, "index.txt", open_Read);
    if (index.ptr() != nullptr) {
        StandardStream in(index);
        readIndex(in, index->getName());
    }
}

ResDirectory::~ResDirectory() {}

void ResDirectory::readIndex(std::istream& in, const simple_string& fileName)
{
    simple_string line;
    int lineNr = 0;
    while (getline(in, line)) {
        // Counted before blank and comment lines are skipped, so that a reported number matches
        // the line's place in the file.
        ++lineNr;
        const simple_string::size_type comment = line.find_first_of(";#");
        if (comment != simple_string::npos) {
            line.erase(comment);
        }
        line = trim(line);
        if (line.empty()) {
            continue;
        }
        simple_string key, value;
        if (strSplit(line, "=", key, value)) {
            res_directory_index[trim(key)].fileName = trim(value);
        } else {
            console().write(Console::Error, formatText(translate("%s:%d: file format error -- line ignored"),
                                                       fileName, lineNr));
        }
    }
}

Ptr<Stream> ResDirectory::findFile(const char* prefix, const simple_string& text,
                                   const char* const* extensions)
{
    auto it = res_directory_index.find(simple_string(prefix) + text);
    if (it != res_directory_index.end()) {
        // An index entry is final: when its file cannot be opened in this directory the result is
        // null, and the extensions are not tried, even if the entry came from another directory's
        // index.
        return openFileInDirectoryOrNull(m_directory, it->second.fileName, open_Read);
    }
    // Dotted names address sub-folders: vcr.ftr3 is vcr/ftr3.
    simple_string base = text;
    // Done before the extension is appended, so that the extension keeps its dot.
    for (simple_string::size_type i = 0; i < base.length(); ++i) {
        if (base[i] == '.') {
            base[i] = '/';
        }
    }
    // The order of the table is the order of preference: ship15.qy hides a ship15.png beside it.
    // The null entry ends the loop.
    for (; *extensions != nullptr; ++extensions) {
        Ptr<Stream> file = openFileInDirectoryOrNull(m_directory, base + *extensions, open_Read);
        if (file.ptr() != nullptr) {
            return file;
        }
    }
    return Ptr<Stream>();
}

void ResDirectory::loadPixmap(ResManager& manager, ResId id)
{
    Ptr<Stream> file = findFile("g.", id.toString(), PIXMAP_EXTENSIONS);
    if (file.ptr() != nullptr) {
        manager.addPixmap(id, ::loadPixmap(file));
    }
}

void ResDirectory::loadSound(ResManager& manager, ResId id)
{
    Ptr<Stream> file = findFile("s.", id.toString(), SOUND_EXTENSIONS);
    if (file.ptr() == nullptr) {
        return;
    }
    SfxSampleData* sample;
    // Caught here so that a bad sample passes silently; if the exception reached the manager's
    // findNode, it would be logged as a warning. addSound stays outside the block, and takes
    // ownership of the sample.
    try {
        sample = new SfxSampleData(file);
    } catch (std::exception&) {
        // An unreadable or unconvertible sample is simply not there.
        return;
    }
    manager.addSound(id, sample);
}

// Delivers nothing, which the manager treats like a missing resource.
void ResDirectory::loadAnimation(ResManager& manager, ResId id) {}

Ptr<GfxFont> ResDirectory::getFont(ResId id)
{
    Ptr<Stream> file = findFile("f.", id.toString(), FONT_EXTENSIONS);
    if (file.ptr() == nullptr) {
        return Ptr<GfxFont>();
    }
    return Ptr<GfxFont>(new GfxStdFont(file, 0));
}

Ptr<Stream> ResDirectory::openFile(ResId id)
{
    // The key carries no prefix, so an entry "g.ship15" does not answer a request for ship15 here,
    // and no name is derived from the id.
    auto it = res_directory_index.find(id.toString());
    if (it == res_directory_index.end()) {
        return Ptr<Stream>();
    }
    return openFileInDirectoryOrNull(m_directory, it->second.fileName, open_Read);
}
