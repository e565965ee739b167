// Streams on files of the file system.
#include "arch/posix/filestream.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "io/exceptions.h"

namespace {

// What the C library needs between reading and writing the same file.
enum LastOperation { op_None, op_Read, op_Write };

}  // namespace

// open_Create outranks the other flags and empties the file, as does open_Write alone. Read and
// write together use "r+", which needs an existing file and keeps its contents. With none of the
// three flags the result is null, which the constructor reports as EINVAL.
const char* GenericFileStream::getOpenMode(int flags)
{
    const bool text = (flags & open_Text) != 0;
    if ((flags & open_Create) != 0) {
        return text ? "w+" : "w+b";
    }
    const bool r = (flags & open_Read) != 0;
    const bool w = (flags & open_Write) != 0;
    if (r && w) {
        return text ? "r+" : "r+b";
    }
    if (w) {
        return text ? "w" : "wb";
    }
    if (r) {
        return text ? "r" : "rb";
    }
    return nullptr;
}

GenericFileStream::GenericFileStream(const simple_string& name, int flags)
    : m_file(nullptr), m_name(name), m_lastOp(op_None)
{
    const char* mode = getOpenMode(flags);
    if (mode == nullptr) {
        throw FileOpenException(std::strerror(EINVAL));
    }
    m_file = std::fopen(name.c_str(), mode);
    if (m_file == nullptr) {
        throw FileOpenException(std::strerror(errno));
    }
    // The C library opens a directory for reading without complaint; it is not a file.
    struct stat st;
    if (::fstat(fileno(m_file), &st) == 0 && S_ISDIR(st.st_mode)) {
        // The destructor does not run when a constructor throws, so the file is closed here.
        std::fclose(m_file);
        throw FileOpenException(std::strerror(EISDIR));
    }
}

GenericFileStream::~GenericFileStream()
{
    std::fclose(m_file);
}

void GenericFileStream::switchTo(int op)
{
    // The C library wants a positioning call between reading and writing.
    if (m_lastOp != op_None && m_lastOp != op) {
        // Moves by 0 bytes: the position stays, but the call satisfies the C rule for changing
        // direction on an update stream.
        std::fseek(m_file, 0, SEEK_CUR);
    }
    m_lastOp = op;
}

std::size_t GenericFileStream::read(void* buffer, std::size_t n)
{
    // Clears an end-of-file mark left by an earlier read, which could otherwise keep data appended
    // since then from being read.
    std::clearerr(m_file);
    switchTo(op_Read);
    return std::fread(buffer, 1, n, m_file);
}

std::size_t GenericFileStream::write(const void* buffer, std::size_t n)
{
    std::clearerr(m_file);
    switchTo(op_Write);
    // All or nothing for the caller: a short write returns 0, though some of the bytes may have
    // reached the stream.
    return std::fwrite(buffer, 1, n, m_file) == n ? n : 0;
}

int GenericFileStream::getCapabilities()
{
    return cap_Read | cap_Write | cap_Seek;
}

bool GenericFileStream::setPos(int32_t pos)
{
    std::clearerr(m_file);
    m_lastOp = op_None;
    return pos >= 0 && std::fseek(m_file, long(pos), SEEK_SET) == 0;
}

int32_t GenericFileStream::getPos()
{
    const int64_t pos = getPos64();
    // A position that does not fit 32 bits is reported as -1, the same value as a failure;
    // getPos64 tells the two apart.
    return pos > INT32_MAX ? -1 : int32_t(pos);
}

int32_t GenericFileStream::getSize()
{
    const int64_t size = getSize64();
    return size > INT32_MAX ? -1 : int32_t(size);
}

int64_t GenericFileStream::getPos64()
{
    const off_t pos = ::ftello(m_file);
    return pos < 0 ? -1 : int64_t(pos);
}

// Measures by seeking to the end and back, so the caller's position is kept. Seeking also writes
// out buffered data, so bytes just written are counted.
int64_t GenericFileStream::getSize64()
{
    const off_t here = ::ftello(m_file);
    if (here < 0 || ::fseeko(m_file, 0, SEEK_END) != 0) {
        return -1;
    }
    const off_t end = ::ftello(m_file);
    ::fseeko(m_file, here, SEEK_SET);
    // The seeks above count as the positioning call between reading and writing, so the next
    // operation needs none.
    m_lastOp = op_None;
    return end < 0 ? -1 : int64_t(end);
}

simple_string GenericFileStream::getName()
{
    return m_name;
}

Ptr<Stream> openFileStream(const simple_string& name, int flags)
{
    return Ptr<Stream>(new GenericFileStream(name, flags));
}

Ptr<Stream> openFileStreamChecked(const simple_string& name, int flags)
{
    try {
        // The text from the constructor lacks the file name, which is why it is added here.
        return openFileStream(name, flags);
    } catch (FileOpenException& e) {
        throw FileOpenException(simple_string(name + ": " + e.what()));
    }
}

Ptr<Stream> openFileStreamOrNull(const simple_string& name, int flags)
{
    try {
        // The reason for the failure is lost; use openFileStreamChecked where the user must be
        // told.
        return openFileStream(name, flags);
    } catch (std::exception&) {
        return Ptr<Stream>();
    }
}
