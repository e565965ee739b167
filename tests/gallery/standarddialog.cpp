// Gallery: the standard dialog around a list, with the help button.
#include "ui/standarddialog.h"

#include "tests/gallery/gallery.h"
#include "ui/root.h"
#include "ui/standardlistbox.h"
#include "ui/stringlist.h"

// Wraps a list box in the standard dialog, which runs its own loop, so nothing is added to the
// root here. The script captures from inside that loop, and Escape ends it.
GALLERY_SCREEN("standard-dialog")
{
    UIStringList owners;
    const char* texts[] = {"Nobody",
                           "The Tessaline Concord",
                           "The Oru Hegemony",
                           "The Free Cantons of Ysk",
                           "The Marrow Kin",
                           "The Sable Court",
                           "The Quillon Houses",
                           "The Lumen Choir",
                           "The Vantorian Dominion",
                           "The Corrin Assembly",
                           "The Ashfall Covenant",
                           "The Harrow Reaches",
                           "The Alien Marauders"};
    // Ids equal positions, from 0 for "Nobody" to 12; the bound must match the number of texts.
    for (int i = 0; i < 13; ++i) {
        owners.add(i, texts[i]);
    }
    UIStandardListbox list(1, 10, owners.getWidth(1, 200), owners);
    // Position 4 is "The Marrow Kin".
    list.setCurrent(4, 1);
    uitest::UiScript script(gallery.env());
    script.check([&](UIWidget*) { gallery.capture(); }).key(27);
    script.run([&] { doStandardDialog(list, "Owner", true); });
}
