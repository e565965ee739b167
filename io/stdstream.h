// A standard text stream on top of any Stream, so that line parsers can use ordinary line reading.
#pragma once

#include <iostream>
#include <streambuf>

#include "io/stream.h"
#include "ormund/ptr.h"

// Standard stream buffer over a Stream, with one buffer used for reading or for writing, one
// at a time.
class StandardStreambuf : public std::streambuf {
   public:
    static constexpr std::size_t BUFFER_SIZE = 1024;

    StandardStreambuf();
    explicit StandardStreambuf(const Ptr<Stream>& stream);
    // Writes pending output.
    ~StandardStreambuf() override;

    // Flushes pending output, releases the current stream and uses this one (may be null).
    void attach(const Ptr<Stream>& stream);
    const Ptr<Stream>& getStream() const { return m_stream; }

   protected:
    int_type underflow() override;
    int_type overflow(int_type c) override;
    int sync() override;
    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which) override;
    pos_type seekpos(pos_type pos, std::ios_base::openmode which) override;

   private:
    // Writes the pending output; false when the stream took less.
    bool flushOutput();
    void dropReadArea();

    Ptr<Stream> m_stream;
    char m_buffer[BUFFER_SIZE];
};

// A bidirectional text stream on a Stream; its destructor flushes pending output and releases
// the stream.
class StandardStream : public std::iostream {
   public:
    explicit StandardStream(const Ptr<Stream>& stream);
    ~StandardStream() override;

    StandardStreambuf* rdbuf() { return &m_buf; }

   private:
    StandardStreambuf m_buf;
};
