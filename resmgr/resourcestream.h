// A read-only window onto one member of a resource file ("RZ" container) and its directory.
#pragma once

#include <cstdint>
#include <vector>

#include "io/substream.h"

// Reads the directory of the resource file when built; each openMember makes one member the
// window. Writing is disabled.
//
// File layout (little-endian): signature "RZ" (2 bytes), position of the directory (4), number
// of members (2); at the directory, one entry of 10 bytes per member: number (2), position of
// its data (4), length of its data (4).
class ResourceStream : public SubStreamBase {
   public:
    struct Entry {
        uint16_t number;
        uint32_t position;
        uint32_t length;
    };

    static constexpr uint16_t SIGNATURE = 0x5A52;
    static constexpr int HEADER_SIZE = 8;
    static constexpr int ENTRY_SIZE = 10;

    // Reads header and directory. Throws FileFormatException "File `NAME' is not a resource
    // file" for a short header, a wrong signature or an unreachable directory, and
    // FileTooShortException for a short directory. Members whose data does not lie within the
    // file are left out, with a warning on the console.
    explicit ResourceStream(const Ptr<Stream>& file);
    ~ResourceStream() override;

    // Makes the first member with the number the window, positioned at its start; false when
    // the file has no such member or it cannot be reached.
    bool openMember(uint16_t number);

    const std::vector<Entry>& getEntries() const { return m_entries; }

   private:
    std::vector<Entry> m_entries;
};
