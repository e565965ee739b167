// A search path: several directories stacked into one, earlier members searched first.
#pragma once

#include <vector>

#include "io/directory.h"

class MultiDirectory : public Directory {
 public:
    MultiDirectory();
    ~MultiDirectory() override;

    // Appends a member; it is searched after the members added before it.
    void add(const Ptr<Directory>& member);

    // The first member's entry that exists; a DummyDirectoryEntry when no member has the name.
    Ptr<DirectoryEntry> getDirectoryEntry(const simple_string& name) override;
    // Every member's entries in member order; a name is returned once, from the first member
    // that has it.
    Ptr<Enumeration<Ptr<DirectoryEntry> > > getDirectoryEntries() override;
    // A search path has no parent.
    Ptr<Directory> getParentDirectory() override;
    // The members' names joined by " + ".
    simple_string getDirectoryName() override;

 private:
    class Enum;

    std::vector<Ptr<Directory> > m_members;
};
