// The tile of the simulator options (labels, values and one key per option) and the dialog that
// edits the options with it.
#pragma once

#include "client/sim/tile.h"

class GSimOptions;

// Eight lines: engine-shield bonus, fed crew bonus, random left/right, left/right balance, combat
// algorithm, honouring alliances, battles per simulation and seed control, with the keys
// "ECRLPABS" (in lower case) that change them. Works on the options it is given, which it does
// not own.
class WSimOptionTile : public WTile {
   public:
    // The key letters of the lines, in line order.
    static constexpr const char* KEYS = "ECRLPABS";
    static constexpr int NUM_LINES = 8;

    explicit WSimOptionTile(GSimOptions& options);

    // The keys of the lines in either pass; after each but 'e' the values are repainted. Other
    // events go to the tile base.
    bool handleEvent(const UIEvent& event, bool secondPass) override;
    // Fixed: the measured width plus 5 by eight lines of UI font 0.
    void getLayoutInfo(UIWidgetInfo& info) override;
    void drawLabels(GfxCanvas& can) override;
    void drawValues(GfxCanvas& can) override;
    // One button per line at the left edge, (h - 2) pixels square for the line height h of UI
    // font 0; each posts its key.
    void addKeyButtons(UIGroup& group, ObjectHolder& holder) override;

    // Takes the column positions from the current fonts and translations.
    void measure();

    // The text of the value of a line (0 to 7) for the options as they are now.
    simple_string getValueText(int line) const;

    int getLabelX() const { return m_labelX; }
    int getLabelWidth() const { return m_labelWidth; }
    int getTileWidth() const { return m_tileWidth; }

   private:
    bool handleKey(int key);

    GSimOptions* m_options;
    int m_labelX;
    int m_labelWidth;
    int m_tileWidth;
};

// The modal "Simulator Options" dialog on a copy of sim_options; OK writes the copy back, Cancel
// and Escape leave the options as they were.
void editSimulatorOptions();
