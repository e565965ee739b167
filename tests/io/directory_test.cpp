// Tests of the directory abstraction: the dummy entry, the open helpers and the search path.
#include "io/directory.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "io/exceptions.h"
#include "io/multidir.h"

namespace {

// A directory held in memory: names with a type ('-' or 'd'); the name "broken" fails to open
// with an I/O error, every other existing file opens to a null stream.
class FakeDirectory : public Directory {
 public:
    // The list is kept twice: m_order holds the names as given, for the enumeration, and m_types
    // finds the type for a name. A name given twice would be listed twice, with the type from its
    // last pair.
    FakeDirectory(const char* name, std::vector<std::pair<const char*, char>> files) : m_name(name)
    {
        for (auto& f : files) {
            m_order.push_back(f.first);
            m_types[f.first] = f.second;
        }
    }

    // An entry gives its base class the full path but answers queries by its last component. It
    // holds a reference to its directory, so the directory outlives the entry. The directory
    // stores no entries, so this makes no reference cycle.
    class Entry : public DirectoryEntry {
     public:
        Entry(const simple_string& name, FakeDirectory* dir)
            : DirectoryEntry(dir->m_name + "/" + name), m_dir(dir)
        {
        }
        void updateInfo() override
        {
            // Counted before the lookup, so that an examination that finds nothing is counted too;
            // the caching test depends on this.
            ++m_dir->m_updates;
            auto it = m_dir->m_types.find(getName());
            // For an unlisted name no info is set. The type then stays '?' and the next query
            // comes here again.
            if (it != m_dir->m_types.end()) {
                // The size is the length of the name, so a test can predict it: "a" has size 1.
                setFileInfo(int32_t(getName().length()), it->second);
            }
        }
        Ptr<Directory> openDirectory() override { return Ptr<Directory>(); }
        Ptr<Stream> openFile(int) override
        {
            // Checked before the type, so "broken" fails with the I/O error whether or not it is
            // listed.
            if (getName() == "broken") {
                throw FileIOException("device gone");
            }
            // Asking for the type runs updateInfo() if there is no valid info yet, so an entry can
            // be opened without being examined first.
            if (getFileType() == '?') {
                throw FileOpenException("missing here");
            }
            // Success gives a null stream, so callers can tell it from a failure only by the
            // absence of an exception.
            return Ptr<Stream>();
        }
        Ptr<Directory> getDirectory() override { return m_dir; }

     private:
        Ptr<FakeDirectory> m_dir;
    };

    // Walks m_order by index and makes a new entry at each step, so two enumerations of one
    // directory don't disturb each other.
    class Enum : public Enumeration<Ptr<DirectoryEntry>> {
     public:
        explicit Enum(FakeDirectory* dir) : m_dir(dir), m_index(0) {}
        bool hasMoreElements() override { return m_index < m_dir->m_order.size(); }
        Ptr<DirectoryEntry> getNextElement() override
        {
            // The index isn't checked here. Call this only after hasMoreElements() has returned
            // true.
            return new Entry(m_dir->m_order[m_index++], m_dir.ptr());
        }

     private:
        Ptr<FakeDirectory> m_dir;
        size_t m_index;
    };

    Ptr<DirectoryEntry> getDirectoryEntry(const simple_string& name) override
    {
        // An entry is made for any name, listed or not. That a file is missing shows up later,
        // when the entry is examined or opened.
        return new Entry(name, this);
    }
    Ptr<Enumeration<Ptr<DirectoryEntry>>> getDirectoryEntries() override { return new Enum(this); }
    Ptr<Directory> getParentDirectory() override { return Ptr<Directory>(); }
    simple_string getDirectoryName() override { return m_name; }

    // Number of examinations made through all entries of this directory; public so that the tests
    // can read it.
    int m_updates = 0;

 private:
    simple_string m_name;
    std::vector<simple_string> m_order;
    std::map<simple_string, char> m_types;
};

// Returns the names in the order of the enumeration. If owners is given, it receives one directory
// per name at the same index. These are plain pointers, so the caller must keep the directories
// alive while using them.
std::vector<std::string> listNames(Directory& dir, std::vector<Directory*>* owners = nullptr)
{
    std::vector<std::string> names;
    Ptr<Enumeration<Ptr<DirectoryEntry>>> e = dir.getDirectoryEntries();
    while (e->hasMoreElements()) {
        Ptr<DirectoryEntry> entry = e->getNextElement();
        // Copied into a std::string, because the entry is released at the end of this pass.
        names.push_back(entry->getName().c_str());
        if (owners) {
            owners->push_back(entry->getDirectory().ptr());
        }
    }
    return names;
}

}  // namespace

TEST(DummyDirectoryEntry, ExistsNowhereAndRefusesToOpen)
{
    Ptr<Directory> parent = new FakeDirectory("/games", {});
    DummyDirectoryEntry entry("hullspec.dat", parent);
    EXPECT_EQ('?', entry.getFileType());
    // Asked twice on purpose: the first query must not turn the unknown type into something else.
    EXPECT_EQ('?', entry.getFileType());
    EXPECT_EQ(parent.ptr(), entry.getDirectory().ptr());
    EXPECT_STREQ("hullspec.dat", entry.getName().c_str());
    try {
        entry.openFile(1);
        // Reached only if nothing was thrown. FAIL() leaves the test function, and an exception of
        // another type isn't caught below and fails the test as well.
        FAIL() << "openFile opened a missing file";
    } catch (FileOpenException& e) {
        EXPECT_STREQ("No such file.", e.what());
    }
    try {
        entry.openDirectory();
        FAIL() << "openDirectory opened a missing directory";
    } catch (FileOpenException& e) {
        EXPECT_STREQ("No such directory.", e.what());
    }
}

TEST(DirectoryEntry, ExaminesAgainWhileInfoIsMissing)
{
    Ptr<FakeDirectory> dir = new FakeDirectory("d", {{"a", '-'}});
    Ptr<DirectoryEntry> missing = dir->getDirectoryEntry("b");
    EXPECT_EQ('?', missing->getFileType());
    EXPECT_EQ('?', missing->getFileType());
    // Two queries cost two examinations, as the missing name never gets valid info.
    EXPECT_EQ(2, dir->m_updates);

    Ptr<DirectoryEntry> present = dir->getDirectoryEntry("a");
    EXPECT_EQ('-', present->getFileType());
    // Answered from the info that getFileType() fetched, so the total becomes 2 + 1 = 3 and not 4.
    EXPECT_EQ(1, present->getFileSize());
    EXPECT_EQ(3, dir->m_updates);  // cached once valid
}

TEST(Directory, DefaultTitleAndNameAreTheLastComponent)
{
    Ptr<Directory> dir = new FakeDirectory("/games/vpwork1", {});
    // FakeDirectory doesn't override getTitle(), so this tests the base class, which cuts
    // "/games/vpwork1" after its last slash.
    EXPECT_STREQ("vpwork1", dir->getTitle().c_str());
    EXPECT_STREQ("race.nm", dir->getDirectoryEntry("race.nm")->getName().c_str());
}

TEST(OpenFileInDirectory, ReportsFailuresAsEachHelperPromises)
{
    // "broken" is listed as a file and fails with an I/O error, "ok" opens, and "nothere" is
    // unlisted and fails as an opening error.
    Ptr<Directory> dir = new FakeDirectory("d", {{"broken", '-'}, {"ok", '-'}});

    EXPECT_THROW(openFileInDirectory(dir, "nothere", 1), FileOpenException);
    EXPECT_EQ(nullptr, openFileInDirectoryOrNull(dir, "nothere", 1).ptr());
    // The null variant swallows the I/O error as well, not just the error for a missing file.
    EXPECT_EQ(nullptr, openFileInDirectoryOrNull(dir, "broken", 1).ptr());
    // The stream for "ok" is null too, so comparing the result would prove nothing; the test can
    // only check that nothing is thrown.
    EXPECT_NO_THROW(openFileInDirectoryOrNull(dir, "ok", 1));

    try {
        openFileInDirectoryChecked(dir, "nothere", 1);
        FAIL();
    } catch (FileOpenException& e) {
        EXPECT_STREQ("nothere: missing here", e.what());
    }
    // Only opening failures get the name; others pass unchanged.
    try {
        openFileInDirectoryChecked(dir, "broken", 1);
        FAIL();
    } catch (FileIOException& e) {
        EXPECT_STREQ("device gone", e.what());
    }
}

TEST(MultiDirectory, EarlierMembersAreSearchedFirst)
{
    Ptr<FakeDirectory> game = new FakeDirectory("game", {{"hullspec.dat", '-'}, {"race.nm", '-'}});
    Ptr<FakeDirectory> spec = new FakeDirectory("specs", {{"hullspec.dat", '-'}, {"beamspec.dat", '-'}});
    Ptr<MultiDirectory> multi = new MultiDirectory();
    multi->add(game);
    multi->add(spec);

    // Both members have hullspec.dat. The game directory was added first, so its file hides the
    // one in specs.
    EXPECT_EQ(game.ptr(), multi->getDirectoryEntry("hullspec.dat")->getDirectory().ptr());
    EXPECT_EQ(spec.ptr(), multi->getDirectoryEntry("beamspec.dat")->getDirectory().ptr());

    // No member has this name, yet the lookup still returns an entry. It belongs to the
    // multi-directory itself, has type '?' and throws when opened.
    Ptr<DirectoryEntry> none = multi->getDirectoryEntry("truehull.dat");
    EXPECT_EQ('?', none->getFileType());
    EXPECT_EQ(multi.ptr(), none->getDirectory().ptr());
    EXPECT_THROW(none->openFile(1), FileOpenException);
    EXPECT_EQ(nullptr, openFileInDirectoryOrNull(multi, "truehull.dat", 1).ptr());

    EXPECT_STREQ("game + specs", multi->getDirectoryName().c_str());
    EXPECT_EQ(nullptr, multi->getParentDirectory().ptr());
}

TEST(MultiDirectory, ListsEachNameOnceFromTheFirstMemberThatHasIt)
{
    Ptr<FakeDirectory> empty = new FakeDirectory("empty", {});
    Ptr<FakeDirectory> game = new FakeDirectory("game", {{"b", '-'}, {"a", '-'}, {"X", '-'}});
    Ptr<FakeDirectory> spec = new FakeDirectory("specs", {{"c", '-'}, {"a", '-'}, {"x", '-'}, {"b", '-'}});
    Ptr<MultiDirectory> multi = new MultiDirectory();
    // The same empty directory is added at the front and again in the middle, so the enumeration
    // must step over members without entries in both places.
    multi->add(empty);
    multi->add(game);
    multi->add(empty);
    multi->add(spec);

    std::vector<Directory*> owners;
    // The game member gives b, a and X. From specs, c is new, a is dropped, x is new and b is
    // dropped, which leaves five names.
    std::vector<std::string> names = listNames(*multi, &owners);
    // Names compare exactly: "X" and "x" are two names.
    EXPECT_EQ((std::vector<std::string>{"b", "a", "X", "c", "x"}), names);
    EXPECT_EQ((std::vector<Directory*>{game.ptr(), game.ptr(), game.ptr(), spec.ptr(), spec.ptr()}), owners);

    // With no members at all, the listing is empty and a lookup still returns an entry of unknown
    // type.
    Ptr<MultiDirectory> none = new MultiDirectory();
    EXPECT_TRUE(listNames(*none).empty());
    EXPECT_EQ('?', none->getDirectoryEntry("a")->getFileType());
}
