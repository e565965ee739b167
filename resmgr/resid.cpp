// Resource ids: text form, parent and comparison.
#include "resmgr/resid.h"

#include <cstring>

#include "ormund/format.h"

// Formats, shortens and compares ids by the spelling of the name, not its pointer, with 0 standing
// for an absent number throughout.
simple_string ResId::toString() const
{
    simple_string result(name);
    if (a != 0) {
        result += formatText("%d", a);
    }
    if (b != 0) {
        result += formatText("_%d", b);
    }
    return result;
}

ResId ResId::toParent() const
{
    // ship15_2 becomes ship15, then ship. An id without numbers returns itself, so a loop over
    // parents has to stop at a number count of 0.
    if (b != 0) {
        return ResId(name, a, 0);
    }
    return ResId(name, 0, 0);
}

bool ResId::matches(const char* aname, int count) const
{
    return std::strcmp(name, aname) == 0 && getNumberCount() == count;
}

bool operator<(const ResId& x, const ResId& y)
{
    const int c = std::strcmp(x.name, y.name);
    if (c != 0) {
        return c < 0;
    }
    if (x.a != y.a) {
        return x.a < y.a;
    }
    return x.b < y.b;
}

bool operator==(const ResId& x, const ResId& y)
{
    return std::strcmp(x.name, y.name) == 0 && x.a == y.a && x.b == y.b;
}
