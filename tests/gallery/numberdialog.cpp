// Gallery: the number dialog around a decimal selector with its maximum, as it opens (value
// marked) and after typing.
#include "ui/numberdialog.h"

#include "tests/gallery/gallery.h"
#include "ui/decimalselector.h"

GALLERY_SCREEN("number-dialog")
{
    UIDecimalSelector selector(1, 0, 320, 10);
    selector.setState(st_ShowMax, true);
    selector.setValue(60);
    uitest::UiScript script(gallery.env());
    script.check([&](UIWidget*) { gallery.capture(); })
        .text("85")
        .check([&](UIWidget*) { gallery.capture(); })
        .key(27);
    script.run([&] { numberDialog(selector, "Torpedoes", "Number of torpedoes:"); });
}
