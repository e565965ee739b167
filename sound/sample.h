// A sound effect converted to the output format, and the reference by which callers play it.
#pragma once

#include <cstdint>

#include "io/stream.h"
#include "ormund/object.h"
#include "ormund/ptr.h"

// One sound in the obtained output format and rate with one channel. Owns its bytes. Samples
// are owned by the resource manager's sound cache, which frees them only while the output is
// closed or being reopened, so the mixer never sees a freed sample.
class SfxSampleData : public Object {
   public:
    // Loads a WAV file from the stream (the stream stays open) and converts it to the current
    // output format. Throws FileFormatException "Unable to load sample `NAME': ..." or "Unable
    // to convert sample `NAME': ..." (also while the output is closed, as there is no format).
    explicit SfxSampleData(Ptr<Stream> stream);

    // A sample of bytes that are already in the output format (copied).
    SfxSampleData(const void* data, uint32_t length);

    ~SfxSampleData() override;

    SfxSampleData(const SfxSampleData&) = delete;
    SfxSampleData& operator=(const SfxSampleData&) = delete;

    const uint8_t* getData() const { return m_data; }
    // In bytes.
    uint32_t getLength() const { return m_length; }

   private:
    uint8_t* m_data;  // malloc'd, owned
    uint32_t m_length;
};

// A sample as a lookup gave it, with the sound generation of that lookup; playSample ignores a
// reference of an older generation, whose sample may have been freed since.
struct SfxSampleRef {
    SfxSampleData* sample = nullptr;
    int generation = 0;
};
