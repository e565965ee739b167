// The provider of the loose files of a resource directory, found by name or through the shared
// index read from the directories' "index.txt" files.
#pragma once

#include <istream>
#include <map>

#include "io/directory.h"
#include "resmgr/provider.h"

// Pictures ("g." key, files .qy, .gfx, .bmp, .jpg, .png), sounds ("s.", .wav) and fonts ("f.",
// .fnt, font 0) of a directory. A resource's text (ResId::toString) is first looked up in the
// shared index under its key; without an entry the file is the text with every '.' turned into
// a sub-folder separator, plus the first extension that exists (vcr.ftr3 is vcr/ftr3.qy, ...).
// Names need not match in case; index keys must.
class ResDirectory : public ResProvider {
   public:
    // One index entry.
    struct Node {
        simple_string fileName;
    };

    // Reads the directory's "index.txt" into the shared index, when there is one.
    explicit ResDirectory(const Ptr<Directory>& directory);
    ~ResDirectory() override;

    void loadPixmap(ResManager& manager, ResId id) override;
    // A sample that cannot be loaded or converted is left out.
    void loadSound(ResManager& manager, ResId id) override;
    void loadAnimation(ResManager& manager, ResId id) override;
    // Font errors pass on.
    Ptr<GfxFont> getFont(ResId id) override;
    // Only files named in the index, under the text without prefix.
    Ptr<Stream> openFile(ResId id) override;

    // Reads index lines ("key = file", ';' or '#' starts a comment) into the shared index; a
    // line without '=' is reported on the console with the name and line number.
    static void readIndex(std::istream& in, const simple_string& fileName);

    const Ptr<Directory>& getDirectory() const { return m_directory; }

   private:
    Ptr<Stream> findFile(const char* prefix, const simple_string& text, const char* const* extensions);

    Ptr<Directory> m_directory;
};

// The index shared by every resource directory: key ("g.ship15") to file, relative to the
// directory of the provider that is asked. A later line or directory replaces an earlier value.
extern std::map<simple_string, ResDirectory::Node> res_directory_index;
