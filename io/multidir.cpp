// A search path over several directories.
#include "io/multidir.h"

#include <set>

// The enumeration stays one step ahead of its caller: m_entry already holds what the next
// getNextElement() returns, so hasMoreElements() only has to test it. Looking ahead is necessary
// because the remaining entries of the members may all be repeated names.
class MultiDirectory::Enum : public Enumeration<Ptr<DirectoryEntry> > {
 public:
    explicit Enum(const Ptr<MultiDirectory>& dir) : m_dir(dir), m_nextMember(0) { readAhead(); }

    bool hasMoreElements() override { return m_entry.ptr() != nullptr; }

    // The entry is saved before readAhead() overwrites it. After the end, the result is a null
    // pointer.
    Ptr<DirectoryEntry> getNextElement() override
    {
        Ptr<DirectoryEntry> result = m_entry;
        readAhead();
        return result;
    }

 private:
    // Prepares the next entry whose name was not returned yet; none at the end.
    void readAhead()
    {
        m_entry = Ptr<DirectoryEntry>();
        while (true) {
            while (m_current.ptr() != nullptr && m_current->hasMoreElements()) {
                Ptr<DirectoryEntry> candidate = m_current->getNextElement();
                // insert() reports false in second for a name that is already in the set. With
                // members {x, y} and {y, z}, the caller gets x and y from the first and only z
                // from the second.
                if (m_seen.insert(candidate->getName()).second) {
                    m_entry = candidate;
                    return;
                }
            }
            // This point is reached at the start and whenever a member has run out. Members
            // without new names are passed over by the outer loop.
            if (m_nextMember >= m_dir->m_members.size()) {
                m_current = Ptr<Enumeration<Ptr<DirectoryEntry> > >();
                return;
            }
            m_current = m_dir->m_members[m_nextMember++]->getDirectoryEntries();
        }
    }

    Ptr<MultiDirectory> m_dir;
    size_t m_nextMember;
    Ptr<Enumeration<Ptr<DirectoryEntry> > > m_current;
    Ptr<DirectoryEntry> m_entry;
    std::set<simple_string> m_seen;
};

MultiDirectory::MultiDirectory() = default;
MultiDirectory::~MultiDirectory() = default;

void MultiDirectory::add(const Ptr<Directory>& member)
{
    // The member must not be null, since lookups and enumerations call through it without a test.
    m_members.push_back(member);
}

Ptr<DirectoryEntry> MultiDirectory::getDirectoryEntry(const simple_string& name)
{
    for (const Ptr<Directory>& member : m_members) {
        Ptr<DirectoryEntry> entry = member->getDirectoryEntry(name);
        // A type of '?' marks an entry that does not exist in that member. The first other type
        // ends the search, so an earlier member hides the same name in later ones.
        if (entry->getFileType() != '?') {
            return entry;
        }
    }
    return new DummyDirectoryEntry(name, this);
}

Ptr<Enumeration<Ptr<DirectoryEntry> > > MultiDirectory::getDirectoryEntries()
{
    return new Enum(this);
}

Ptr<Directory> MultiDirectory::getParentDirectory()
{
    return Ptr<Directory>();
}

simple_string MultiDirectory::getDirectoryName()
{
    simple_string result;
    for (size_t i = 0; i < m_members.size(); ++i) {
        if (i != 0) {
            result += " + ";
        }
        result += m_members[i]->getDirectoryName();
    }
    return result;
}
