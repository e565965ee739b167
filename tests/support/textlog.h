// Captures every text drawn through the UI fonts, so that tests can ask what a window shows
// and where.
#pragma once

#include <string>
#include <vector>

#include "gfx/font.h"
#include "gfx/rect.h"
#include "ormund/ptr.h"

namespace uitest {

// One text as it reached a UI font: the text after fitting (what is really shown), its top
// left corner after alignment, its box (width and height from the font), the pen colour as a
// standard colour index (-1 when the pixel value is none of them) and as a pixel value, and the
// UI font slot it was drawn with.
struct DrawnText {
    std::string text;
    int x = 0;
    int y = 0;
    GfxRect box;
    int color = -1;
    uint32_t pixel = 0;
    int slot = 0;
};

// Records texts drawn through ui_fonts. install() wraps every slot (slots sharing a font are
// wrapped one by one, so each entry names the slot used); the wrappers draw and measure
// exactly like the fonts they wrap.
class TextLog {
   public:
    TextLog() = default;
    TextLog(const TextLog&) = delete;
    TextLog& operator=(const TextLog&) = delete;
    ~TextLog();

    void install();
    // Puts the original fonts back (also done by the destructor).
    void uninstall();
    bool isInstalled() const { return m_installed; }

    const std::vector<DrawnText>& entries() const { return m_entries; }
    void clear() { m_entries.clear(); }

    // The last entry with exactly this text, or null.
    const DrawnText* find(const std::string& text) const;
    // Whether some entry's text contains this part.
    bool contains(const std::string& part) const;
    // The entries whose box meets the rectangle, in drawing order.
    std::vector<DrawnText> findIn(const GfxRect& rect) const;
    // Every entry on its own line ("text" at (x, y) colour c slot s), for failure messages.
    std::string dump() const;

    // Called by the wrappers.
    void record(const DrawnText& text) { m_entries.push_back(text); }

   private:
    bool m_installed = false;
    std::vector<Ptr<GfxFont> > m_originals;
    std::vector<DrawnText> m_entries;
};

}  // namespace uitest
