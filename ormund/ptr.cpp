// The process-wide registry of reference counts for objects that are not Object descendants.
#include "ormund/ptr.h"

#include <map>

#include "ormund/assert.h"

bool ormund_ptr_initialized = false;

namespace {

// Shared by every null Ptr; it belongs to no object, so reaching 0 deletes nothing.
ReferenceCount null_count;

struct Registry {
    Registry() { ormund_ptr_initialized = true; }
    std::map<const void*, ReferenceCount> counts;
};

Registry& registry()
{
    // Built on first use, so a Ptr made while the program's statics start up finds it ready.
    // It is never destroyed: a Ptr released by a static destructor at exit still has a live
    // counter to decrement.
    static Registry* instance = new Registry;
    return *instance;
}

}  // namespace

ReferenceCount* getReferenceCount(const void* p)
{
    if (p == nullptr) {
        return &null_count;
    }
    Registry& reg = registry();
    ORMUND_ASSERT(ormund_ptr_initialized, "smartptr");
    return &reg.counts[p];
}

void releaseReferenceCount(const void* p, const int* count)
{
    if (p == nullptr) {
        return;
    }
    // A Ptr to a base class at another offset, or to a non-Object base of an Object, holds a
    // counter that is not the entry of its own address; that entry belongs to somebody else.
    auto& counts = registry().counts;
    auto it = counts.find(p);
    if (it != counts.end() && &it->second.m_count == count) {
        counts.erase(it);
    }
}

std::size_t getReferenceCountRegistrySize()
{
    return registry().counts.size();
}

int* objectReferenceCount(const Object* obj)
{
    if (obj == nullptr) {
        return &null_count.m_count;
    }
    return &obj->m_refCount;
}
