// Gallery: a popup menu unrolled over a window.
#include "ui/popupmenu.h"

#include "tests/gallery/gallery.h"
#include "ui/button.h"
#include "ui/hboxlayout.h"
#include "ui/multilinestatic.h"
#include "ui/root.h"
#include "ui/spacer.h"
#include "ui/standardlistbox.h"
#include "ui/stringlist.h"
#include "ui/vboxlayout.h"
#include "ui/window.h"

// Shows a window with a button, then opens a menu right below that button, as a click would. The
// window is packed, aligned and added first, because the menu's position is read from the button's
// final extent. A script captures the open menu and closes it with Escape.
GALLERY_SCREEN("popup-menu")
{
    UIWindow window("Fleet", 0, 2, 5);
    window.setLayout(&UIVBoxLayout::instance5);
    UIMultilineStatic note(0, "The fleet waits for its orders. Choose them from the menu below the button.",
                           300, 0);
    UIGroup row(&UIHBoxLayout::instance5, 0);
    UIButton menuButton(1, "Orders...", 'o', bm_Signal);
    UISpacer rest;
    UIButton other(2, "Close", 27, bm_Signal);
    row.add(&menuButton);
    row.add(&rest);
    row.add(&other);
    window.add(&note);
    window.add(&row);
    window.pack();
    gallery.env().root().alignWindow(&window, 0, 0, 40);
    gallery.env().root().add(&window);

    UIStringList orders;
    const char* texts[] = {"Attack", "Defend", "Retreat", "Hold position", "Follow leader", "Patrol"};
    // The bound must match the number of texts.
    for (int i = 0; i < 6; ++i) {
        orders.add(i, texts[i]);
    }
    UIStandardListbox list(1, 6, orders.getWidth(1, 80), orders);
    // Marks "Retreat", the third entry.
    list.setCurrent(2, 1);

    const GfxRect& b = menuButton.getExtent();
    uitest::UiScript script(gallery.env());
    // The ticks give the menu time to unroll before the picture is taken.
    script.tick(8).check([&](UIWidget*) { gallery.capture(); }).key(27);
    script.run([&] { doPopupMenu(list, b.x, b.getBottom()); });
    gallery.env().root().remove(&window);
}
