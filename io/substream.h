// Windows onto a part of another stream.
#pragma once

#include <cstdint>

#include "io/stream.h"
#include "ormund/ptr.h"

// A window of a parent stream: the bytes from start, at most limit of them. Capabilities in
// the mask are switched off. The window relies on the parent being positioned by setRange or
// setPos; other users of the parent must go through child streams.
class SubStreamBase : public Stream {
   public:
    // Without a range: no start, no limit, not seekable.
    explicit SubStreamBase(const Ptr<Stream>& parent, int disabledCapabilities = 0);
    ~SubStreamBase() override;

    // Sets the window (start, length; -1 for either means none), moves to its start; false when
    // the parent cannot be moved there.
    bool setRange(int32_t start, int32_t length);

    std::size_t read(void* buffer, std::size_t n) override;
    std::size_t write(const void* buffer, std::size_t n) override;
    int getCapabilities() override;
    bool setPos(int32_t pos) override;
    int32_t getPos() override;
    int32_t getSize() override;
    simple_string getName() override;

    const Ptr<Stream>& getParent() const { return m_parent; }
    // Switches the capabilities in the mask off (in addition to those already off).
    void disableCapabilities(int mask) { m_disabled |= mask; }

   private:
    // Bytes that may move at the current position for a request of n.
    std::size_t clip(std::size_t n) const;

    int32_t m_start;
    int32_t m_limit;
    int32_t m_pos;
    Ptr<Stream> m_parent;
    int m_disabled;
};

// The plain window onto a stream.
class SubStream : public SubStreamBase {
   public:
    explicit SubStream(const Ptr<Stream>& parent, int disabledCapabilities = 0)
        : SubStreamBase(parent, disabledCapabilities)
    {
    }
};
