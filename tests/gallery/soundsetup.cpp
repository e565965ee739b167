// Gallery: the "Sound Setup" dialog over the main screen.
#include "client/soundsetup.h"

#include "client/mainscreen.h"
#include "ormund/holder.h"
#include "tests/gallery/gallery.h"

GALLERY_SCREEN("sound-setup")
{
    ObjectHolder holder;
    buildMainScreen(holder);
    SfxSettings settings;
    settings.headphone = true;
    uitest::UiScript script(gallery.env());
    // The focus on the right column, as after Right.
    script.key(275).check([&](UIWidget*) { gallery.capture(); }).key(27);
    script.run([&] { editSoundSettings(settings); });
}
