// The sound output: opening and closing SDL's audio device, playing samples on the process-wide
// mixer, and the sound generation with the hook through which the resource manager's sound cache
// is flushed.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "sound/sample.h"
#include "sound/sfxmixer.h"

// True while the output is open.
bool isSoundOpen();

// Opens the output with the current settings, paused until the first sound. Does nothing when
// open already or disabled. A failure leaves sound closed with a console line "Sound disabled:
// ..." at level 1. On success the sound cache is flushed and the driver is logged.
void openAudio();

// Closes the output, frees every channel and flushes the sound cache. Nothing when closed.
void closeAudio();

// Plays a sample: ignored when the reference is stale or null, the volume 0 or the output
// closed. pan 255 is all left, 0 all right; the settings' reverse and headphone apply.
void playSample(SfxSampleRef ref, uint8_t volume, uint8_t pan, int priority);

// Test seam: while a hook is set, every playSample call goes to it instead of the output (null
// hands the calls back to the output).
using SamplePlayHook = void (*)(SfxSampleRef ref, uint8_t volume, uint8_t pan, int priority, void* context);
void setSamplePlayHook(SamplePlayHook hook, void* context);

// The SDL audio callback; userdata is the SfxMixer to mix.
void mixAudio(void* userdata, Uint8* stream, int length);

// The process-wide mixer that the output plays. Its channels belong to the audio thread while
// the output is open: look at them only between SDL_LockAudio and SDL_UnlockAudio.
SfxMixer& getSoundMixer();

// The output's obtained spec (valid while open).
const SDL_AudioSpec& getSoundOutputSpec();

/*
 *  Sound generation and the sound-cache hook
 */

// The current sound generation (starts at 0). A lookup stores it in its SfxSampleRef.
int getSoundGeneration();

// Increments the sound generation; the resource manager's sound flush calls it after freeing
// its samples.
void nextSoundGeneration();

// Flushes the sound cache: frees its samples and calls nextSoundGeneration.
using SoundFlushHook = void (*)(void* context);

// Registers the flush of the sound cache (null: none); the output calls hook(context) on every
// open and close, and increments the generation itself when the hook did not. Registering
// another hook or null while the output is open first closes the output (through the old hook),
// because the samples the mixer may be playing belong to the old cache: the owner of the
// cache unregisters in its destructor, so the output is closed before its samples are freed.
void setSoundFlushHook(SoundFlushHook hook, void* context);
