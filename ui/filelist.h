// The directory listing of the file chooser: the parent entry, the sub-directories and the
// files that match a wildcard pattern; and the reading of a typed name.
#pragma once

#include <vector>

#include "io/directory.h"
#include "io/fnpattern.h"
#include "ormund/ptr.h"
#include "ormund/sstring.h"
#include "ui/listbox.h"

class UIFileList : public UIListbox {
   public:
    // Lists the directory at once; a directory that cannot be listed is reported in an "Error"
    // box and leaves the list empty. A null directory lists nothing.
    UIFileList(int id, const Ptr<Directory>& directory, const simple_string& pattern, int preferredLines);

    // Lists the directory under the current pattern: the parent entry (unless the directory is
    // a root), the sub-directories, then the matching files, each group by name in byte order.
    // On success the listing and the directory replace the old ones, the first entry becomes
    // current and sig_change is raised; a failure (an unreadable directory, an invalid pattern)
    // throws and leaves everything as it was.
    void scan(const Ptr<Directory>& directory);

    // What the current entry puts into the name field: the parent's or the sub-directory's
    // name joined with the pattern, or the file's name; empty for an empty list.
    simple_string getSelectedPath() const;

    // Interprets a typed name against the current directory: a name with wildcards lists its
    // directory under the new pattern (false), a plain name chooses that file (true). Errors
    // are shown in an "Error" box (false) and change nothing.
    bool enterName(const simple_string& name);

    // "[Up one level]", "/" and a directory's name, or a blank and a file's name.
    void drawItems(GfxCanvas& can, int first, int end) override;

    // The chosen file's full name; empty until a file was chosen.
    const simple_string& getChosenName() const { return m_chosenName; }
    const simple_string& getPattern() const { return m_patternText; }
    const Ptr<Directory>& getDirectory() const { return m_directory; }

    // Entry n of the listing: null for the parent entry (and outside the list), else the entry.
    Ptr<DirectoryEntry> getEntry(int n) const;
    // Whether entry n is the parent entry, a directory.
    bool isParentEntry(int n) const;
    bool isDirectoryEntry(int n) const;

   private:
    struct Item {
        Ptr<DirectoryEntry> entry;  // null for the parent
        simple_string name;
        bool directory;
    };

    void scanWith(const Ptr<Directory>& directory, const simple_string& patternText);

    simple_string m_patternText;
    Ptr<Directory> m_directory;
    std::vector<Item> m_items;
    FileNamePattern m_pattern;
    simple_string m_parentName;
    simple_string m_chosenName;
};
