// The "Sound Setup" dialog.
#pragma once

#include "sound/settings.h"

// Edits a copy of the settings: on, 16 bits, stereo, reversed stereo, headphone and the mixing
// rate (11, 22 or 44 kHz). True when the user confirmed with OK; the record then holds the new
// values. Otherwise the record is left as it was.
bool editSoundSettings(SfxSettings& settings);
