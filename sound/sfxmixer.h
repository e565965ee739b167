// The software mixer: 32 channels of converted samples, each with its volume and stereo
// position, added into one output buffer, and the rules for starting a sound when it is
// already playing or every channel is busy.
#pragma once

#include <SDL.h>

#include <cstdint>

class SfxSampleData;

// One playing sound.
struct SfxChannel {
    SfxSampleData* sample = nullptr;  // null: the channel is free
    uint32_t position = 0;            // source values already played
    int priority = 0;
    int age = 0;         // buffers mixed since the start
    uint8_t volume = 0;  // 0 to 255
    uint8_t pan = 0;     // share of the first (left) output channel: 255 all left, 0 all right
};

// The channels and the output format they are mixed into. The process-wide mixer (mixer.h) is
// used by SDL's audio thread under SDL_LockAudio; tests use mixers of their own.
class SfxMixer {
   public:
    static constexpr int numChannels = 32;

    // Signed 16-bit stereo with silence 0 until setFormat.
    SfxMixer() = default;

    // The output format: AUDIO_U8, AUDIO_S8, AUDIO_U16LSB or AUDIO_S16LSB; 1 or 2 channels; the
    // rate (for converting samples) and the silence byte of the obtained spec.
    void setFormat(uint16_t format, int channels, int frequency, uint8_t silence);
    uint16_t getFormat() const { return m_format; }
    int getOutputChannels() const { return m_outputChannels; }
    int getFrequency() const { return m_frequency; }
    uint8_t getSilence() const { return m_silence; }

    // True for the four formats that setFormat accepts.
    static bool isSupportedFormat(uint16_t format);

    // Samples per output buffer for a rate: 512, doubled while that times 30 is below the rate.
    // Meaningful for rates up to 983040, above which it stops at 32768.
    static uint16_t getBufferSamples(int frequency);

    // Starts a sound (sample not null, volume not 0): folds it into a young channel playing the
    // same sample, else takes a free channel, else takes over an old channel of lower priority
    // than the volume. The channel index, or -1 when the sound is dropped.
    int start(SfxSampleData* sample, uint8_t volume, uint8_t pan, int priority);

    // Fills the buffer with silence and adds every playing channel; channels whose sample is
    // used up become free.
    void mix(uint8_t* buffer, int length);

    // True when a channel plays something.
    bool hasActiveChannel() const;

    // Frees every channel.
    void clear();

    SfxChannel& channel(int index) { return m_channels[index]; }
    const SfxChannel& channel(int index) const { return m_channels[index]; }

   private:
    template <class Value, int OutputChannels>
    void mixChannel(SfxChannel& ch, uint8_t* buffer, int length);

    SfxChannel m_channels[numChannels];
    uint16_t m_format = AUDIO_S16LSB;
    int m_outputChannels = 2;
    int m_frequency = 22500;
    uint8_t m_silence = 0;
};
