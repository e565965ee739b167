// The modal window in which a friendly code is typed or picked from a list of known codes.
#pragma once

#include "client/sim/fcodelistbox.h"
#include "ui/button.h"
#include "ui/focusiterator.h"
#include "ui/framegroup.h"
#include "ui/group.h"
#include "ui/inputline.h"
#include "ui/scrollbar.h"
#include "ui/spacer.h"
#include "ui/statictext.h"
#include "ui/window.h"

class GFCodeList;

// The code input line (id 1000, Alt-F) above the list (id 1001), Tab between them. Typing a
// known code selects it in the list; moving in the focused list copies its code into the input
// line; Alt-R puts a random code there. The caller runs the window in the root's modal loop; on
// cmd_Ok the chosen code is getCode().
class WFCodeWindow : public UIWindow {
   public:
    // The list is not owned and must outlive the window.
    WFCodeWindow(const simple_string& title, const GFCodeList& list);
    ~WFCodeWindow() override;

    void setCode(const simple_string& code);
    const simple_string& getCode() const { return m_input.getText(); }

   private:
    void onListChange(int);
    void onInputChange(int);
    void onRandom(int);

    UIGroup m_codeRow;
    UIGroup m_buttonRow;
    UIFrameGroup m_listFrame;
    UIInputLine m_input;
    WFCodeListbox m_list;
    UIStaticText m_label;
    UIButton m_ok;
    UIButton m_cancel;
    UIButton m_help;
    UIButton m_random;
    UISpacer m_spacer;
    UIScrollbar m_scrollbar;
    UIFocusIterator m_focusIterator;
};
