// Regions: lists of rectangles used as dirty regions and clip regions.
#pragma once

#include <cstddef>
#include <list>

#include "gfx/rect.h"

// A region held as a list of rectangles in insertion order. Built through add alone, its members
// never overlap. Members may be empty rectangles; new pieces are always appended at the end.
class GfxRectSet {
   public:
    typedef std::list<GfxRect> List;
    typedef List::iterator iterator;
    typedef List::const_iterator const_iterator;

    GfxRectSet();
    explicit GfxRectSet(const GfxRect& r);

    // Adds the parts of r that no member covers yet, appended at the end.
    void add(const GfxRect& r);
    // Replaces every member by its parts outside r.
    void remove(const GfxRect& r);
    // Intersects every member with r, dropping members that become empty.
    void clip(const GfxRect& r);
    // Whether the point lies inside some member.
    bool contains(int x, int y) const;
    // Bounding box of all members; (0, 0, 0, 0) for an empty set.
    GfxRect getBoundingRect() const;

    std::size_t size() const { return m_list.size(); }
    bool empty() const { return m_list.empty(); }
    void clear() { m_list.clear(); }
    iterator begin() { return m_list.begin(); }
    iterator end() { return m_list.end(); }
    const_iterator begin() const { return m_list.begin(); }
    const_iterator end() const { return m_list.end(); }
    void push_back(const GfxRect& r) { m_list.push_back(r); }
    const List& getList() const { return m_list; }

   private:
    List m_list;
};

// Appends to into, for each member of from, its parts outside cut: a member that meets cut
// gives up to four pieces (top band, left piece, right piece, bottom band, in that order); one
// that does not is appended whole. from and into may be the same set.
void subtractRect(const GfxRect& cut, const GfxRectSet& from, GfxRectSet& into);
