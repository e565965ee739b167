// Loading a WAV sample and converting it to the output format.
#include "sound/sample.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

#include "io/exceptions.h"
#include "io/translate.h"
#include "ormund/format.h"
#include "sound/mixer.h"

namespace {

// Turns a WAV stream into bytes the mixer can add without further conversion: SDL decodes the
// file, then converts it to the mixer's format and rate with one channel. The output therefore has
// to be open before a sample is loaded. The result ends up in a malloc'd block whichever path made
// it, because the destructor releases it with free. Failures are thrown from the constructor,
// whose destructor then does not run, so each error path releases its buffers by hand.
[[noreturn]] void throwConvertError(Stream& stream, const char* reason)
{
    throw FileFormatException(
        formatText(translate("Unable to convert sample `%s': %s"), stream.getName(), reason));
}

}  // namespace

SfxSampleData::SfxSampleData(Ptr<Stream> stream) : m_data(nullptr), m_length(0)
{
    SDL_AudioSpec wavSpec;
    Uint8* wavData = nullptr;
    Uint32 wavLength = 0;
    if (SDL_LoadWAV_RW(stream->getRWops(), 0, &wavSpec, &wavData, &wavLength) == nullptr) {
        throw FileFormatException(
            formatText(translate("Unable to load sample `%s': %s"), stream->getName(), SDL_GetError()));
    }

    // Checked after decoding, so a broken file is reported as a load error even while the output
    // is closed.
    if (!isSoundOpen()) {
        SDL_FreeWAV(wavData);
        throwConvertError(*stream, translate("sound output is closed"));
    }
    const SfxMixer& mixer = getSoundMixer();
    SDL_AudioCVT cvt;
    // The target has one channel whatever the output has; the mixer spreads it over left and right
    // by pan.
    if (SDL_BuildAudioCVT(&cvt, wavSpec.format, wavSpec.channels, wavSpec.freq, mixer.getFormat(), 1,
                          mixer.getFrequency()) < 0) {
        SDL_FreeWAV(wavData);
        throwConvertError(*stream, SDL_GetError());
    }
    // SDL works on int lengths, and the conversion needs length x multiplier bytes.
    const int multiplier = cvt.len_mult < 1 ? 1 : cvt.len_mult;
    // Multiplied in 64 bits, as the product can exceed 32. With a multiplier of 4, 536870911 bytes
    // need 2147483644 and pass; one byte more needs 2147483648 and is refused.
    if (static_cast<uint64_t>(wavLength) * multiplier > static_cast<uint64_t>(INT_MAX)) {
        SDL_FreeWAV(wavData);
        throwConvertError(*stream, translate("the sample is too large"));
    }
    cvt.len = static_cast<int>(wavLength);

    // Without growth the conversion can run in SDL's own buffer. The result is still copied,
    // because that buffer has to go back through SDL_FreeWAV.
    if (multiplier == 1) {
        cvt.buf = wavData;
        if (SDL_ConvertAudio(&cvt) < 0) {
            SDL_FreeWAV(wavData);
            throwConvertError(*stream, SDL_GetError());
        }
        const uint32_t length = cvt.len_cvt > 0 ? static_cast<uint32_t>(cvt.len_cvt) : 0;
        // malloc(0) may return null, which would look like a lack of memory, so an empty sample
        // gets one byte.
        m_data = static_cast<uint8_t*>(std::malloc(length > 0 ? length : 1));
        if (m_data == nullptr) {
            SDL_FreeWAV(wavData);
            throw std::bad_alloc();
        }
        std::memcpy(m_data, wavData, length);
        m_length = length;
        SDL_FreeWAV(wavData);
    } else {
        // The conversion works in place and may grow the data on the way, so the buffer holds the
        // full length times multiplier from the start.
        const size_t capacity = static_cast<size_t>(wavLength) * multiplier;
        uint8_t* own = static_cast<uint8_t*>(std::malloc(capacity > 0 ? capacity : 1));
        if (own == nullptr) {
            SDL_FreeWAV(wavData);
            throw std::bad_alloc();
        }
        std::memcpy(own, wavData, wavLength);
        SDL_FreeWAV(wavData);
        cvt.buf = own;
        if (SDL_ConvertAudio(&cvt) < 0) {
            std::free(own);
            throwConvertError(*stream, SDL_GetError());
        }
        uint32_t length = cvt.len_cvt > 0 ? static_cast<uint32_t>(cvt.len_cvt) : 0;
        // Keeps the recorded length within the allocation, since the mixer reads as far as it
        // says.
        if (length > capacity) {
            length = static_cast<uint32_t>(capacity);
        }
        if (length < capacity && length > 0) {
            // Keep the larger buffer when the exact one cannot be had.
            if (uint8_t* exact = static_cast<uint8_t*>(std::malloc(length))) {
                std::memcpy(exact, own, length);
                std::free(own);
                own = exact;
            }
        }
        m_data = own;
        m_length = length;
    }
}

SfxSampleData::SfxSampleData(const void* data, uint32_t length)
    : m_data(static_cast<uint8_t*>(std::malloc(length > 0 ? length : 1))), m_length(length)
{
    if (m_data == nullptr) {
        throw std::bad_alloc();
    }
    if (length > 0) {
        std::memcpy(m_data, data, length);
    }
}

SfxSampleData::~SfxSampleData()
{
    std::free(m_data);
}
