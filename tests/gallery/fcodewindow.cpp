// Gallery: the friendly-code chooser over a list of codes, and over the empty global list.
#include "client/sim/fcodewindow.h"

#include "game/fcode.h"
#include "tests/client/sim/sim_helpers.h"
#include "tests/gallery/gallery.h"
#include "ui/root.h"

// Takes the picture of a chooser in two ways. gallery.show() adds the window, draws it and removes
// it again without running an event loop, which is enough for a static view. The focused view
// needs keys, so the first screen adds the same window once more by hand and lets a script drive
// the root's loop.
GALLERY_SCREEN("fcode-chooser")
{
    simtest::SimGame game;
    GFCodeList codes;
    codes.add(GFCode("ATT", "Attack %1", GFCode::fc_Ship | GFCode::fc_CapitalShip));
    codes.add(GFCode("HYP", "Hyperjump", GFCode::fc_Ship));
    codes.add(GFCode("MKT", "Make torpedoes", GFCode::fc_Ship));
    codes.add(GFCode("NTP", "No torpedoes against %-2 ships", GFCode::fc_Ship));
    codes.add(GFCode("WWW", "A code of wide letters", GFCode::fc_Ship));
    codes.add(GFCode("mkt", "Make torpedoes from the cargo", GFCode::fc_Ship));
    codes.add(GFCode("nal", "No attack (for the %-3 only)", GFCode::fc_Ship | GFCode::fc_Planet));
    for (int i = 0; i < 8; ++i) {
        codes.add(
            GFCode(simple_string(("pb" + std::to_string(i)).c_str()), "Priority build", GFCode::fc_Ship));
    }
    WFCodeWindow window("Set Friendly Code", codes);
    // Preselects the second code added above.
    window.setCode("HYP");
    gallery.env().root().centerWindow(&window);
    gallery.show(window);

    // The list focused, its current line in white on black.
    gallery.env().root().add(&window);
    uitest::UiScript script(gallery.env());
    // Tab and Down are handled before the check, so this capture becomes fcode-chooser-2.png;
    // Escape then ends the loop that runRoot() started.
    script.key(9).key(SDLK_DOWN).check([&](UIWidget*) { gallery.capture(); }).key(27);
    script.runRoot();
    // The window is a local object, so it must leave the root before it is destroyed.
    gallery.env().root().remove(&window);
}

GALLERY_SCREEN("fcode-chooser-empty")
{
    simtest::SimGame game;
    WFCodeWindow window("Set Friendly Code", fcode_list);
    window.setCode("abc");
    gallery.env().root().centerWindow(&window);
    gallery.show(window);
}
