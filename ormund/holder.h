// ObjectHolder: owns objects built in bulk and deletes them last added first.
#pragma once

#include <vector>

#include "ormund/object.h"

class ObjectHolder : public Object {
 public:
    ObjectHolder() = default;
    ObjectHolder(const ObjectHolder&) = delete;
    ObjectHolder& operator=(const ObjectHolder&) = delete;
    ~ObjectHolder() override;

    // Takes ownership and returns the object. If the list cannot grow, the object is deleted
    // before the failure passes on.
    template <class T>
    T* add(T* obj)
    {
        addObject(obj);
        return obj;
    }

    // Deletes the held objects from the last added to the first, then empties the list.
    void clear();

 private:
    void addObject(Object* obj);

    std::vector<Object*> m_objects;
};
