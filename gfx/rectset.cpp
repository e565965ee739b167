// Regions: lists of rectangles used as dirty regions and clip regions.
#include "gfx/rectset.h"

namespace {

// Appends the parts of s outside cut to into.
void subtractOne(const GfxRect& cut, const GfxRect& s, GfxRectSet::List& into)
{
    // Splits s around its overlap i with cut; the top and bottom bands take the full width of s,
    // the side pieces just the rows of i, so the pieces never overlap. With s = (0, 0, 10, 10) and
    // cut = (2, 3, 4, 5) they are (0, 0, 10, 3), (0, 3, 2, 5), (6, 3, 4, 5) and (0, 8, 10, 2).
    GfxRect i(s);
    i.intersect(cut);
    if (i.isEmpty()) {
        into.push_back(s);
        return;
    }
    if (s.y < i.y) {
        into.push_back(GfxRect(s.x, s.y, s.w, i.y - s.y));
    }
    if (s.x < i.x) {
        into.push_back(GfxRect(s.x, i.y, i.x - s.x, i.h));
    }
    if (i.getRight() < s.getRight()) {
        into.push_back(GfxRect(i.getRight(), i.y, s.getRight() - i.getRight(), i.h));
    }
    if (i.getBottom() < s.getBottom()) {
        into.push_back(GfxRect(s.x, i.getBottom(), s.w, s.getBottom() - i.getBottom()));
    }
}

}  // namespace

GfxRectSet::GfxRectSet() {}

GfxRectSet::GfxRectSet(const GfxRect& r) : m_list(1, r) {}

void GfxRectSet::add(const GfxRect& r)
{
    List work(1, r);
    for (const GfxRect& m : m_list) {
        List next;
        for (const GfxRect& s : work) {
            subtractOne(m, s, next);
        }
        work.swap(next);
        // The members so far cover r completely, so later ones have nothing left to cut.
        if (work.empty()) {
            return;
        }
    }
    m_list.splice(m_list.end(), work);
}

void GfxRectSet::remove(const GfxRect& r)
{
    List out;
    for (const GfxRect& m : m_list) {
        subtractOne(r, m, out);
    }
    m_list.swap(out);
}

void GfxRectSet::clip(const GfxRect& r)
{
    for (iterator it = m_list.begin(); it != m_list.end();) {
        it->intersect(r);
        if (it->isEmpty()) {
            it = m_list.erase(it);
        } else {
            ++it;
        }
    }
}

bool GfxRectSet::contains(int x, int y) const
{
    for (const GfxRect& m : m_list) {
        // Right and bottom edges are exclusive: (0, 0, 10, 10) holds (9, 9) but not (10, 9).
        int dx = x - m.x, dy = y - m.y;
        if (dx >= 0 && dy >= 0 && dx < m.w && dy < m.h) {
            return true;
        }
    }
    return false;
}

GfxRect GfxRectSet::getBoundingRect() const
{
    GfxRect result;
    for (const GfxRect& m : m_list) {
        result.include(m);
    }
    return result;
}

void subtractRect(const GfxRect& cut, const GfxRectSet& from, GfxRectSet& into)
{
    GfxRectSet::List pieces;
    for (const GfxRect& s : from) {
        subtractOne(cut, s, pieces);
    }
    // Collected apart first so that from and into may be the same set.
    for (const GfxRect& p : pieces) {
        // Appended unchecked, unlike add, so pieces may overlap members already in into.
        into.push_back(p);
    }
}
