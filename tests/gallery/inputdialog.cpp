// Gallery: the input dialog, as it opens (text marked) and while typing.
#include "ui/inputdialog.h"

#include "tests/gallery/gallery.h"
#include "ui/inputline.h"

GALLERY_SCREEN("input-dialog")
{
    simple_string text = "Battle at Rigel";
    uitest::UiScript script(gallery.env());
    script.check([&](UIWidget*) { gallery.capture(); })
        .text("Ambush at Vega")
        .check([&](UIWidget*) { gallery.capture(); })
        .key(27);
    script.run([&] { inputDialog(text, 40, "Save Simulation", "Name of the setup:", 30, st_Framed); });
}
