// The sound output on SDL's audio device, the process-wide mixer and the sound generation.
#include "sound/mixer.h"

#include <cstdlib>
#include <cstring>

#include "io/translate.h"
#include "ormund/format.h"
#include "sound/settings.h"
#include "util/console.h"

namespace {

// Runs one SDL audio output and one mixer for the whole process. openAudio checks the settings,
// opens the device and passes the obtained format to the mixer; playSample then starts channels,
// and SDL's callback mixes them on the audio thread. The device stays paused until a sound is
// really active. Each successful open and each close flushes the sound cache and moves the
// generation on, which turns sample references handed out earlier into stale ones.
constexpr int minFrequency = 4000;
constexpr int maxFrequency = 192000;

SfxMixer soundMixer;
SDL_AudioSpec obtainedSpec;
bool soundOpen = false;
bool soundPaused = false;
bool exitHandlerInstalled = false;

int soundGeneration = 0;
SoundFlushHook flushHook = nullptr;
void* flushContext = nullptr;

SamplePlayHook playHook = nullptr;
void* playHookContext = nullptr;

// Moves the generation on at least once per flush. The number before and after the hook is
// compared, so a hook that already called nextSoundGeneration does not cause a second step, and a
// missing hook still makes old references stale.
void flushSoundCache()
{
    const int before = soundGeneration;
    if (flushHook != nullptr) {
        flushHook(flushContext);
    }
    if (soundGeneration == before) {
        nextSoundGeneration();
    }
}

void disableSound(const char* reason)
{
    console().write(Console::Info, simple_string(translate("Sound disabled: ")) + reason);
}

const char* formatName(uint16_t format)
{
    switch (format) {
        case AUDIO_U8:
            return translate("8 bit, unsigned");
        case AUDIO_S8:
            return translate("8 bit, signed");
        case AUDIO_U16LSB:
            return translate("16 bit, unsigned");
        case AUDIO_S16LSB:
            return translate("16 bit, signed");
        case AUDIO_U16MSB:
            return translate("16 bit, unsigned, swapped");
        case AUDIO_S16MSB:
            return translate("16 bit, signed, swapped");
        default:
            return translate("unknown audio format");
    }
}

// At exit the output stops before the resource manager frees the samples it may be playing.
void closeAudioAtExit()
{
    closeAudio();
}

}  // namespace

bool isSoundOpen()
{
    return soundOpen;
}

void openAudio()
{
    const SfxSettings& settings = getSoundSettings();
    if (soundOpen || !settings.enabled) {
        return;
    }

    // Beyond these rates the buffer size has no sensible value (above 983040 it cannot grow
    // far enough at all).
    if (settings.frequency < minFrequency || settings.frequency > maxFrequency) {
        disableSound(formatText(translate("the frequency %d Hz lies outside %d to %d Hz."),
                                settings.frequency, minFrequency, maxFrequency)
                         .c_str());
        return;
    }

    // The audio subsystem is started only if nothing else has done so; a later reopen finds it
    // running.
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
        disableSound(SDL_GetError());
        return;
    }

    SDL_AudioSpec desired;
    std::memset(&desired, 0, sizeof desired);
    desired.freq = settings.frequency;
    desired.format = settings.bits16 ? AUDIO_S16LSB : AUDIO_S8;
    desired.channels = settings.stereo ? 2 : 1;
    desired.samples = SfxMixer::getBufferSamples(settings.frequency);
    desired.callback = mixAudio;
    desired.userdata = &soundMixer;

    SDL_AudioSpec obtained;
    std::memset(&obtained, 0, sizeof obtained);
    // Stored beforehand so that the console line still has a reason if SDL_OpenAudio fails without
    // setting a message of its own.
    SDL_SetError("%s", translate("unable to get desired sound parameters"));
    if (SDL_OpenAudio(&desired, &obtained) < 0) {
        disableSound(SDL_GetError());
        return;
    }
    // Because an obtained spec is passed, SDL may choose another format or channel count than the
    // desired one.
    if (!SfxMixer::isSupportedFormat(obtained.format) || (obtained.channels != 1 && obtained.channels != 2)) {
        // The callback must not run with a format it cannot write.
        SDL_CloseAudio();
        disableSound(translate("unsupported audio format."));
        return;
    }

    obtainedSpec = obtained;
    // No lock is needed here: a newly opened SDL device is paused, so the callback does not mix
    // yet.
    soundMixer.clear();
    soundMixer.setFormat(obtained.format, obtained.channels, obtained.freq, obtained.silence);
    soundOpen = true;
    // The output can be opened many times in one run, but the handler must be registered once
    // only.
    if (!exitHandlerInstalled) {
        exitHandlerInstalled = true;
        std::atexit(closeAudioAtExit);
    }
    // Samples converted for an earlier format must not be played in the new one, so the cache
    // starts afresh.
    flushSoundCache();

    char driver[100];
    if (SDL_AudioDriverName(driver, sizeof driver) != nullptr) {
        console().write(
            Console::Info,
            formatText(translate("Sound driver: %s (%d Hz, %d channels, %s; %d samples)"),
                       static_cast<const char*>(driver), obtained.freq, static_cast<int>(obtained.channels),
                       formatName(obtained.format), static_cast<int>(obtained.samples)));
    }

    SDL_PauseAudio(1);
    soundPaused = true;
}

void closeAudio()
{
    if (!soundOpen) {
        return;
    }
    // Cleared first, so that a playSample or closeAudio call made from the flush hook returns at
    // once.
    soundOpen = false;
    // Stops the audio thread; only then may the channels and the samples go.
    SDL_CloseAudio();
    soundMixer.clear();
    soundPaused = false;
    flushSoundCache();
}

void setSamplePlayHook(SamplePlayHook hook, void* context)
{
    playHook = hook;
    playHookContext = context;
}

void playSample(SfxSampleRef ref, uint8_t volume, uint8_t pan, int priority)
{
    // Comes before the checks below, so the hook also sees stale, null and silent calls, with the
    // pan as the caller gave it.
    if (playHook != nullptr) {
        playHook(ref, volume, pan, priority, playHookContext);
        return;
    }
    // The generation decides before the sample is touched: the pointer in a stale reference may
    // dangle and must not be followed.
    if (ref.generation != soundGeneration || ref.sample == nullptr || volume == 0 || !soundOpen) {
        return;
    }
    const SfxSettings& settings = getSoundSettings();
    if (settings.reverse) {
        pan = static_cast<uint8_t>(255 - pan);
    }
    if (settings.headphone) {
        // Narrows 0..255 to 38..217, so both ears hear something. Pan 0 gives 38 and 255 gives 179
        // + 38 = 217; the two ends add up to 255, which keeps the sides balanced after a reversal
        // too.
        pan = static_cast<uint8_t>(pan * 179 / 255 + 38);
    }

    // The callback changes the same channels on the audio thread, so both the start and the look
    // at the result happen under the lock.
    SDL_LockAudio();
    soundMixer.start(ref.sample, volume, pan, priority);
    const bool active = soundMixer.hasActiveChannel();
    SDL_UnlockAudio();

    // A start that found no channel leaves the device paused. Once running, it stays so until the
    // output is closed.
    if (soundPaused && active) {
        SDL_PauseAudio(0);
        soundPaused = false;
    }
}

void mixAudio(void* userdata, Uint8* stream, int length)
{
    if (userdata != nullptr) {
        static_cast<SfxMixer*>(userdata)->mix(stream, length);
    }
}

SfxMixer& getSoundMixer()
{
    return soundMixer;
}

const SDL_AudioSpec& getSoundOutputSpec()
{
    return obtainedSpec;
}

int getSoundGeneration()
{
    return soundGeneration;
}

void nextSoundGeneration()
{
    ++soundGeneration;
}

void setSoundFlushHook(SoundFlushHook hook, void* context)
{
    // Registering the same pair again must not interrupt the sound, so it returns before the
    // close.
    if (hook == flushHook && context == flushContext) {
        return;
    }
    closeAudio();
    flushHook = hook;
    flushContext = context;
}
