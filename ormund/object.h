// Object: root of the shared ownership model, with its own reference count and identity text.
#pragma once

#include <cstdint>

#include "ormund/sstring.h"

class Object {
 public:
    Object() : m_refCount(0) {}
    // A copy is a new object: it is not shared by anybody yet.
    Object(const Object&) : m_refCount(0) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    // The dynamic type name followed by the address in brackets, "Name[0x...]".
    virtual simple_string toString() const;

 private:
    friend int* objectReferenceCount(const Object* obj);

    mutable int32_t m_refCount;
};
