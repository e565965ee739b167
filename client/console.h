// The main screen's message log: the newest console lines, bottom up.
#pragma once

#include "ormund/sigslot.h"
#include "ui/fixedwidget.h"

class Console;

// Shows as many of the newest console lines as fit, the newest at the bottom in the brightest
// grey, older ones darker. Every new console line asks for a redraw; the connection goes with
// the widget.
class VelmorConsole : public UIFixedWidget {
   public:
    VelmorConsole();
    ~VelmorConsole() override;

    void draw(GfxCanvas& can, SDL_Surface* updateSurface) override;

   private:
    void onMessage(const Console& console, int);

    SignalConnection m_connection;
};
