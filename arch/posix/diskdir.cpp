// Directories on the file system, the path rules and the case-insensitive name lookup.
#include "arch/posix/diskdir.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

#include "arch/posix/filestream.h"
#include "io/exceptions.h"
#include "ormund/assert.h"

namespace {

// ASCII case folding only: game files carry plain ASCII names, and bytes above 0x7F must not
// depend on the process locale.
char foldCase(char ch)
{
    return (ch >= 'a' && ch <= 'z') ? char(ch - 'a' + 'A') : ch;
}

// Walks the NUL-terminated a and stops at the first difference. The length test comes before b[i]
// so that b is not read past its end.
bool equalsNoCase(const char* a, const simple_string& b)
{
    simple_string::size_type i = 0;
    for (; a[i] != 0; ++i) {
        if (i >= b.length() || foldCase(a[i]) != foldCase(b[i])) {
            return false;
        }
    }
    // Rejects a name that is only a prefix of b: "race" against "RACE.NM" leaves the loop with i =
    // 4 while b.length() is 7.
    return i == b.length();
}

// lstat does not follow a symbolic link, so a link whose target is gone still counts as an
// existing name.
bool exists(const simple_string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// base + '/' + component, where an empty base stands for the working directory.
simple_string joinComponent(const simple_string& base, const simple_string& component)
{
    if (base.empty()) {
        return component;
    }
    // With the root as base this gives "/usr" and not "//usr".
    if (base[base.length() - 1] == '/') {
        return base + component;
    }
    return base + "/" + component;
}

// The smallest name in directory base (empty: the working directory) that equals the component
// ignoring case; false when there is none or the directory cannot be listed.
bool findComponentNoCase(const simple_string& base, const simple_string& component, simple_string& result)
{
    DIR* dirp = ::opendir(base.empty() ? "." : base.c_str());
    if (dirp == nullptr) {
        return false;
    }
    bool found = false;
    while (struct dirent* de = ::readdir(dirp)) {
        if (std::strcmp(de->d_name, ".") == 0 || std::strcmp(de->d_name, "..") == 0) {
            continue;
        }
        // readdir promises no order, so keeping the smallest match makes the result repeatable: of
        // "Race.nm" and "RACE.nm" the second wins, because 'A' sorts before 'a'.
        if (equalsNoCase(de->d_name, component) && (!found || result.compare(de->d_name) > 0)) {
            result = de->d_name;
            found = true;
        }
    }
    ::closedir(dirp);
    return found;
}

}  // namespace

/*
 *  DiskDirectory
 */

DiskDirectory::DiskDirectory(const simple_string& path) : m_path(normalizePathName(path)) {}

// The name goes through makePathName, so an absolute one replaces m_path instead of being
// appended. The entry holds a Ptr to this directory, which its getDirectory hands back.
Ptr<DirectoryEntry> DiskDirectory::getDirectoryEntry(const simple_string& name)
{
    return new Entry(makePathName(m_path, name), this);
}

Ptr<Directory> DiskDirectory::getParentDirectory()
{
    // A relative path such as "." does not show its parent, so it is made absolute first: with the
    // working directory "/home/u" the parent becomes "/home".
    simple_string absolute = makeAbsolutePathName(m_path);
    if (absolute == "/") {
        return Ptr<Directory>();
    }
    // The ".." is resolved on the text without asking the file system, so for a path that ends in
    // a symbolic link this is the folder holding the link.
    return new DiskDirectory(makePathName(absolute, ".."));
}

simple_string DiskDirectory::getDirectoryName()
{
    return m_path;
}

/*
 *  DiskDirectory::Entry
 */

DiskDirectory::Entry::Entry(const simple_string& path, const Ptr<DiskDirectory>& dir)
    : DirectoryEntry(path), m_dir(dir)
{
}

// stat follows symbolic links, so a link to a directory gets type 'd'. What is neither a regular
// file nor a directory gets 'X'.
void DiskDirectory::Entry::updateInfo()
{
    struct stat st;
    if (::stat(findPathNameNoCase(m_path).c_str(), &st) != 0) {
        return;
    }
    char type = S_ISREG(st.st_mode) ? '-' : S_ISDIR(st.st_mode) ? 'd' : 'X';
    // Sizes are 32-bit throughout; a larger file reports the largest size rather than a wrapped one.
    int32_t size = st.st_size > INT32_MAX ? INT32_MAX : st.st_size < 0 ? 0 : int32_t(st.st_size);
    setFileInfo(size, type);
}

Ptr<Directory> DiskDirectory::Entry::openDirectory()
{
    // The case is resolved here, so the new directory carries the name found on disk, or the
    // normalised path when nothing matches.
    return new DiskDirectory(findPathNameNoCase(m_path));
}

Ptr<Stream> DiskDirectory::Entry::openFile(int flags)
{
    // Either flag is enough to leave the reading branch; only pure reading may end up at a file
    // whose name differs in case.
    if ((flags & (open_Write | open_Create)) == 0) {
        return openFileStream(findPathNameNoCase(m_path), flags);
    }
    // A file that is written keeps an existing exact name, else gets the name as given, in the
    // directory that exists under whatever case.
    if (exists(m_path)) {
        return openFileStream(m_path, flags);
    }
    // Only the directory part is looked up without case: "game/OUT.DAT" with a folder "Game" on
    // disk opens "Game/OUT.DAT", even when "Game/out.dat" exists beside it.
    return openFileStream(makePathName(findPathNameNoCase(getDirectoryPart(m_path)), getFileName(m_path)),
                          flags);
}

Ptr<Directory> DiskDirectory::Entry::getDirectory()
{
    return m_dir;
}

/*
 *  DiskDirectory::Enum
 */

class DiskDirectory::Enum : public Enumeration<Ptr<DirectoryEntry> > {
 public:
    // Members are initialised in the order they are declared, so m_listPath must stay declared
    // before m_dirp, whose initialiser uses it.
    explicit Enum(const Ptr<DiskDirectory>& dir)
        : m_dir(dir), m_listPath(findPathNameNoCase(dir->m_path)), m_dirp(::opendir(m_listPath.c_str()))
    {
        if (m_dirp == nullptr) {
            // Saved first, because building the message may change errno.
            int err = errno;
            throw FileOpenException(simple_string(dir->m_path + ": " + std::strerror(err)));
        }
        readAhead();
    }
    ~Enum() override
    {
        if (m_dirp != nullptr) {
            ::closedir(m_dirp);
        }
    }
    Enum(const Enum&) = delete;
    Enum& operator=(const Enum&) = delete;

    // The next element is read in advance, so the answer is known without touching the listing. A
    // null m_entry means the end.
    bool hasMoreElements() override { return m_entry.ptr() != nullptr; }

    Ptr<DirectoryEntry> getNextElement() override
    {
        ORMUND_ASSERT(m_entry.ptr(), "arch/posix/diskdir");
        // Taken before readAhead, which overwrites m_entry.
        Ptr<DirectoryEntry> result = m_entry;
        readAhead();
        return result;
    }

 private:
    // Prepares the next entry; at the end of the listing, closes it and prepares none.
    void readAhead()
    {
        ORMUND_ASSERT(m_dirp, "arch/posix/diskdir");
        m_entry = Ptr<DirectoryEntry>();
        while (struct dirent* de = ::readdir(m_dirp)) {
            if (std::strcmp(de->d_name, ".") == 0 || std::strcmp(de->d_name, "..") == 0) {
                continue;
            }
            // Built on m_listPath rather than the directory's own m_path, so that entries carry
            // the spelling that exists on disk and need no case lookup of their folder.
            m_entry = new Entry(makePathName(m_listPath, de->d_name), m_dir);
            return;
        }
        ::closedir(m_dirp);
        // Tells the destructor that the listing is already closed; a second closedir on it would
        // be undefined.
        m_dirp = nullptr;
    }

    Ptr<DiskDirectory> m_dir;
    simple_string m_listPath;
    DIR* m_dirp;
    Ptr<DirectoryEntry> m_entry;
};

Ptr<Enumeration<Ptr<DirectoryEntry> > > DiskDirectory::getDirectoryEntries()
{
    return new Enum(this);
}

/*
 *  DiskDirectoryWithTitle
 */

DiskDirectoryWithTitle::DiskDirectoryWithTitle(const simple_string& path, const simple_string& title)
    : DiskDirectory(path), m_title(title)
{
}

simple_string DiskDirectoryWithTitle::getTitle()
{
    return m_title;
}

/*
 *  Free functions
 */

Ptr<Directory> openDirectoryPath(const simple_string& name)
{
    return new DiskDirectory(name);
}

// Tries the whole path first, then rebuilds it from the left, keeping in base the part already
// matched. With "data/race.nm" on disk, "Data/RACE.NM" finds no "Data", takes "data", then finds
// no "data/RACE.NM" and takes "race.nm".
simple_string findPathNameNoCase(const simple_string& path)
{
    simple_string normalized = normalizePathName(path);
    if (exists(normalized)) {
        return normalized;
    }

    simple_string base = isAbsoluteName(normalized) ? simple_string("/") : simple_string();
    simple_string::size_type pos = base.length();
    while (pos < normalized.length()) {
        simple_string::size_type end = normalized.find('/', pos);
        if (end == npos) {
            end = normalized.length();
        }
        simple_string component(normalized, pos, end - pos);
        pos = end + 1;

        simple_string candidate = joinComponent(base, component);
        // After normalising, ".." can stand only at the front of a relative path. It is accepted
        // as it is, since findComponentNoCase skips that name. An exact name is preferred to one
        // in another case.
        if (component == ".." || exists(candidate)) {
            base = candidate;
            continue;
        }
        simple_string match;
        if (!findComponentNoCase(base, component, match)) {
            // One missing component gives up the whole lookup, so callers get the normalised input
            // and not a half-corrected path.
            return normalized;
        }
        base = joinComponent(base, match);
    }
    return base;
}

simple_string changeFileExtension(const simple_string& name, const simple_string& extension, bool replace)
{
    simple_string file = getFileName(name);
    // The search starts at index 1, so the leading dot of ".profile" is not an extension and "txt"
    // gives ".profile.txt". Working on the file part keeps dots in folder names out of it.
    if (file.length() > 1 && file.find('.', 1) != npos) {
        if (!replace) {
            // Returned exactly as passed in, without normalising, unlike the other outcomes.
            return name;
        }
        // Cuts after the last dot and keeps it: "a.tar.gz" with "zip" becomes "a.tar.zip".
        file = simple_string(file, 0, file.rfind('.') + 1) + extension;
    } else {
        file += ".";
        file += extension;
    }
    // For a bare name the directory part is ".", which normalising drops again, so "a.txt" does
    // not turn into "./a.txt".
    return makePathName(getDirectoryPart(name), file);
}

simple_string makePathName(const simple_string& directory, const simple_string& name)
{
    if (isAbsoluteName(name)) {
        return normalizePathName(name);
    }
    simple_string joined = directory;
    // An empty directory gets no separator, because a leading '/' would turn the relative name
    // into an absolute one.
    if (!joined.empty() && !isPathSeparator(joined[joined.length() - 1])) {
        joined += '/';
    }
    joined += name;
    return normalizePathName(joined);
}

// Works on the text alone, collecting the components and then joining them: "a\b//../c" collects a
// and b, drops the empty one, removes b at ".." and gives "a/c".
simple_string normalizePathName(const simple_string& name)
{
    std::vector<simple_string> components;
    uint32_t unmatchedUp = 0;
    simple_string::size_type pos = 0;
    // The bound includes name.length(), so an empty name or a trailing separator yields one last
    // empty component, which is dropped. pos then passes the length and ends the loop.
    while (pos <= name.length()) {
        simple_string::size_type end = name.find_first_of("/\\", pos);
        if (end == npos) {
            end = name.length();
        }
        simple_string component(name, pos, end - pos);
        pos = end + 1;
        if (component.empty() || component == ".") {
            continue;
        }
        if (component == "..") {
            // A ".." is counted only while no component is left to remove, so the counted ones
            // belong in front of all remaining components: "a/../../b" gives "../b".
            if (!components.empty()) {
                components.pop_back();
            } else {
                ++unmatchedUp;
            }
            continue;
        }
        components.push_back(component);
    }

    simple_string result;
    if (isAbsoluteName(name)) {
        // Nothing lies above the root.
        result = "/";
    } else {
        for (uint32_t i = 0; i < unmatchedUp; ++i) {
            if (!result.empty()) {
                result += '/';
            }
            result += "..";
        }
    }
    for (const simple_string& component : components) {
        // The root already ends in '/', so its first component gets no second one.
        if (!result.empty() && result[result.length() - 1] != '/') {
            result += '/';
        }
        result += component;
    }
    if (result.empty()) {
        result = ".";
    }
    return result;
}

simple_string makeAbsolutePathName(const simple_string& name)
{
    simple_string result =
        isAbsoluteName(name) ? normalizePathName(name) : makePathName(getWorkingDirectory(), name);
    ORMUND_ASSERT(isAbsoluteName(result), "arch/posix/diskdir");
    return result;
}

simple_string getFileName(const simple_string& name)
{
    simple_string::size_type pos = name.find_last_of("/\\");
    if (pos == npos) {
        return name;
    }
    return simple_string(name, pos + 1);
}

simple_string getDirectoryPart(const simple_string& name)
{
    simple_string::size_type pos = name.find_last_of("/\\");
    if (pos == npos) {
        return ".";
    }
    // The leading separator is itself the directory here; cutting before it would give an empty
    // name.
    if (pos == 0) {
        return "/";
    }
    simple_string result(name, 0, pos);
    convertSlashes(result);
    return result;
}

bool isAbsoluteName(const simple_string& name)
{
    return !name.empty() && isPathSeparator(name[0]);
}

bool isPathSeparator(char ch)
{
    return ch == '/' || ch == '\\';
}

void convertSlashes(simple_string& name)
{
    for (simple_string::size_type i = 0; i < name.length(); ++i) {
        if (name[i] == '\\') {
            name[i] = '/';
        }
    }
}

simple_string getWorkingDirectory()
{
    std::vector<char> buffer(256);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        // ERANGE means that the buffer is too small, so it grows and the call is repeated. Other
        // errors would not go away by retrying.
        if (errno != ERANGE) {
            throw FileIOException(errnoMessage("getWorkingDirectory"));
        }
        buffer.resize(buffer.size() + 256);
    }
    return simple_string(buffer.data());
}
