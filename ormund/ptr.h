// Reference-counted Ptr and ArrayPtr, and the registry that counts non-Object pointees.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "ormund/object.h"

// One counter of the registry.
struct ReferenceCount {
    int32_t m_count = 0;
};

// True while the registry exists.
extern bool ormund_ptr_initialized;

// The counter for address p: for null the one shared counter that belongs to no object,
// otherwise the registry's counter for that address, created with value 0 on first use.
ReferenceCount* getReferenceCount(const void* p);

// Removes the registry's entry for address p when `count` is that entry's counter; called when
// the count reached 0, so the registry holds only addresses that are still shared. Anything else
// (null, an address without entry, a counter that is not the entry's) is left alone.
void releaseReferenceCount(const void* p, const int* count);

// The number of addresses the registry holds.
std::size_t getReferenceCountRegistrySize();

// The object's own counter; the shared null counter for null.
int* objectReferenceCount(const Object* obj);

template <class T>
class Ptr {
 public:
    Ptr() : m_ptr(nullptr), m_count(&getReferenceCount(nullptr)->m_count) { ++*m_count; }
    Ptr(T* p) : m_ptr(p), m_count(counterFor(p)) { ++*m_count; }
    Ptr(const Ptr& other) : m_ptr(other.m_ptr), m_count(other.m_count) { ++*m_count; }
    // A Ptr to a base class shares the derived object's count.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ptr(const Ptr<U>& other) : m_ptr(other.m_ptr), m_count(other.m_count)
    {
        ++*m_count;
    }
    ~Ptr() { release(m_ptr, m_count); }

    // The source's count goes up before the old target is released, so self-assignment is safe.
    Ptr& operator=(const Ptr& other) { return assign(other.m_ptr, other.m_count); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ptr& operator=(const Ptr<U>& other)
    {
        return assign(other.m_ptr, other.m_count);
    }

    T* ptr() const { return m_ptr; }
    T& operator*() const { return *m_ptr; }
    T* operator->() const { return m_ptr; }

 private:
    template <class U>
    friend class Ptr;

    static int* counterFor(T* p)
    {
        // T must be complete here: an Object descendant seen as incomplete would be counted
        // twice, once by itself and once by the registry.
        if constexpr (std::is_base_of_v<Object, std::remove_cv_t<T>>) {
            return objectReferenceCount(p);
        } else {
            return &getReferenceCount(p)->m_count;
        }
    }
    Ptr& assign(T* p, int* count)
    {
        ++*count;
        T* oldPtr = m_ptr;
        int* oldCount = m_count;
        m_ptr = p;
        m_count = count;
        release(oldPtr, oldCount);
        return *this;
    }
    static void release(T* p, int* count)
    {
        if (--*count == 0 && p != nullptr) {
            if constexpr (!std::is_base_of_v<Object, std::remove_cv_t<T>>) {
                releaseReferenceCount(p, count);
            }
            delete p;
        }
    }

    T* m_ptr;
    int* m_count;
};

template <class T>
class ArrayPtr {
 public:
    ArrayPtr(T* p = nullptr) : m_ptr(p), m_count(&getReferenceCount(p)->m_count) { ++*m_count; }
    ArrayPtr(const ArrayPtr& other) : m_ptr(other.m_ptr), m_count(other.m_count) { ++*m_count; }
    ~ArrayPtr() { release(m_ptr, m_count); }

    ArrayPtr& operator=(const ArrayPtr& other)
    {
        ++*other.m_count;
        T* oldPtr = m_ptr;
        int* oldCount = m_count;
        m_ptr = other.m_ptr;
        m_count = other.m_count;
        release(oldPtr, oldCount);
        return *this;
    }

    T* ptr() const { return m_ptr; }
    T& operator*() const { return *m_ptr; }
    T& operator[](std::size_t i) const { return m_ptr[i]; }

 private:
    static void release(T* p, int* count)
    {
        if (--*count == 0 && p != nullptr) {
            releaseReferenceCount(p, count);
            delete[] p;
        }
    }

    T* m_ptr;
    int* m_count;
};
