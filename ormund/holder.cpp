// ObjectHolder: ownership of objects built in bulk.
#include "ormund/holder.h"

ObjectHolder::~ObjectHolder()
{
    clear();
}

void ObjectHolder::addObject(Object* obj)
{
    try {
        m_objects.push_back(obj);
    } catch (...) {
        delete obj;
        throw;
    }
}

void ObjectHolder::clear()
{
    // Last added first: objects built in order are torn down in reverse.
    while (!m_objects.empty()) {
        Object* obj = m_objects.back();
        m_objects.pop_back();
        delete obj;
    }
}
