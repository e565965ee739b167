// Observable: a value whose signal is raised with the new value whenever it changes.
#pragma once

#include "ormund/sigslot.h"

template <class T>
class Observable {
 public:
    Observable() : m_value() {}
    explicit Observable(const T& value) : m_value(value) {}

    void set(const T& value)
    {
        if (!(value == m_value)) {
            m_value = value;
            sig_change.raise(m_value);
        }
    }
    const T& get() const { return m_value; }

    Signal1<T> sig_change;

 private:
    T m_value;
};
