// Gallery: message boxes, short and wrapped.
#include "ui/messagebox.h"

#include "tests/gallery/gallery.h"
#include "ui/root.h"

// Opens two message boxes, each in a loop of its own, so the script captures from inside that
// loop. The key after the check must close the box, or the run would not return: Space for one,
// Enter for the other.
GALLERY_SCREEN("message-box")
{
    uitest::UiScript script(gallery.env());
    script.check([&](UIWidget*) { gallery.capture(); }).key(' ');
    script.run([&] { messageBox("The battle has been saved.", "Note"); });
}

GALLERY_SCREEN("message-box-wrapped")
{
    uitest::UiScript script(gallery.env());
    script.check([&](UIWidget*) { gallery.capture(); }).key(13);
    script.run([&] {
        messageBox(
            "The recording file holds fewer battles than the number given on the command line. "
            "The first battle of the file is shown instead; choose another one from the list.",
            "Error");
    });
}
