// An ordered list of (id, text) entries, as shown by a standard list box or a combo box.
#pragma once

#include <vector>

#include "ormund/object.h"
#include "ormund/sstring.h"

class UIStringList : public Object {
   public:
    struct Entry {
        int id;
        simple_string text;
    };

    UIStringList();

    void add(int id, const simple_string& text);
    void addFirst(int id, const simple_string& text);
    // Null when n is outside the list.
    const Entry* getByIndex(int n) const;
    // The first entry with the id, or null.
    const Entry* findId(int id) const;
    // Index of the first entry with the id, or -1.
    int getIndexOfId(int id) const;
    // By text in ascending byte order; entries with equal texts keep their order.
    void sortAlphabetically();
    // The larger of minimum and the widest text in the UI font plus 20.
    int getWidth(int font, int minimum) const;

    int getCount() const { return int(m_entries.size()); }

   private:
    std::vector<Entry> m_entries;
};
