// The "Choose Game" window.
#include "client/vcrgamechooserwindow.h"

#include <SDL.h>

#include "arch/posix/diskdir.h"
#include "client/helppicture.h"
#include "client/optionparser.h"
#include "io/translate.h"
#include "ui/button.h"
#include "ui/event.h"
#include "ui/eventqueue.h"
#include "ui/group.h"
#include "ui/hboxlayout.h"
#include "ui/spacer.h"
#include "ui/statictext.h"
#include "ui/vboxlayout.h"

// Lays out two linked lists and three buttons, and turns keys and clicks into one of three
// outcomes: enter a directory, view a race's recordings, or cancel. The race list is built on the
// directory list and follows its change signal, so m_directories has to be declared and
// constructed before m_races. Both ways of viewing end in viewVcrs(), which leaves its choice in
// velmor_options and stops the loop with cmd_Ok; cancelling stores nothing there.
WVcrGameChooserWindow::WVcrGameChooserWindow(const Ptr<Directory>& start, bool openOnParent)
    : UIWindow(translate("Choose Game"), 0, 2, 5),
      m_directories(start, openOnParent, ID_DIRECTORIES),
      m_races(m_directories, ID_RACES)
{
    setLayout(&UIVBoxLayout::instance5);
    setState(st_Modal, false);

    // The holder keeps the widgets created here, while the two lists are members and are added by
    // address only. Putting a list into the holder as well would give it two owners.
    UIGroup* columns = m_holder.add(new UIGroup(&UIHBoxLayout::instance5, 0));
    UIGroup* left = m_holder.add(new UIGroup(&UIVBoxLayout::instance5, 0));
    UIGroup* right = m_holder.add(new UIGroup(&UIVBoxLayout::instance5, 0));
    left->add(m_holder.add(new UIStaticText(translate("Game directory:"), 0)));
    left->add(&m_directories);
    right->add(m_holder.add(new UIStaticText(translate("Race:"), 0)));
    right->add(&m_races);
    right->add(m_holder.add(new UISpacer()));
    columns->add(left);
    columns->add(right);

    UIGroup* buttons = m_holder.add(new UIGroup(&UIHBoxLayout::instance5, 0));
    UIButton* change = m_holder.add(new UIButton(0, translate("Change directory"), 0, bm_Signal));
    UIButton* view = m_holder.add(new UIButton(0, translate("View VCRs"), 0, bm_Signal));
    UIButton* cancel = m_holder.add(new UIButton(cmd_Cancel, translate("Cancel"), 27, bm_Stop));
    change->sig_fire.add(&m_directories, &WGamedirChooser::enterCurrent);
    view->sig_fire.add(this, &WVcrGameChooserWindow::viewVcrs);
    buttons->add(change);
    buttons->add(m_holder.add(new UISpacer()));
    buttons->add(view);
    buttons->add(cancel);

    // Activating a race line takes the same path as the View VCRs button, including its checks.
    m_races.sig_activate.add(this, &WVcrGameChooserWindow::viewVcrs);

    add(columns);
    add(buttons);
    pack();
}

WVcrGameChooserWindow::~WVcrGameChooserWindow()
{
    // The widgets of the holder sit in this window and hold the lists: they go first.
    m_holder.clear();
}

void WVcrGameChooserWindow::focusById(int id)
{
    // An unknown id or a disabled list leaves the focus where it is.
    UIWidget* w = findById(id);
    if (w != nullptr && !w->hasState(st_Disabled)) {
        w->requestFocus();
    }
}

bool WVcrGameChooserWindow::handleEvent(const UIEvent& event, bool secondPass)
{
    if (event.type == ev_Key) {
        switch (event.code) {
            case SDLK_TAB:
            // With two lists, forward and backward are the same step. From a button, or with no
            // focus at all, both keys go to the directory list.
            case km_Shift + SDLK_TAB: {
                UIWidget* focused = getFocusedWidget();
                focusById(focused != nullptr && focused->getId() == ID_DIRECTORIES ? ID_RACES
                                                                                   : ID_DIRECTORIES);
                return true;
            }
            case SDLK_LEFT:
                focusById(ID_DIRECTORIES);
                return true;
            case SDLK_RIGHT:
                focusById(ID_RACES);
                return true;
            // Only a focused directory list makes Enter open a directory; any other focus, even a
            // button, counts as viewing.
            case SDLK_RETURN: {
                UIWidget* focused = getFocusedWidget();
                if (focused != nullptr && focused->getId() == ID_DIRECTORIES) {
                    m_directories.enterCurrent();
                } else {
                    viewVcrs();
                }
                return true;
            }
            case SDLK_F1:
                showHelpPicture();
                return true;
            case key_Close:
                // The loop below ends as well.
                stop(cmd_Cancel);
                postKey(key_Close);
                return true;
            default:
                break;
        }
    }
    return UIWindow::handleEvent(event, secondPass);
}

void WVcrGameChooserWindow::viewVcrs()
{
    Ptr<Directory> directory = m_directories.getSelectedDirectory();
    // Without a directory or any available race the window stays open and the stored parameters
    // are untouched.
    if (directory.ptr() == nullptr || m_races.getAvailableMask() == 0) {
        return;
    }
    const simple_string directoryName = directory->getDirectoryName();
    const simple_string fileName = m_races.getFileName(m_races.getCurrent() + 1);
    // The name as it is on disk, so that the load loop opens "VCR3.DAT" for "vcr3.dat".
    velmor_options.setParameters(findPathNameNoCase(makePathName(directoryName, fileName)), directoryName);
    stop(cmd_Ok);
}
