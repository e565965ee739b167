// Message boxes.
#include "ui/messagebox.h"

#include "gfx/font.h"
#include "io/translate.h"
#include "ui/button.h"
#include "ui/event.h"
#include "ui/gui.h"
#include "ui/hboxlayout.h"
#include "ui/multilinestatic.h"
#include "ui/root.h"
#include "ui/spacer.h"

UIMessageBox::UIMessageBox(const simple_string& text, const simple_string& title)
    : UIWindow(title, 0, 2, 10), m_holder(), m_layout(10, 0), m_buttons(nullptr)
{
    m_buttons = m_holder.add(new UIGroup(&UIHBoxLayout::instance5, 0));
    setLayout(&m_layout);

    // Short texts get a box of a decent width; long ones wrap at 400, which leaves room below
    // the 440 up to which a text stays on one line.
    int width = ui_fonts[0].ptr() != nullptr ? ui_fonts[0]->getTextWidth(text) : 0;
    if (width < 200) {
        width = 200;
    } else if (width > 440) {
        width = 400;
    }
    add(m_holder.add(new UIMultilineStatic(0, text, width, 0)));
    add(m_buttons);
    m_buttons->add(m_holder.add(new UISpacer()));
}

UIMessageBox::~UIMessageBox()
{
    // The children go before the window they sit in.
    m_holder.clear();
}

void UIMessageBox::addButton(int id, const simple_string& text, int key)
{
    m_buttons->add(m_holder.add(new UIButton(id, text, key, bm_Stop)));
}

int UIMessageBox::run()
{
    if (ui_root.ptr() == nullptr) {
        return cmd_Cancel;
    }
    m_buttons->add(m_holder.add(new UISpacer()));
    pack();
    ui_root->centerWindow(this);
    ui_root->add(this);
    int result = ui_root->run();
    ui_root->remove(this);
    return result;
}

bool UIMessageBox::handleEvent(const UIEvent& event, bool secondPass)
{
    if (secondPass && event.type == ev_Key) {
        if (event.code == 27) {
            stop(cmd_Cancel);
            return true;
        }
        if (event.code == 13) {
            stop(cmd_Ok);
            return true;
        }
    }
    return UIWindow::handleEvent(event, secondPass);
}

int messageBox(const simple_string& text, const simple_string& title)
{
    UIMessageBox box(text, title);
    box.addButton(cmd_Ok, translate("OK"), ' ');
    return box.run();
}
