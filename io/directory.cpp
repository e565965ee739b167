// The directory abstraction: defaults of the base classes, the dummy entry and the open helpers.
#include "io/directory.h"

#include <exception>

#include "io/exceptions.h"
#include "io/translate.h"
#include "ormund/assert.h"

namespace {

// The last component of a path: the text after its last separator. This is the platform layer's
// getFileName, which the abstract layer cannot reach; both accept '/' and '\'.
simple_string lastComponent(const simple_string& path)
{
    simple_string::size_type pos = path.find_last_of("/\\");
    // Without a separator the whole path is the name. For "a/b" pos is 1 and the text from index
    // 2, "b", is returned.
    if (pos == npos) {
        return path;
    }
    return simple_string(path, pos + 1);
}

}  // namespace

simple_string Directory::getTitle()
{
    return lastComponent(getDirectoryName());
}

// Nothing is examined here; size and type are fetched by the first getter that needs them.
DirectoryEntry::DirectoryEntry(const simple_string& path)
    : m_path(path), m_infoValid(false), m_size(0), m_type('?')
{
}

simple_string DirectoryEntry::getName()
{
    return lastComponent(m_path);
}

// updateInfo reports success only by calling setFileInfo, since the valid flag is private. If it
// does not, the answer is '?' and the next call tries again.
char DirectoryEntry::getFileType()
{
    if (!m_infoValid) {
        updateInfo();
    }
    return m_infoValid ? m_type : '?';
}

int32_t DirectoryEntry::getFileSize()
{
    if (!m_infoValid) {
        updateInfo();
    }
    // A result of 0 can mean an empty file or an unknown size; getFileType tells them apart.
    return m_infoValid ? m_size : 0;
}

void DirectoryEntry::setFileInfo(int32_t size, char type)
{
    m_size = size;
    m_type = type;
    // Once set, the flag is not cleared again, so the getters keep returning the stored values
    // until setFileInfo is called with new ones.
    m_infoValid = true;
}

DummyDirectoryEntry::DummyDirectoryEntry(const simple_string& name, const Ptr<Directory>& aparent)
    : DirectoryEntry(name), m_parent(aparent)
{
    ORMUND_ASSERT(aparent.ptr(), "io/dirs");
}

// Doing nothing leaves the information invalid, which is what makes the getters answer '?' and 0.
void DummyDirectoryEntry::updateInfo() {}

Ptr<Directory> DummyDirectoryEntry::openDirectory()
{
    throw FileOpenException(translate("No such directory."));
}

Ptr<Stream> DummyDirectoryEntry::openFile(int /*flags*/)
{
    // The exception type matters: openFileInDirectoryChecked catches it to put the name in front
    // of the message.
    throw FileOpenException(translate("No such file."));
}

Ptr<Directory> DummyDirectoryEntry::getDirectory()
{
    return m_parent;
}

Ptr<Directory> openSubdirectory(const Ptr<Directory>& directory, const simple_string& name)
{
    return directory->getDirectoryEntry(name)->openDirectory();
}

Ptr<Stream> openFileInDirectory(const Ptr<Directory>& directory, const simple_string& name, int flags)
{
    return directory->getDirectoryEntry(name)->openFile(flags);
}

Ptr<Stream> openFileInDirectoryOrNull(const Ptr<Directory>& directory, const simple_string& name, int flags)
{
    // The try covers looking up the entry as well as opening it. The reason for a failure is
    // dropped, so callers learn only that there is no stream.
    try {
        return openFileInDirectory(directory, name, flags);
    } catch (std::exception&) {
        return Ptr<Stream>();
    }
}

Ptr<Stream> openFileInDirectoryChecked(const Ptr<Directory>& directory, const simple_string& name, int flags)
{
    try {
        return openFileInDirectory(directory, name, flags);
    } catch (FileOpenException& e) {
        // Throws the same type again, so handlers for FileOpenException still match. For "a.txt"
        // and the message "No such file." the text becomes "a.txt: No such file."
        throw FileOpenException(simple_string(name + ": " + e.what()));
    }
}
