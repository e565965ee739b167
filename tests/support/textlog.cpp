// The recording font wrapper.
#include "tests/support/textlog.h"

#include <sstream>

#include "tests/support/uichecks.h"
#include "ui/gui.h"
#include "ui/widget.h"

namespace uitest {

namespace {

// Stands in for a font in ui_fonts: logs each drawn text, then lets the inner font draw it.
// Measuring goes straight through, so layout is unchanged. It keeps a reference to the log, which
// must outlive any drawing through the wrapper.
class RecordingFont : public GfxFont {
   public:
    RecordingFont(const Ptr<GfxFont>& inner, int slot, TextLog& log)
        : m_inner(inner), m_slot(slot), m_log(log)
    {
    }

    void outText(GfxCanvas& can, const GfxContext& ctx, int x, int y, const simple_string& text) override
    {
        DrawnText entry;
        // Passing the length keeps any zero bytes inside the text.
        entry.text.assign(text.c_str(), text.length());
        entry.x = x;
        entry.y = y;
        // The box is the measured size placed at the pen position; findIn() compares against it.
        entry.box = makeRect(x, y, m_inner->getTextWidth(text), m_inner->getTextHeight(text));
        entry.pixel = uint32_t(ctx.color);
        entry.color = colorIndexOf(entry.pixel);
        entry.slot = m_slot;
        m_log.record(entry);
        // The inner font must see itself in the pen, as it would without the wrapper.
        GfxContext inner = ctx;
        inner.font = m_inner.ptr();
        m_inner->outText(can, inner, x, y, text);
    }
    int getTextWidth(const simple_string& text) override { return m_inner->getTextWidth(text); }
    int getTextHeight(const simple_string& text) override { return m_inner->getTextHeight(text); }

   private:
    Ptr<GfxFont> m_inner;
    int m_slot;
    TextLog& m_log;
};

}  // namespace

TextLog::~TextLog()
{
    // Without this, ui_fonts would keep wrappers that refer to a destroyed log.
    uninstall();
}

void TextLog::install()
{
    // A second pass would save the wrappers as originals and log every text twice.
    if (m_installed) {
        return;
    }
    // The fonts must be saved before the loop replaces them, as uninstall() restores them by
    // index.
    m_originals.assign(ui_fonts, ui_fonts + UI_NUM_FONTS);
    for (int i = 0; i < UI_NUM_FONTS; ++i) {
        // An empty slot stays empty, so code that tests for a missing font behaves as before.
        if (ui_fonts[i].ptr() != nullptr) {
            ui_fonts[i] = new RecordingFont(ui_fonts[i], i, *this);
        }
    }
    m_installed = true;
}

void TextLog::uninstall()
{
    if (!m_installed) {
        return;
    }
    for (int i = 0; i < UI_NUM_FONTS; ++i) {
        ui_fonts[i] = m_originals[size_t(i)];
    }
    m_originals.clear();
    m_installed = false;
}

const DrawnText* TextLog::find(const std::string& text) const
{
    // Searches from the newest entry, so a text drawn twice yields its latest position. The match
    // is exact, unlike contains(), and the pointer leads into the log itself, so it is good only
    // while that entry stays there.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        if (it->text == text) {
            return &*it;
        }
    }
    return nullptr;
}

bool TextLog::contains(const std::string& part) const
{
    for (const DrawnText& e : m_entries) {
        if (e.text.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::vector<DrawnText> TextLog::findIn(const GfxRect& rect) const
{
    std::vector<DrawnText> result;
    for (const DrawnText& e : m_entries) {
        // Intersecting changes the rectangle, so a copy is used and the logged box stays whole. A
        // partial overlap is enough to count, and results keep drawing order.
        GfxRect r = e.box;
        r.intersect(rect);
        if (!r.isEmpty()) {
            result.push_back(e);
        }
    }
    return result;
}

std::string TextLog::dump() const
{
    std::ostringstream out;
    for (const DrawnText& e : m_entries) {
        out << '"' << e.text << "\" at (" << e.x << ", " << e.y << ") colour " << e.color << " slot "
            << e.slot << '\n';
    }
    return out.str();
}

}  // namespace uitest
