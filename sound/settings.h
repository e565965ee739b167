// The sound settings: output rate, stereo, 16 bits, on/off, headphone panning and swapped sides,
// kept in the user settings file.
#pragma once

// The process-wide sound settings.
struct SfxSettings {
    int frequency = 22500;  // output rate in Hz
    bool stereo = true;
    bool bits16 = true;      // signed 16-bit output, else signed 8-bit
    bool enabled = true;     // false: the output is never opened
    bool headphone = false;  // keeps every sound partly in both ears
    bool reverse = false;    // swaps the left and right sides
};

// Reads the "sound." keys of userConfig over the current settings (a missing or invalid key
// gets the current value stored back), then applySoundSettings.
void loadSoundSettings();

// Writes the current settings to the "sound." keys of userConfig (the file is written at exit).
void saveSoundSettings();

// The current settings.
const SfxSettings& getSoundSettings();

// Makes the settings current. The output is closed and reopened unless it is open and frequency,
// stereo, bits16 and enabled are all unchanged; headphone and reverse act on the next sound.
void applySoundSettings(const SfxSettings& settings);
