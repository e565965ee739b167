// The program's standard folders, the user's language and the roots, on POSIX.
#include "arch/posix/platform.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <exception>
#include <initializer_list>
#include <vector>

#include "arch/posix/diskdir.h"

namespace {

// A static inside the function is built on first use, so it is ready even when called during the
// start-up of other static objects. Empty means no override.
simple_string& programDirectoryOverride()
{
    static simple_string dir;
    return dir;
}

// Turns a failure into ".", so that the folder functions relying on it still return a usable
// relative path.
simple_string workingDirectoryOrDot()
{
    try {
        return getWorkingDirectory();
    } catch (std::exception&) {
        return ".";
    }
}

simple_string findProgramDirectory()
{
    std::vector<char> buffer(256);
    while (true) {
        // readlink neither adds a terminating NUL nor reports a cut name; it just fills the
        // buffer.
        ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) {
            return workingDirectoryOrDot();
        }
        // Only a result shorter than the buffer is surely complete: with 256 bytes of room, n =
        // 256 may be a cut name, so 512 is tried next.
        if (size_t(n) < buffer.size()) {
            return getDirectoryPart(simple_string(buffer.data(), simple_string::size_type(n)));
        }
        // The name may have been cut: try again with more room.
        buffer.resize(buffer.size() * 2);
    }
}

// An environment variable that holds an absolute path, or null.
const char* absoluteEnvironmentPath(const char* name)
{
    const char* value = std::getenv(name);
    return (value != nullptr && value[0] == '/') ? value : nullptr;
}

// stat follows symbolic links, so a link to a directory passes.
bool isDirectory(const simple_string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool hasFileSystem(const simple_string& path)
{
    struct statvfs st;
    return ::statvfs(path.c_str(), &st) == 0;
}

// The roots, each offered only when its file system can be queried.
class RootEnum : public Enumeration<Ptr<Directory> > {
 public:
    // Skipping here and after each element keeps one rule: m_next is at a usable root or at the
    // end. hasMoreElements relies on it.
    explicit RootEnum(const std::vector<simple_string>& roots) : m_roots(roots), m_next(0) { skipUnusable(); }

    bool hasMoreElements() override { return m_next < m_roots.size(); }

    Ptr<Directory> getNextElement() override
    {
        // Requires that hasMoreElements is true, since the index is used directly.
        const simple_string& root = m_roots[m_next++];
        Ptr<Directory> result = new DiskDirectoryWithTitle(root, root);
        skipUnusable();
        return result;
    }

 private:
    void skipUnusable()
    {
        while (m_next < m_roots.size() && !hasFileSystem(m_roots[m_next])) {
            ++m_next;
        }
    }

    std::vector<simple_string> m_roots;
    size_t m_next;
};

}  // namespace

simple_string getProgramDirectory()
{
    if (!programDirectoryOverride().empty()) {
        return programDirectoryOverride();
    }
    // Worked out once and kept, so clearing the override returns to the same folder. While an
    // override is set, this line is not reached.
    static const simple_string dir = normalizePathName(findProgramDirectory());
    return dir;
}

void setProgramDirectory(const simple_string& dir)
{
    // Empty must bypass normalizePathName, which would turn it into "." and so set an override
    // instead of removing it.
    programDirectoryOverride() = dir.empty() ? simple_string() : normalizePathName(dir);
}

simple_string getSpecDirectory()
{
    return makePathName(getProgramDirectory(), "specs");
}

simple_string getResourceDirectory()
{
    return makePathName(getProgramDirectory(), "resource");
}

simple_string getSettingsDirectory()
{
    // A relative value is ignored as if the variable were unset, and the next choice is tried.
    if (const char* config = absoluteEnvironmentPath("XDG_CONFIG_HOME")) {
        return makePathName(config, "velmor");
    }
    if (const char* home = absoluteEnvironmentPath("HOME")) {
        return makePathName(home, ".config/velmor");
    }
    return workingDirectoryOrDot();
}

bool createSettingsDirectory()
{
    simple_string dir = makeAbsolutePathName(getSettingsDirectory());
    // Every prefix ending before a '/', then the whole path.
    for (simple_string::size_type pos = 1; pos <= dir.length(); ++pos) {
        // Starting at 1 skips the root. "/home/u/.config" tries "/home", "/home/u" and
        // "/home/u/.config", parents first because mkdir creates one level only.
        if (pos == dir.length() || dir[pos] == '/') {
            simple_string prefix(dir, 0, pos);
            // An existing parent may refuse mkdir with something other than EEXIST.
            if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST && !isDirectory(prefix)) {
                return false;
            }
        }
    }
    // mkdir also gives EEXIST for a plain file of that name, so the loop alone does not prove that
    // a directory is there.
    return isDirectory(dir);
}

simple_string getEnvironmentLanguage()
{
    simple_string value;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* text = std::getenv(name);
        // A variable that is set but empty does not stop the search.
        if (text != nullptr && text[0] != 0) {
            value = text;
            break;
        }
    }
    simple_string::size_type cut = value.find_first_of("_:-/.\\");
    if (cut != npos) {
        value = simple_string(value, 0, cut);
    }
    // Compared after the cut, so that "C.UTF-8" is recognised as "C" too.
    if (value == "C" || value == "POSIX") {
        value.clear();
    }
    return value;
}

Ptr<Enumeration<Ptr<Directory> > > getRootDirectories()
{
    std::vector<simple_string> roots;
    roots.push_back("/");
    if (const char* home = absoluteEnvironmentPath("HOME")) {
        simple_string path = normalizePathName(home);
        // Normalising first lets a home of "/" or "//" be recognised as the root, which would
        // otherwise be listed twice.
        if (path != "/") {
            roots.push_back(path);
        }
    }
    return new RootEnum(roots);
}
