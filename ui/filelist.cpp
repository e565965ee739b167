// The file chooser's directory listing.
#include "ui/filelist.h"

#include <algorithm>
#include <stdexcept>

#include "arch/posix/diskdir.h"
#include "io/translate.h"
#include "ui/messagebox.h"
#include "ui/skin.h"

namespace {

// The chooser is wide enough through its name field; the list only asks for a token width.
constexpr int LIST_WIDTH = 20;

}  // namespace

// The initialisers keep the directory and pattern before the scan runs, since scan reads
// m_patternText. After a failed scan the list is empty, yet enterName can still resolve a typed
// name against m_directory.
UIFileList::UIFileList(int id, const Ptr<Directory>& directory, const simple_string& pattern,
                       int preferredLines)
    : UIListbox(id, preferredLines, LIST_WIDTH, 0), m_patternText(pattern), m_directory(directory)
{
    try {
        scan(directory);
    } catch (std::exception& e) {
        messageBox(e.what(), translate("Error"));
    }
}

void UIFileList::scan(const Ptr<Directory>& directory)
{
    scanWith(directory, m_patternText);
}

// Works for scan with the kept pattern and for enterName with a typed one. Reading and matching,
// which can throw, come before the swap.
void UIFileList::scanWith(const Ptr<Directory>& directory, const simple_string& patternText)
{
    // A null directory keeps the old listing and raises no signal.
    if (directory.ptr() == nullptr) {
        return;
    }
    // Everything is built aside first, so that a failure leaves the shown list alone.
    FileNamePattern pattern(patternText);
    std::vector<Item> items;
    simple_string parentName;
    Ptr<Directory> parent = directory->getParentDirectory();
    if (parent.ptr() != nullptr) {
        parentName = parent->getDirectoryName();
    }

    Ptr<Enumeration<Ptr<DirectoryEntry> > > entries = directory->getDirectoryEntries();
    while (entries->hasMoreElements()) {
        Ptr<DirectoryEntry> entry = entries->getNextElement();
        simple_string name = entry->getName();
        // Sub-directories are kept whatever the pattern says, so they stay reachable: under *.txt,
        // docs is listed and readme.md is not.
        if (entry->getFileType() == 'd') {
            items.push_back(Item{entry, name, true});
        } else if (pattern.match(name)) {
            items.push_back(Item{entry, name, false});
        }
    }
    // Directories go before files, then names decide: directories b and Z with file a.txt come out
    // as Z, b, a.txt.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.directory != b.directory) {
            return a.directory;
        }
        return a.name.compare(b.name) < 0;
    });
    // Inserted after the sort, so the parent entry has index 0. Its null entry is the mark that
    // the other methods test for.
    if (parent.ptr() != nullptr) {
        items.insert(items.begin(), Item{Ptr<DirectoryEntry>(), simple_string(), true});
    }

    m_items.swap(items);
    m_directory = directory;
    m_pattern = pattern;
    // On a call from scan, patternText is m_patternText itself, so the member must not be cleared
    // before this point.
    m_patternText = patternText;
    m_parentName = parentName;
    // Through an empty list, so that the first entry becomes current and the top follows.
    setCount(0);
    adjustPosition();
    setCount(int(m_items.size()));
    setTop(0);
    adjustPosition();
    requestRedraw();
    // Raised last, because a listener may call getSelectedPath, which combines the items, the
    // parent name and the pattern.
    sig_change.raise(getId());
}

Ptr<DirectoryEntry> UIFileList::getEntry(int n) const
{
    if (n < 0 || n >= int(m_items.size())) {
        return Ptr<DirectoryEntry>();
    }
    return m_items[size_t(n)].entry;
}

bool UIFileList::isParentEntry(int n) const
{
    return n >= 0 && n < int(m_items.size()) && m_items[size_t(n)].entry.ptr() == nullptr;
}

// True for the parent entry as well, whose item is stored with directory set.
bool UIFileList::isDirectoryEntry(int n) const
{
    return n >= 0 && n < int(m_items.size()) && m_items[size_t(n)].directory;
}

simple_string UIFileList::getSelectedPath() const
{
    const int n = getCurrent();
    if (n < 0 || n >= int(m_items.size())) {
        return simple_string();
    }
    const Item& item = m_items[size_t(n)];
    if (item.entry.ptr() == nullptr) {
        return makePathName(m_parentName, m_patternText);
    }
    if (item.directory) {
        // In a directory without a name, enterName refuses a relative name, so the entry's own
        // path is used instead.
        const bool named = m_directory.ptr() != nullptr && !m_directory->getDirectoryName().empty();
        return makePathName(named ? item.name : item.entry->getPath(), m_patternText);
    }
    return item.name;
}

bool UIFileList::enterName(const simple_string& name)
{
    try {
        const simple_string filePart = getFileName(name);
        simple_string dirPart = getDirectoryPart(name);
        const simple_string current =
            m_directory.ptr() != nullptr ? m_directory->getDirectoryName() : simple_string();
        if (!current.empty()) {
            dirPart = makePathName(current, dirPart);
        } else if (!isAbsoluteName(dirPart)) {
            // There is nothing to resolve a relative name against, so it is turned down without a
            // message.
            return false;
        }

        FileNamePattern pattern(filePart);
        // The file part decides: notes.txt becomes the choice without a check that the file
        // exists, while *.txt leads to a new listing.
        if (!pattern.hasWildcard()) {
            m_chosenName = makePathName(dirPart, pattern.getFixedString());
            return true;
        }
        scanWith(openDirectoryPath(dirPart), filePart);
        return false;
    } catch (std::exception& e) {
        messageBox(e.what(), translate("Error"));
        return false;
    }
}

void UIFileList::drawItems(GfxCanvas& can, int first, int end)
{
    if (UISkin* skin = getSkin()) {
        skin->reset();
    }
    for (int line = first; line < end; ++line) {
        const int n = getTop() + line;
        simple_string text;
        if (n >= 0 && n < int(m_items.size())) {
            const Item& item = m_items[size_t(n)];
            if (item.entry.ptr() == nullptr) {
                text = translate("[Up one level]");
            } else if (item.directory) {
                text = "/" + item.name;
            } else {
                text = " " + item.name;
            }
        }
        drawItem(can, 0, line, text);
    }
}
