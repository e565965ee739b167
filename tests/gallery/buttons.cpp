// Gallery: push buttons in every look, small buttons, check boxes and radio buttons.
#include "ormund/observable.h"
#include "tests/gallery/gallery.h"
#include "ui/button.h"
#include "ui/checkbox.h"
#include "ui/hboxlayout.h"
#include "ui/radiobutton.h"
#include "ui/root.h"
#include "ui/spacer.h"
#include "ui/vboxlayout.h"
#include "ui/window.h"

// The widgets are local objects handed over by pointer. The window is laid out once, then given
// its special states, captured, and taken off the root before the widgets go.
GALLERY_SCREEN("buttons")
{
    UIWindow window("Buttons", 0, 2, 5);
    window.setLayout(&UIVBoxLayout::instance5);

    // One group per row: each lays out its widgets side by side, and the window stacks the rows.
    UIGroup pushRow(&UIHBoxLayout::instance5, 0);
    UIButton normal(1, "Normal", 'n', bm_Signal);
    UIButton highlighted(2, "Highlighted", 'h', bm_Signal);
    UIButton pressed(3, "Pressed", 'p', bm_Signal);
    UIButton disabled(4, "Disabled", 'd', bm_Signal);
    UIButton letter(5, "X", 'x', bm_Signal);
    pushRow.add(&normal);
    pushRow.add(&highlighted);
    pushRow.add(&pressed);
    pushRow.add(&disabled);
    pushRow.add(&letter);
    // Comes last in the row to take up the width left over, so the buttons keep their own size at
    // the left.
    UISpacer pushRest;
    pushRow.add(&pushRest);

    UIGroup smallRow(&UIHBoxLayout::instance5, 0);
    UIButton smallLetter(6, "S", 's', bm_Signal);
    UIButton smallText(7, "Small button", 'b', bm_Signal);
    UIButton smallDisabled(8, "Off", 'o', bm_Signal);
    // The small look is set before window.pack(), so the layout already works with small buttons.
    for (UIButton* b : {&smallLetter, &smallText, &smallDisabled}) {
        b->setState(st_Small, true);
    }
    smallRow.add(&smallLetter);
    smallRow.add(&smallText);
    smallRow.add(&smallDisabled);
    UISpacer smallRest;
    smallRow.add(&smallRest);

    UIGroup checkRow(&UIHBoxLayout::instance5, 0);
    UICheckbox checkOff(10, "Check box off", 0, 2);
    UICheckbox checkOn(11, "Check box on", 0, 2);
    checkOn.setValue(1);
    checkRow.add(&checkOff);
    checkRow.add(&checkOn);

    // Both radio buttons share this value, and the one whose number equals it is on. It starts at
    // 2, so radioOn (2) is on and radioOff (1) is off. It is declared before them because they
    // refer to it.
    Observable<int> choice(2);
    UIGroup radioRow(&UIHBoxLayout::instance5, 0);
    UIRadioButton radioOff(20, "Radio off", 0, choice, 1);
    UIRadioButton radioOn(21, "Radio on", 0, choice, 2);
    radioRow.add(&radioOff);
    radioRow.add(&radioOn);

    window.add(&pushRow);
    window.add(&smallRow);
    window.add(&checkRow);
    window.add(&radioRow);
    window.pack();
    gallery.env().root().centerWindow(&window);
    gallery.env().root().add(&window);

    // These states change the look and not the layout, so they can wait until the window has been
    // packed and added.
    highlighted.setState(st_Highlight, true);
    pressed.select();
    pressed.setState(st_Pressed, true);
    disabled.setState(st_Disabled, true);
    smallDisabled.setState(st_Disabled, true);
    gallery.capture();
    // The root holds a plain pointer to the window, which would dangle once this function returns.
    gallery.env().root().remove(&window);
}
