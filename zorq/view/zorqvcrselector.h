// The Zorq battle list's body: a text summary of one battle of a Zorq recording at a time, and
// the "Combat Details" window with its fleets, ships and a card of the selected ship.
#pragma once

#include "ormund/sigslot.h"
#include "ormund/sstring.h"
#include "ui/widget.h"

class GZorqVcrDatabase;

class ZorqVcrSelector : public UIWidget {
   public:
    // Shows the first battle. The database outlives the widget.
    explicit ZorqVcrSelector(GZorqVcrDatabase& database);
    ~ZorqVcrSelector() override;

    // Shows battle n: beyond the last battle the last one, below 0 the first; raises
    // sig_change when the shown battle changed.
    void setCurrent(int n);
    void next();
    void previous();
    // The modal "Combat Details" window of the shown battle; nothing on an empty database.
    void showDetails();

    // Number, size, place and duration of the battle, then one line per unit as far as the
    // widget's height leaves room.
    void draw(GfxCanvas& can, SDL_Surface* updateSurface) override;
    // 30 character widths by 10 lines of UI font 1.
    void getLayoutInfo(UIWidgetInfo& info) override;

    // The summary text for a widget of `height` pixels.
    simple_string getSummaryText(int height) const;

    int getCurrent() const { return m_current; }
    GZorqVcrDatabase& getDatabase() const { return m_database; }

    // Raised when the shown battle changes.
    Signal0 sig_change;

   private:
    GZorqVcrDatabase& m_database;
    int m_current;
};
