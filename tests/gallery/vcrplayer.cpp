// Gallery: the two "VCR Player" boxes of the load loop, over the main screen.
#include "client/loadloop.h"
#include "client/mainscreen.h"
#include "ormund/holder.h"
#include "tests/gallery/gallery.h"

GALLERY_SCREEN("vcr-player-no-battles")
{
    ObjectHolder holder;
    buildMainScreen(holder);
    uitest::UiScript script(gallery.env());
    script.check([&](UIWidget*) { gallery.capture(); }).key(' ');
    script.run([] { showNoBattlesMessage("/home/user/games/spacewar/vcr3.dat"); });
}

GALLERY_SCREEN("vcr-player-too-few-battles")
{
    ObjectHolder holder;
    buildMainScreen(holder);
    uitest::UiScript script(gallery.env());
    script.check([&](UIWidget*) { gallery.capture(); }).key(' ');
    script.run([] { showTooFewBattlesMessage(4); });
}
