// Gallery: the help picture as F1 shows it first, then stretched and sheared by the keys.
#include "client/helppicture.h"

#include "tests/gallery/gallery.h"

GALLERY_SCREEN("help-picture")
{
    uitest::UiScript script(gallery.env());
    script.check([&](UIWidget*) { gallery.capture(); });
    // The first edge to (250, 0), the second to (-30, 200).
    for (int i = 0; i < 20; ++i) {
        script.key(275);
    }
    script.key(9);
    for (int i = 0; i < 15; ++i) {
        script.key(274);
    }
    script.key(276).key(276).key(276).check([&](UIWidget*) { gallery.capture(); }).key(27);
    script.run([] { showHelpPicture(); });
}
