// The list of (id, text) entries.
#include "ui/stringlist.h"

#include <algorithm>
#include <cstring>

#include "gfx/font.h"
#include "ui/gui.h"

// Keeps entries in a vector in display order and finds them by walking it from the front, so ids
// may repeat and the first one wins. The lookups hand out pointers into that vector: adding an
// entry can invalidate them, and sorting can put another entry behind them.
UIStringList::UIStringList() {}

void UIStringList::add(int id, const simple_string& text)
{
    m_entries.push_back(Entry{id, text});
}

void UIStringList::addFirst(int id, const simple_string& text)
{
    // Moves every existing entry up by one, so indexes obtained earlier are off by one afterwards.
    m_entries.insert(m_entries.begin(), Entry{id, text});
}

const UIStringList::Entry* UIStringList::getByIndex(int n) const
{
    return (n >= 0 && n < getCount()) ? &m_entries[n] : nullptr;
}

const UIStringList::Entry* UIStringList::findId(int id) const
{
    int index = getIndexOfId(id);
    return index >= 0 ? &m_entries[index] : nullptr;
}

int UIStringList::getIndexOfId(int id) const
{
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].id == id) {
            return int(i);
        }
    }
    return -1;
}

void UIStringList::sortAlphabetically()
{
    std::stable_sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
        // Only the common length is compared first; on a tie the shorter text wins, so "ab" comes
        // before "abc".
        const uint32_t n = std::min(a.text.length(), b.text.length());
        int c = std::memcmp(a.text.c_str(), b.text.c_str(), n);
        return c != 0 ? c < 0 : a.text.length() < b.text.length();
    });
}

int UIStringList::getWidth(int font, int minimum) const
{
    GfxFont* f = (font >= 0 && font < UI_NUM_FONTS) ? ui_fonts[font].ptr() : nullptr;
    int widest = 0;
    if (f != nullptr) {
        for (const Entry& e : m_entries) {
            widest = std::max(widest, f->getTextWidth(e.text));
        }
    }
    // The 20 is added before the comparison: a widest text of 90 with minimum 100 gives 110.
    return std::max(minimum, widest + 20);
}
