// Gallery: the standard dialog around a list, with the help button.
#include "ui/standarddialog.h"

#include "tests/gallery/gallery.h"
#include "ui/root.h"
#include "ui/standardlistbox.h"
#include "ui/stringlist.h"

GALLERY_SCREEN("standard-dialog")
{
    UIStringList owners;
    const char* texts[] = {"Nobody",
                           "The Solar Federation",
                           "The Lizard Alliance",
                           "The Empire of the Birds",
                           "The Fascist Empire",
                           "The Privateer Bands",
                           "The Cyborg",
                           "The Crystal Confederation",
                           "The Evil Empire",
                           "The Robotic Imperium",
                           "The Rebel Confederation",
                           "The Missing Colonies",
                           "The Alien Marauders"};
    for (int i = 0; i < 13; ++i) {
        owners.add(i, texts[i]);
    }
    UIStandardListbox list(1, 10, owners.getWidth(1, 200), owners);
    list.setCurrent(4, 1);
    uitest::UiScript script(gallery.env());
    script.check([&](UIWidget*) { gallery.capture(); }).key(27);
    script.run([&] { doStandardDialog(list, "Owner", true); });
}
