// The software mixer's channel rules and its inner loops.
#include "sound/sfxmixer.h"

#include <array>
#include <bit>
#include <cstring>

#include "sound/sample.h"

namespace {

// Sums of an 8-bit output value and a scaled source value, clipped. A sum lies within
// -255..254 for signed and -127..382 for unsigned values, so 512 entries cover it.
constexpr int signedClipOffset = 256;
// Index 128 stands for the value 0, so the lowest sum, -127, lands on index 1 and no index is
// negative.
constexpr int unsignedClipOffset = 128;

// Entry i holds i - 256 clipped to a signed byte: entry 456 stands for 200 and holds 127. Built at
// compile time, so the mixing loop needs a lookup instead of two comparisons.
constexpr std::array<int8_t, 512> makeSignedClip()
{
    std::array<int8_t, 512> t{};
    for (int i = 0; i < 512; ++i) {
        int v = i - signedClipOffset;
        t[i] = static_cast<int8_t>(v < -128 ? -128 : v > 127 ? 127 : v);
    }
    return t;
}

// Entry i holds i - 128 clipped to 0..255: entry 28 stands for -100 and holds 0.
constexpr std::array<uint8_t, 512> makeUnsignedClip()
{
    std::array<uint8_t, 512> t{};
    for (int i = 0; i < 512; ++i) {
        int v = i - unsignedClipOffset;
        t[i] = static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
    }
    return t;
}

constexpr std::array<int8_t, 512> signedClip = makeSignedClip();
constexpr std::array<uint8_t, 512> unsignedClip = makeUnsignedClip();

// Value access per output format; 16-bit values are little-endian whatever the host.
uint16_t load16(const uint8_t* p)
{
    // Copied with memcpy because p need not be aligned for a 16-bit access.
    if constexpr (std::endian::native == std::endian::little) {
        uint16_t v;
        std::memcpy(&v, p, 2);
        return v;
    } else {
        return static_cast<uint16_t>(p[0] | (p[1] << 8));
    }
}

void store16(uint8_t* p, int v)
{
    if constexpr (std::endian::native == std::endian::little) {
        const uint16_t u = static_cast<uint16_t>(v);
        std::memcpy(p, &u, 2);
    } else {
        p[0] = static_cast<uint8_t>(v);
        p[1] = static_cast<uint8_t>(v >> 8);
    }
}

// The value types share one shape, load and add, so that mixChannel can be written once. add
// scales the source by gain / 256 and adds it to what the buffer already holds: 1000 at gain 255
// adds 996. Clipping stops a loud sum from wrapping to the opposite sign.
struct S16 {
    static constexpr int bytes = 2;
    static int load(const uint8_t* p) { return static_cast<int16_t>(load16(p)); }
    static void add(uint8_t* p, int s, int gain)
    {
        int o = load(p) + s * gain / 256;
        store16(p, o < -32768 ? -32768 : o > 32767 ? 32767 : o);
    }
};

// Unsigned values swing around 32768, so only the distance from there is scaled: 33768 at gain 128
// adds 500. Scaling the raw value would shift the whole signal upwards.
struct U16 {
    static constexpr int bytes = 2;
    static int load(const uint8_t* p) { return load16(p); }
    static void add(uint8_t* p, int s, int gain)
    {
        int o = load(p) + (s - 32768) * gain / 256;
        store16(p, o < 0 ? 0 : o > 65535 ? 65535 : o);
    }
};

struct S8 {
    static constexpr int bytes = 1;
    static int load(const uint8_t* p) { return static_cast<int8_t>(*p); }
    static void add(uint8_t* p, int s, int gain)
    {
        *p = static_cast<uint8_t>(signedClip[load(p) + s * gain / 256 + signedClipOffset]);
    }
};

// As for U16, but around the midpoint 128 and clipped by table.
struct U8 {
    static constexpr int bytes = 1;
    static int load(const uint8_t* p) { return *p; }
    static void add(uint8_t* p, int s, int gain)
    {
        *p = unsignedClip[*p + (s - 128) * gain / 256 + unsignedClipOffset];
    }
};

// Writes the low byte first, as the output formats want it. An odd length gets the low byte once
// more at its end, so no byte of the buffer stays unset.
void fillWords(uint8_t* buffer, int length, unsigned value)
{
    for (int i = 0; i + 1 < length; i += 2) {
        buffer[i] = static_cast<uint8_t>(value);
        buffer[i + 1] = static_cast<uint8_t>(value >> 8);
    }
    if (length & 1) {
        buffer[length - 1] = static_cast<uint8_t>(value);
    }
}

}  // namespace

void SfxMixer::setFormat(uint16_t format, int channels, int frequency, uint8_t silence)
{
    m_format = format;
    m_outputChannels = channels == 1 ? 1 : 2;
    m_frequency = frequency;
    m_silence = silence;
}

// The big-endian 16-bit formats are left out because load16 and store16 handle little-endian data
// only.
bool SfxMixer::isSupportedFormat(uint16_t format)
{
    return format == AUDIO_U8 || format == AUDIO_S8 || format == AUDIO_U16LSB || format == AUDIO_S16LSB;
}

// Doubles from 512 until the buffer lasts at least a thirtieth of a second: at 22500 Hz, 512 x 30
// = 15360 is too small and 1024 x 30 = 30720 is enough, so the result is 1024. The cap of 32768
// still fits the 16-bit return type.
uint16_t SfxMixer::getBufferSamples(int frequency)
{
    uint32_t size = 512;
    while (size < 32768 && size * 30 < static_cast<uint32_t>(frequency < 0 ? 0 : frequency)) {
        size *= 2;
    }
    return static_cast<uint16_t>(size);
}

// Returns the channel used, or -1 when the sound is dropped. It tries to join a channel that has
// just started the same sample, then takes a free channel, then replaces a busy one. While the
// output is open the caller must hold the audio lock.
int SfxMixer::start(SfxSampleData* sample, uint8_t volume, uint8_t pan, int priority)
{
    if (sample == nullptr || volume == 0) {
        return -1;
    }

    // The same sound started again within a few buffers plays once, louder.
    for (int i = 0; i < numChannels; ++i) {
        SfxChannel& ch = m_channels[i];
        if (ch.sample == sample && ch.age < 3) {
            int oldVolume = ch.volume;
            // The mean of both pans weighted by volume: pan 255 at volume 100 joined by pan 0 at
            // volume 50 gives 25500 / 150 = 170. The divisor cannot be 0, as a new volume of 0 was
            // turned away above. Position and priority stay as they were.
            ch.pan = static_cast<uint8_t>((ch.pan * oldVolume + volume * pan) / (volume + oldVolume));
            int sum = oldVolume + volume;
            ch.volume = static_cast<uint8_t>(sum > 255 ? 255 : sum);
            return i;
        }
    }

    int chosen = -1;
    for (int i = 0; i < numChannels; ++i) {
        if (m_channels[i].sample == nullptr) {
            chosen = i;
            break;
        }
    }
    if (chosen < 0) {
        // Every channel busy: an old sound of low priority gives way. The priority is weighed
        // against the new sound's volume.
        for (int i = 0; i < numChannels; ++i) {
            const SfxChannel& ch = m_channels[i];
            // Channels of age 3 or less are protected, so a burst of new sounds cannot cut off one
            // that has just begun.
            if (ch.priority < volume && ch.age > 3) {
                // The lowest priority goes first, and among equals the oldest: of priority 10 at
                // age 5, 10 at age 9 and 40 at age 50, the second gives way.
                if (chosen < 0 || ch.priority < m_channels[chosen].priority ||
                    (ch.priority == m_channels[chosen].priority && ch.age > m_channels[chosen].age)) {
                    chosen = i;
                }
            }
        }
        if (chosen < 0) {
            return -1;
        }
    }

    SfxChannel& ch = m_channels[chosen];
    ch.sample = sample;
    ch.position = 0;
    ch.priority = priority;
    ch.age = 0;
    ch.volume = volume;
    ch.pan = pan;
    return chosen;
}

// Adds one channel's next stretch to the buffer. Format and channel count are template parameters,
// so the loops contain no test for either. The position counts values, not bytes.
template <class Value, int OutputChannels>
void SfxMixer::mixChannel(SfxChannel& ch, uint8_t* buffer, int length)
{
    constexpr int b = Value::bytes;
    const uint32_t total = ch.sample->getLength() / b;
    // The comparison keeps the unsigned subtraction from wrapping to a huge count.
    const uint32_t left = ch.position < total ? total - ch.position : 0;
    // One source value feeds each output frame: 4096 bytes of 16-bit stereo take 1024 values.
    uint32_t n = static_cast<uint32_t>(length) / (b * OutputChannels);
    if (n > left) {
        n = left;
    }
    const uint8_t* src = ch.sample->getData() + static_cast<size_t>(ch.position) * b;
    uint8_t* out = buffer;
    if constexpr (OutputChannels == 1) {
        const int gain = ch.volume;
        for (uint32_t k = 0; k < n; ++k) {
            Value::add(out + k * b, Value::load(src + k * b), gain);
        }
    } else {
        // Splits the volume by pan: volume 200 at pan 64 gives 50 left and 149 right. Rounding
        // down keeps either gain from exceeding the volume.
        const int gainLeft = ch.pan * ch.volume / 255;
        const int gainRight = ch.volume * (255 - ch.pan) / 255;
        for (uint32_t k = 0; k < n; ++k) {
            const int s = Value::load(src + k * b);
            Value::add(out + 2 * k * b, s, gainLeft);
            Value::add(out + (2 * k + 1) * b, s, gainRight);
        }
    }
    ch.position += n;
    // Compared with the whole values in the sample, so that a stray odd byte of a 16-bit
    // sample still lets it end.
    if (ch.position >= total) {
        // A null sample marks the channel as free for the next start; the sample itself belongs to
        // the cache and is not released here.
        ch.sample = nullptr;
    }
}

void SfxMixer::mix(uint8_t* buffer, int length)
{
    if (buffer == nullptr || length <= 0) {
        return;
    }
    // The buffer must hold silence first, because the channels add to its contents and SDL plays
    // it even when no channel is active.
    switch (m_format) {
        case AUDIO_U8:
            std::memset(buffer, m_silence, length);
            break;
        case AUDIO_U16LSB:
            // The mixer's zero for unsigned 16-bit values is their midpoint; SDL's silence byte
            // (0) would be the lowest value.
            fillWords(buffer, length, 0x8000);
            break;
        default:
            fillWords(buffer, length, m_silence);
            break;
    }

    for (SfxChannel& ch : m_channels) {
        if (ch.sample == nullptr) {
            continue;
        }
        // Age counts mixed buffers, not time; start relies on it to join repeated sounds and to
        // choose a channel to replace. A buffer of 1024 values at 22500 Hz lasts about 45 ms.
        ++ch.age;
        const bool mono = m_outputChannels == 1;
        switch (m_format) {
            case AUDIO_S16LSB:
                mono ? mixChannel<S16, 1>(ch, buffer, length) : mixChannel<S16, 2>(ch, buffer, length);
                break;
            case AUDIO_U16LSB:
                mono ? mixChannel<U16, 1>(ch, buffer, length) : mixChannel<U16, 2>(ch, buffer, length);
                break;
            case AUDIO_S8:
                mono ? mixChannel<S8, 1>(ch, buffer, length) : mixChannel<S8, 2>(ch, buffer, length);
                break;
            case AUDIO_U8:
                mono ? mixChannel<U8, 1>(ch, buffer, length) : mixChannel<U8, 2>(ch, buffer, length);
                break;
            default:
                // Without a way to mix the format the sound would hold its channel for good, so it
                // is dropped.
                ch.sample = nullptr;
                break;
        }
    }
}

// playSample asks this under the audio lock, right after a start, to decide whether to unpause the
// device.
bool SfxMixer::hasActiveChannel() const
{
    for (const SfxChannel& ch : m_channels) {
        if (ch.sample != nullptr) {
            return true;
        }
    }
    return false;
}

// Forgets the channels' borrowed sample pointers without freeing the samples. The callback must
// not run meanwhile: closeAudio calls this only after the device is closed.
void SfxMixer::clear()
{
    for (SfxChannel& ch : m_channels) {
        ch = SfxChannel();
    }
}
