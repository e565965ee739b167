// The friendly-code chooser.
#include "client/sim/fcodewindow.h"

#include "game/fcode.h"
#include "io/translate.h"
#include "ui/event.h"
#include "ui/hboxlayout.h"
#include "ui/vboxlayout.h"

namespace {

// Keeps a code input line and a list of known codes in step while the window is open. The input
// line holds the result: a pick in the focused list and the random button both write into it, and
// getCode reads it alone. In the other direction, a text that matches a listed code moves the list
// to that entry.
constexpr int ID_INPUT = 1000;
constexpr int ID_LIST = 1001;

}  // namespace

// The members are initialised in the order of the class, not of this list, so m_list has to stay
// declared ahead of m_scrollbar, which is bound to it here.
WFCodeWindow::WFCodeWindow(const simple_string& title, const GFCodeList& list)
    : UIWindow(title, 0, 2, 5),
      m_codeRow(&UIHBoxLayout::instance5, 0),
      m_buttonRow(&UIHBoxLayout::instance5, 0),
      m_listFrame(&UIHBoxLayout::instance0, 1),
      m_input(3, 10, km_Alt + 'f', st_AsciiOnly, ID_INPUT),
      m_list(ID_LIST, 10, 380, list),
      m_label(translate("FCode:"), 0),
      m_ok(cmd_Ok, translate("OK"), 13, bm_Stop),
      m_cancel(cmd_Cancel, translate("Cancel"), 27, bm_Stop),
      m_help(cmd_Help, translate("Help"), km_Alt + 'h', bm_Signal),
      m_random(0, translate("Alt-R - Random"), km_Alt + 'r', bm_Signal),
      m_spacer(),
      m_scrollbar(m_list),
      m_focusIterator(ID_INPUT, ID_LIST, fi_Tab)
{
    setLayout(&UIVBoxLayout::instance5);

    m_codeRow.add(&m_label);
    m_codeRow.add(&m_input);
    m_listFrame.add(&m_list);
    m_listFrame.add(&m_scrollbar);
    m_buttonRow.add(&m_ok);
    m_buttonRow.add(&m_cancel);
    m_buttonRow.add(&m_random);
    m_buttonRow.add(&m_spacer);
    m_buttonRow.add(&m_help);

    add(&m_codeRow);
    add(&m_listFrame);
    add(&m_buttonRow);
    add(&m_focusIterator);
    pack();
    // Typing a code is what the window is opened for.
    m_input.requestFocus();

    // Connected last, so that nothing raised by the layout and focus steps above reaches the
    // handlers.
    m_list.sig_change.add(this, &WFCodeWindow::onListChange);
    m_input.sig_change.add(this, &WFCodeWindow::onInputChange);
    m_random.sig_fire.add(this, &WFCodeWindow::onRandom);
}

WFCodeWindow::~WFCodeWindow() = default;

void WFCodeWindow::setCode(const simple_string& code)
{
    m_input.setText(code);
}

void WFCodeWindow::onListChange(int)
{
    // onInputChange moves the list while the user types; without this test such a move could come
    // back here and overwrite the typed text.
    if (!m_list.hasState(st_Focused)) {
        return;
    }
    const GFCodeList& list = m_list.getList();
    const int current = m_list.getCurrent();
    if (current >= 0 && uint32_t(current) < list.size()) {
        m_input.setText(list[uint32_t(current)].getCode());
    } else {
        m_input.setText(simple_string());
    }
}

void WFCodeWindow::onInputChange(int)
{
    const GFCodeList& list = m_list.getList();
    const uint32_t index = list.find(m_input.getText());
    // An index at or beyond the size means that the code is not listed. The list then stays where
    // it is and the text is kept, so unlisted codes can be entered too.
    if (index < list.size()) {
        m_list.setCurrent(int(index), +1);
    }
}

void WFCodeWindow::onRandom(int)
{
    m_input.setText(generateFriendlyCode());
    m_input.requestFocus();
}
