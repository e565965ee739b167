// The file chooser: a "Name:" field, the directory listing with its scroll bar, "OK" and
// "Cancel".
#pragma once

#include "ormund/holder.h"
#include "ormund/sstring.h"
#include "ui/filelist.h"
#include "ui/inputline.h"
#include "ui/window.h"

class UIFileListWindow : public UIWindow {
   public:
    // Ids and stop codes of the chooser.
    enum {
        fw_Chosen = 1,     // stop code: a file was chosen
        fw_Cancelled = 0,  // stop code: cancelled
        fw_OkId = 1,
        fw_CancelId = 2,
        fw_ListId = 1000,
        fw_NameId = 1001
    };

    // Opens on the working directory under the pattern and packs itself; centre it, add it to
    // the root and run it: 1 means a file was chosen (getFileName), 0 cancelled. When the
    // working directory cannot be listed, an "Error" box says so and the list starts empty.
    UIFileListWindow(const simple_string& title, const simple_string& pattern);
    ~UIFileListWindow() override;

    // The chosen file's full name; empty unless a file was chosen.
    const simple_string& getFileName() const { return m_list.getChosenName(); }

    UIFileList& getList() { return m_list; }
    UIInputLine& getNameLine() { return m_name; }

   private:
    void onListChange();
    void onOk();
    void onCancel();

    ObjectHolder m_holder;
    simple_string m_startError;
    UIFileList m_list;
    UIInputLine m_name;
};
