// The sound settings and their keys in the user settings file.
#include "sound/settings.h"

#include "sound/mixer.h"
#include "util/config.h"

namespace {

// Holds the settings that the output reads when it opens and on each sound. Loading fills a copy
// from the user configuration and passes it through applySoundSettings, which decides whether the
// output must be reopened.
SfxSettings currentSettings;

}  // namespace

void loadSoundSettings()
{
    // A copy, because applySoundSettings compares the new values with the current ones; changing
    // those in place would hide every difference.
    SfxSettings s = currentSettings;
    userConfig.getInt("sound.frequency", s.frequency);
    userConfig.getBool("sound.stereo", s.stereo);
    userConfig.getBool("sound.16bits", s.bits16);
    userConfig.getBool("sound.enabled", s.enabled);
    userConfig.getBool("sound.headphone", s.headphone);
    userConfig.getBool("sound.reverse", s.reverse);
    applySoundSettings(s);
}

void saveSoundSettings()
{
    const SfxSettings& s = currentSettings;
    userConfig.set("sound.frequency", s.frequency);
    userConfig.set("sound.stereo", s.stereo);
    userConfig.set("sound.16bits", s.bits16);
    userConfig.set("sound.enabled", s.enabled);
    userConfig.set("sound.headphone", s.headphone);
    userConfig.set("sound.reverse", s.reverse);
}

const SfxSettings& getSoundSettings()
{
    return currentSettings;
}

void applySoundSettings(const SfxSettings& settings)
{
    const SfxSettings& old = currentSettings;
    if (isSoundOpen() && settings.frequency == old.frequency && settings.stereo == old.stereo &&
        settings.bits16 == old.bits16 && settings.enabled == old.enabled) {
        currentSettings = settings;
        return;
    }
    // The order matters: openAudio does nothing while the output is open, and it reads the rate
    // and format from currentSettings.
    closeAudio();
    currentSettings = settings;
    openAudio();
}
