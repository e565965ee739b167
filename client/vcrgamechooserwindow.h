// The "Choose Game" window: the game directory list beside the race list, and the buttons that
// change the directory, view the chosen race's recordings or cancel.
#pragma once

#include "client/gamedirchooser.h"
#include "client/vcrgamechooser.h"
#include "io/directory.h"
#include "ormund/holder.h"
#include "ormund/ptr.h"
#include "ui/window.h"

// Not modal: keys it leaves unused reach the main screen's function keys.
class WVcrGameChooserWindow : public UIWindow {
   public:
    // Ids of the two lists.
    static constexpr int ID_DIRECTORIES = 10;
    static constexpr int ID_RACES = 11;

    // Packed, not yet placed or shown. The directory list starts as WGamedirChooser does.
    WVcrGameChooserWindow(const Ptr<Directory>& start, bool openOnParent);
    ~WVcrGameChooserWindow() override;

    // Tab, Shift+Tab, Left and Right move between the lists, Enter opens the directory or views
    // the recordings, F1 shows the help picture, and a close request ends this window's loop
    // and the one below.
    bool handleEvent(const UIEvent& event, bool secondPass) override;

    // With a game directory and a race that has a recording: stores the recording file and the
    // directory as the option parser's parameters and ends the loop with cmd_Ok.
    void viewVcrs();

    WGamedirChooser& getDirectoryChooser() { return m_directories; }
    WVcrGameChooser& getRaceChooser() { return m_races; }

   private:
    // Focuses the window's widget of that id unless it is disabled.
    void focusById(int id);

    WGamedirChooser m_directories;
    WVcrGameChooser m_races;
    ObjectHolder m_holder;
};
