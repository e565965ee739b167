// The file chooser window.
#include "ui/filelistwindow.h"

#include <stdexcept>

#include "arch/posix/diskdir.h"
#include "io/translate.h"
#include "ui/button.h"
#include "ui/focusiterator.h"
#include "ui/hboxlayout.h"
#include "ui/messagebox.h"
#include "ui/scrollbar.h"
#include "ui/spacer.h"
#include "ui/statictext.h"
#include "ui/vboxlayout.h"

namespace {

// Puts a name field, a directory listing and two buttons into one window and passes text between
// them. A change of the listing writes its current entry into the name field, and OK hands the
// field's text back to the list. A wildcard name lists again and so refills the field; a plain
// name ends the window with fw_Chosen, and Cancel ends it with fw_Cancelled.
constexpr int NAME_LENGTH = 1000;
constexpr int NAME_WIDTH = 20;
constexpr int LIST_LINES = 20;
// Alt+N focuses the name field.
constexpr int NAME_KEY = 0x100006E;

// The working directory, or null with the reason when the system cannot tell (it was removed,
// for example).
Ptr<Directory> openWorkingDirectory(simple_string& error)
{
    try {
        return openDirectoryPath(getWorkingDirectory());
    } catch (std::exception& e) {
        error = e.what();
        return Ptr<Directory>();
    }
}

}  // namespace

// m_startError must be declared before m_list in the class, because openWorkingDirectory writes to
// it while m_list is being initialised.
UIFileListWindow::UIFileListWindow(const simple_string& title, const simple_string& pattern)
    : UIWindow(title, 0, 2, 5),
      m_holder(),
      m_startError(),
      m_list(fw_ListId, openWorkingDirectory(m_startError), pattern, LIST_LINES),
      m_name(NAME_LENGTH, NAME_WIDTH, NAME_KEY, 0, fw_NameId)
{
    setLayout(&UIVBoxLayout::instance5);

    UIGroup* nameRow = m_holder.add(new UIGroup(&UIHBoxLayout::instance5, 0));
    nameRow->add(m_holder.add(new UIStaticText(translate("Name:"), 0)));
    nameRow->add(&m_name);
    add(nameRow);

    UIGroup* listRow = m_holder.add(new UIGroup(&UIHBoxLayout::instance0, 0));
    listRow->add(&m_list);
    listRow->add(m_holder.add(new UIScrollbar(m_list)));
    add(listRow);

    UIGroup* buttonRow = m_holder.add(new UIGroup(&UIHBoxLayout::instance5, 0));
    UIButton* ok = m_holder.add(new UIButton(fw_OkId, translate("OK"), 13, bm_Signal));
    UIButton* cancel = m_holder.add(new UIButton(fw_CancelId, translate("Cancel"), 27, bm_Signal));
    buttonRow->add(ok);
    buttonRow->add(cancel);
    buttonRow->add(m_holder.add(new UISpacer()));
    add(buttonRow);

    // The range 1000 to 1001 holds just the list and the name field, so Tab alternates between
    // them and passes over the buttons, whose ids are 1 and 2.
    add(m_holder.add(new UIFocusIterator(fw_ListId, fw_NameId, fi_Tab)));

    pack();

    m_list.sig_change.add(this, &UIFileListWindow::onListChange);
    ok->sig_fire.add(this, &UIFileListWindow::onOk);
    cancel->sig_fire.add(this, &UIFileListWindow::onCancel);

    if (!m_startError.empty()) {
        messageBox(m_startError, translate("Error"));
    }
}

// Members are destroyed in reverse order, m_name and m_list before m_holder, so without the
// explicit clear the rows and the scroll bar would outlive the widgets they refer to.
UIFileListWindow::~UIFileListWindow()
{
    // The rows and buttons go before the embedded widgets they hold.
    m_holder.clear();
}

void UIFileListWindow::onListChange()
{
    m_name.setText(m_list.getSelectedPath());
}

void UIFileListWindow::onOk()
{
    if (m_list.enterName(m_name.getText())) {
        stop(fw_Chosen);
    }
}

void UIFileListWindow::onCancel()
{
    stop(fw_Cancelled);
}
