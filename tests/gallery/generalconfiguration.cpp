// Gallery: the "General Configuration" dialog over the main screen.
#include "client/mainscreen.h"
#include "ormund/holder.h"
#include "tests/gallery/gallery.h"

GALLERY_SCREEN("general-configuration")
{
    ObjectHolder holder;
    buildMainScreen(holder);
    uitest::UiScript script(gallery.env());
    script.check([&](UIWidget*) { gallery.capture(); }).key(27);
    script.run([] { runGeneralConfiguration(); });
}
