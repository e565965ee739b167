// Gallery: a combo box in its focus group between "-", the popup button and "+", focused; then
// with its list popped up.
#include "ui/combobox.h"

#include "ormund/holder.h"
#include "tests/gallery/gallery.h"
#include "ui/button.h"
#include "ui/event.h"
#include "ui/hboxlayout.h"
#include "ui/root.h"
#include "ui/spacer.h"
#include "ui/statictext.h"
#include "ui/stringlist.h"
#include "ui/vboxlayout.h"
#include "ui/window.h"

GALLERY_SCREEN("combo-box")
{
    UIStringList beams;
    const char* names[] = {"Glint Emitter", "Sear Projector", "Arc Caster",    "Pulse Scourer", "Ion Needle",
                           "Lattice Ray",   "Corona Lance",   "Fathom Cutter", "Zenith Ray",    "Requiem Beam"};
    for (int i = 0; i < 10; ++i) {
        // Numbers start at 1 while the array starts at 0, so the value 7 set below is names[6],
        // "Corona Lance".
        beams.add(i + 1, names[i]);
    }
    // Takes the objects that addComboBoxWithButtons creates. Declared before the window, it is
    // destroyed after it, so they last as long as the window uses them.
    ObjectHolder holder;
    UIWindow window("Beam Weapons", 0, 2, 5);
    window.setLayout(&UIVBoxLayout::instance5);
    UIStaticText label("Type of the beams:", 0);
    window.add(&label);
    UIComboBox combo(1, 0, 10, beams);
    combo.setValue(7);
    addComboBoxWithButtons(window, &combo, holder);
    UIGroup buttons(&UIHBoxLayout::instance5, 0);
    UIButton ok(cmd_Ok, "OK", 13, bm_Stop);
    UIButton cancel(cmd_Cancel, "Cancel", 27, bm_Stop);
    UISpacer rest;
    buttons.add(&ok);
    buttons.add(&cancel);
    buttons.add(&rest);
    window.add(&buttons);
    window.pack();
    gallery.env().root().centerWindow(&window);
    gallery.env().root().add(&window);
    // Done once the window is on the root, so that the first picture shows the combo box focused.
    combo.requestFocus();
    gallery.capture();

    uitest::UiScript script(gallery.env());
    // Only queued here; the steps play while the popup is open. Key 27 comes after the capture and
    // closes the list, which lets showPopup return.
    script.tick(12).check([&](UIWidget*) { gallery.capture(); }).key(27);
    // The popup is placed at the top left corner of the combo box.
    script.run([&] { showPopup(combo, combo.getExtent().x, combo.getExtent().y); });
    // The window is a local object, so the root must drop its pointer before the function ends.
    gallery.env().root().remove(&window);
}
