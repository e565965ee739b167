// The planet line of the simulator screen: the setup's planet, or that there is none.
#pragma once

#include "ormund/sigslot.h"
#include "ui/abstractbutton.h"

class GSimState;

// A sunken field with formatPlanetLine of the setup, or "(no planet or base)"; a click does
// nothing visible. Repaints itself when the setup's planet or structure changes.
class WSimPlanetButton : public UIAbstractButton {
   public:
    // The setup is not owned and outlives the button.
    explicit WSimPlanetButton(GSimState& state);
    ~WSimPlanetButton() override;

    void draw(GfxCanvas& can, SDL_Surface* updateSurface) override;
    // Grows horizontally; 10 to 20 em widths of UI font 1 wide, a line and 10 pixels high.
    void getLayoutInfo(UIWidgetInfo& info) override;

    // The text shown now.
    simple_string getLineText() const;

   private:
    void onChange();

    GSimState* m_state;
    SignalConnection m_planetChange;
    SignalConnection m_structureChange;
};
