// The help picture that F1 shows in the game chooser: the picture "velmor" stretched, mirrored
// and sheared on the whole screen by two edge vectors the user moves with the keys.
#pragma once

// Runs until ESC (or a close request, which is passed on); then the whole screen is repainted.
// Without the picture it writes a warning on the console and returns at once.
void showHelpPicture();
