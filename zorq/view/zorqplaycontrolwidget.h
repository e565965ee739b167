// The five playback buttons of the Zorq play screen: to the start, 20 ticks back, play or pause,
// 20 ticks on, to the end.
#pragma once

#include "ui/button.h"
#include "ui/gridlayout.h"
#include "ui/group.h"

class ZorqPlayWidget;

class ZorqPlayControlWidget : public UIGroup {
   public:
    // The buttons in their order; each only raises sig_fire.
    enum { btn_Start, btn_Back, btn_Play, btn_Forward, btn_End, NUM_BUTTONS };

    // Five 24 x 24 buttons in a row, with the symbol glyphs of the UI font and the hot keys
    // Alt+Left, Ctrl+Left, Right, Ctrl+Right, Alt+Right.
    ZorqPlayControlWidget();
    ~ZorqPlayControlWidget() override;

    // Makes the buttons act on the play widget (which outlives this widget).
    void connectTo(ZorqPlayWidget& play);

    // The skin's background where no button is.
    void drawBackground(GfxCanvas& can, SDL_Surface* updateSurface) override;

    UIButton& getButton(int n) { return *m_buttons[n]; }

   private:
    void onStart();
    void onBack();
    void onPlay();
    void onForward();
    void onEnd();

    UIGridLayout m_layout;
    UIButton m_start;
    UIButton m_back;
    UIButton m_play;
    UIButton m_forward;
    UIButton m_end;
    UIButton* m_buttons[NUM_BUTTONS];
    ZorqPlayWidget* m_playWidget;
};
