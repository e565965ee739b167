// The race list that follows the game directory list.
#include "client/vcrgamechooser.h"

#include <cstdint>
#include <cstring>
#include <exception>
#include <map>
#include <set>
#include <string>

#include "client/gamedirchooser.h"
#include "io/record.h"
#include "io/stream.h"
#include "io/translate.h"
#include "ormund/assert.h"
#include "ormund/format.h"
#include "zorq/zorqvcrdb.h"

namespace {

// Reads up to n bytes, however the stream splits them; the number read.
std::size_t readFully(Stream& stream, uint8_t* buffer, std::size_t n)
{
    std::size_t have = 0;
    while (have < n) {
        const std::size_t got = stream.read(buffer + have, n - have);
        if (got == 0) {
            break;
        }
        have += got;
    }
    return have;
}

// The names of a folder as they are on disk, found whatever their case. One listing stands in
// for a case-insensitive scan of the folder for every name that is missing (22 per folder), so
// that moving the cursor over big game folders stays quick.
class FolderNames {
   public:
    explicit FolderNames(const Ptr<Directory>& directory) : m_listed(false)
    {
        try {
            Ptr<Enumeration<Ptr<DirectoryEntry> > > entries = directory->getDirectoryEntries();
            while (entries->hasMoreElements()) {
                const simple_string name = entries->getNextElement()->getName();
                const std::string exact(name.c_str(), name.length());
                m_exact.insert(exact);
                // Of several names that differ in case only, the first in byte order, as the
                // directory layer's own lookup takes.
                auto [it, added] = m_folded.emplace(fold(exact), exact);
                if (!added && exact < it->second) {
                    it->second = exact;
                }
            }
            m_listed = true;
        } catch (std::exception&) {
            // Then every name is looked up on its own.
        }
    }

    // The name to open: the one on disk; the name itself when the folder could not be listed;
    // empty when it is not there.
    simple_string find(const simple_string& name) const
    {
        if (!m_listed) {
            return name;
        }
        const std::string wanted(name.c_str(), name.length());
        if (m_exact.count(wanted) != 0) {
            return name;
        }
        auto it = m_folded.find(fold(wanted));
        return it != m_folded.end() ? simple_string(it->second.c_str()) : simple_string();
    }

   private:
    // ASCII only, as game file names are plain ASCII.
    static std::string fold(std::string s)
    {
        for (char& c : s) {
            if (c >= 'a' && c <= 'z') {
                c = char(c - 'a' + 'A');
            }
        }
        return s;
    }

    bool m_listed;
    std::set<std::string> m_exact;
    std::map<std::string, std::string> m_folded;
};

Ptr<Stream> openRecording(const Ptr<Directory>& directory, const FolderNames& names,
                          const simple_string& name)
{
    const simple_string onDisk = names.find(name);
    if (onDisk.empty()) {
        return Ptr<Stream>();
    }
    return openFileInDirectoryOrNull(directory, onDisk, open_Read);
}

// The battle count of a Zorq recording in the directory; 0 for none, a short file or another
// signature.
int countZorqBattles(const Ptr<Directory>& directory, const FolderNames& names, const simple_string& name)
{
    Ptr<Stream> file = openRecording(directory, names, name);
    if (file.ptr() == nullptr) {
        return 0;
    }
    uint8_t bytes[ZORQ_VCR_HEADER_SIZE];
    if (readFully(*file, bytes, sizeof bytes) != sizeof bytes) {
        return 0;
    }
    ZorqVcrHeader header;
    unpackRecord(bytes, &header, zorq_vcr_header_layout);
    if (std::memcmp(header.signature, ZORQ_VCR_SIGNATURE, ZORQ_VCR_SIGNATURE_SIZE) != 0) {
        return 0;
    }
    return header.num_battles;
}

// The battle count of a classic recording in the directory; -1 when there is no readable one.
int countClassicBattles(const Ptr<Directory>& directory, const FolderNames& names, const simple_string& name)
{
    Ptr<Stream> file = openRecording(directory, names, name);
    if (file.ptr() == nullptr) {
        return -1;
    }
    // The count in front of the records: signed 16 bits, little-endian.
    uint8_t bytes[2];
    if (readFully(*file, bytes, sizeof bytes) != sizeof bytes) {
        return -1;
    }
    return int16_t(uint16_t(bytes[0] | (bytes[1] << 8)));
}

}  // namespace

WVcrGameChooser::WVcrGameChooser(WGamedirChooser& directoryChooser, int id)
    : WGameRaceChooser(id), m_directoryChooser(directoryChooser)
{
    for (int race = 1; race <= NUM_RACES; ++race) {
        m_fileNames[race - 1] = formatText("vcr%d.dat", race);
    }
    m_directoryChanged = directoryChooser.sig_change.add(this, &WVcrGameChooser::onDirectoryChanged);
}

WVcrGameChooser::~WVcrGameChooser() {}

void WVcrGameChooser::onDirectoryChanged()
{
    loadRaceNames(m_directoryChooser.getSelectedDirectory());
}

void WVcrGameChooser::refresh(const Ptr<Directory>& directory)
{
    const FolderNames names(directory);
    for (int race = 1; race <= NUM_RACES; ++race) {
        simple_string name = formatText("zorq%d.dat", race);
        int count = countZorqBattles(directory, names, name);
        if (count <= 0) {
            name = formatText("vcr%d.dat", race);
            count = countClassicBattles(directory, names, name);
        }
        m_fileNames[race - 1] = name;
        if (count >= 0) {
            setInfo(race, formatText(translate("%d fight%!1{s%}"), count), true);
        }
    }
}

const simple_string& WVcrGameChooser::getFileName(int race) const
{
    ORMUND_ASSERT(race > 0 && race <= NUM_RACES, "client/vcrgamechooser");
    return m_fileNames[race - 1];
}
