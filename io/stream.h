// The byte-stream abstraction through which every file is read or written; each stream is also an
// SDL read/write handle.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>

#include "io/buffer.h"
#include "ormund/ptr.h"
#include "ormund/sstring.h"

// Open flags.
enum {
    open_Read = 1,
    open_Write = 2,
    // Text mode; without it binary.
    open_Text = 8,
    // Read and write, truncated; the file is created when missing.
    open_Create = 0x10
};

class ChildStream;

// A byte stream. It derives from SDL_RWops, so a Stream* converts to a valid SDL handle
// (getRWops); the handle's callbacks forward to the virtual operations and never let a C++
// exception escape into SDL. The handle's close does nothing: the stream's owner (a Ptr)
// deletes it.
class Stream : public SDL_RWops {
   public:
    // Capability bits of getCapabilities.
    static constexpr int cap_Read = 1;
    static constexpr int cap_Write = 2;
    static constexpr int cap_Seek = 4;

    Stream();
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    // Leaves every child stream parentless.
    virtual ~Stream();

    // Bytes read, 0 at the end.
    virtual std::size_t read(void* buffer, std::size_t n) = 0;
    // Bytes written.
    virtual std::size_t write(const void* buffer, std::size_t n) = 0;
    // Bit set of cap_Read, cap_Write, cap_Seek.
    virtual int getCapabilities() = 0;
    virtual bool setPos(int32_t pos) = 0;
    virtual int32_t getPos() = 0;
    // -1 when unknown.
    virtual int32_t getSize() = 0;
    // Size and position in 64 bits, for files larger than getSize and getPos can report; -1 when
    // unknown. By default getSize and getPos.
    virtual int64_t getSize64();
    virtual int64_t getPos64();
    virtual simple_string getName() = 0;
    // A second reader on the same data with its own position. By default a ChildStream.
    virtual Ptr<Stream> createChild();

    // True when every bit of mask is in getCapabilities.
    bool hasCapabilities(int mask);

    // This stream as an SDL handle; valid as long as the stream lives.
    SDL_RWops* getRWops() { return this; }
    // The stream behind a handle that getRWops returned.
    static Stream* fromRWops(SDL_RWops* ops) { return static_cast<Stream*>(ops); }

   private:
    friend class ChildStream;

    ChildStream* m_firstChild;
    ChildStream* m_activeChild;
};

// One of several readers that share a parent stream, each with its own position; the parent
// is moved to the child's position whenever the child is used. A child whose parent is
// destroyed becomes parentless and fails every operation.
class ChildStream : public Stream {
   public:
    // Links the child first among the parent's children; the child starts at the parent's
    // current position.
    explicit ChildStream(Stream* parent);
    ~ChildStream() override;

    std::size_t read(void* buffer, std::size_t n) override;
    std::size_t write(const void* buffer, std::size_t n) override;
    int getCapabilities() override;
    bool setPos(int32_t pos) override;
    int32_t getPos() override;
    int32_t getSize() override;
    int64_t getSize64() override;
    int64_t getPos64() override;
    simple_string getName() override;
    // A sibling on the same parent (a parentless child gives a parentless sibling).
    Ptr<Stream> createChild() override;

    // Null when parentless.
    Stream* getParent() const { return m_parent; }

   private:
    friend class Stream;

    bool activate();
    void deactivate();
    void detach();

    Stream* m_parent;
    ChildStream* m_next;
    ChildStream** m_prevLink;
    int32_t m_savedPos;
};

// Appends the rest of the stream to the buffer, reading chunks of 4096 bytes until read
// returns 0.
void readWholeStream(Stream& stream, Buffer<char>& buffer);

// Bytes left behind the current position, or -1 when the stream cannot tell (in 64 bits, so
// files of 2 GiB and more can tell too). Readers check the counts a file announces against it
// before they allocate.
int64_t getRemainingBytes(Stream& stream);
