// A read-only window onto one member of a resource file ("RZ" container) and its directory.
#include "resmgr/resourcestream.h"

#include "io/exceptions.h"
#include "io/translate.h"
#include "ormund/format.h"
#include "util/console.h"

namespace {

uint16_t getU16(const uint8_t* p)
{
    return uint16_t(p[0] | (p[1] << 8));
}

uint32_t getU32(const uint8_t* p)
{
    return uint32_t(getU16(p)) | (uint32_t(getU16(p + 2)) << 16);
}

}  // namespace

ResourceStream::ResourceStream(const Ptr<Stream>& file) : SubStreamBase(file, cap_Write)
{
    Stream& in = *file;
    const simple_string name = in.getName();
    const int32_t fileSize = in.getSize();

    uint8_t header[HEADER_SIZE];
    bool ok = in.setPos(0) && in.read(header, sizeof header) == sizeof header && getU16(header) == SIGNATURE;
    const uint32_t dirPos = ok ? getU32(header + 2) : 0;
    const uint16_t count = ok ? getU16(header + 6) : 0;
    // A directory beyond the end cannot be reached, even where the system lets us seek there.
    ok = ok && dirPos <= uint32_t(INT32_MAX) && (fileSize < 0 || dirPos <= uint32_t(fileSize)) &&
         in.setPos(int32_t(dirPos));
    if (!ok) {
        throw FileFormatException(formatText(translate("File `%s' is not a resource file"), name));
    }

    const int64_t remaining = getRemainingBytes(in);
    if (remaining >= 0 && remaining < int64_t(count) * ENTRY_SIZE) {
        throw FileTooShortException(name);
    }
    std::vector<uint8_t> directory(size_t(count) * ENTRY_SIZE);
    if (!directory.empty() && in.read(directory.data(), directory.size()) != directory.size()) {
        throw FileTooShortException(name);
    }

    for (uint16_t i = 0; i < count; ++i) {
        const uint8_t* p = &directory[size_t(i) * ENTRY_SIZE];
        const Entry e = {getU16(p), getU32(p + 2), getU32(p + 6)};
        // The window is addressed with 32-bit signed positions; a member must end within the file.
        const uint64_t end = uint64_t(e.position) + e.length;
        const uint64_t limit = fileSize >= 0 ? uint64_t(fileSize) : uint64_t(INT32_MAX);
        if (end > limit) {
            console().write(
                Console::Warning,
                formatText(translate("File `%s': member %d does not lie within the file -- ignored"), name,
                           int(e.number)));
            continue;
        }
        m_entries.push_back(e);
    }
}

ResourceStream::~ResourceStream() {}

bool ResourceStream::openMember(uint16_t number)
{
    for (const Entry& e : m_entries) {
        if (e.number == number) {
            return setRange(int32_t(e.position), int32_t(e.length));
        }
    }
    return false;
}
