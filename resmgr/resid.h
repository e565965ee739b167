// Resource ids: a name with up to two numbers, by which every picture, sound, animation and font
// is looked up.
#pragma once

#include "ormund/sstring.h"

// A resource name and its numbers (0 = absent). The manager keeps the name pointer, so names are
// string constants that live as long as the program.
struct ResId {
    const char* name;
    int a;
    int b;

    ResId(const char* aname, int aa = 0, int ab = 0) : name(aname), a(aa), b(ab) {}

    // 2 when b is set, else 1 when a is set, else 0.
    int getNumberCount() const { return b != 0 ? 2 : a != 0 ? 1 : 0; }

    // The name, then a when set, then "_" and b when set: ship15, vcr.ftr3_2, ship_5.
    simple_string toString() const;

    // The id with one number fewer: b dropped when set, else a.
    ResId toParent() const;

    // True when the names are equal and the id has exactly count numbers.
    bool matches(const char* aname, int count) const;
};

// Cache order: name (byte comparison), then a, then b.
bool operator<(const ResId& x, const ResId& y);
bool operator==(const ResId& x, const ResId& y);
