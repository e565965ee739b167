// Gallery: a focused standard list box with its scroll bar.
#include <cstdio>

#include "tests/gallery/gallery.h"
#include "ui/hboxlayout.h"
#include "ui/root.h"
#include "ui/scrollbar.h"
#include "ui/standardlistbox.h"
#include "ui/stringlist.h"
#include "ui/window.h"

// Puts a list box and the scroll bar tied to it side by side in a window, and captures them
// without an event loop. The window is added to the root by hand instead of through
// gallery.show(), because the current line is set between adding and capturing.
GALLERY_SCREEN("list-box")
{
    const char* names[] = {"Antares",
                           "Betelgeuse",
                           "Canopus",
                           "Deneb",
                           "Electra",
                           "Fomalhaut",
                           "Gacrux",
                           "Hadar",
                           "Izar",
                           "Jabbah",
                           "Kochab",
                           "Lesath",
                           "Mimosa",
                           "Nunki",
                           "Okul",
                           "Polaris",
                           "Quasar nebula with a name far too long for this list",
                           "Rigel",
                           "Sirius",
                           "Thuban",
                           "Unukalhai",
                           "Vega",
                           "Wezen",
                           "Xamidimura",
                           "Yed Prior",
                           "Zaniah"};
    UIStringList items;
    // Ids run from 1 to 26, while list positions count from 0.
    int id = 1;
    for (const char* n : names) {
        items.add(id++, n);
    }
    UIWindow window("Choose a star", 0, 2, 5);
    window.setLayout(&UIHBoxLayout::instance0);
    UIStandardListbox list(1, 12, 220, items);
    UIScrollbar bar(list);
    window.add(&list);
    window.add(&bar);
    // Gives the window its size, which centring it then relies on.
    window.pack();
    gallery.env().root().centerWindow(&window);
    gallery.env().root().add(&window);
    // Position 16 is the seventeenth entry, the overlong "Quasar nebula" name, so the picture
    // shows how such a line is drawn when current.
    list.setCurrent(16, 1);
    gallery.capture();
    gallery.env().root().remove(&window);
}
