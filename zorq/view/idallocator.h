// Small integer ids for values that the battle engine cannot hold itself: the Zorq views keep
// each fighter's and torpedo's sprite under the id stored in the object.
#pragma once

#include <cstddef>
#include <vector>

// A table of slots, each holding a value or, while free, the index of the next free slot. The
// slot freed last is reused first. Word is the slot's link type.
template <class T, class Word>
class IdAllocator {
   public:
    struct Elem {
        T value{};
        // Next free slot (+1, 0 = none) while the slot is free.
        Word next{};
        bool used = false;
    };

    IdAllocator() = default;

    // Stores the value in the free slot released last, or in a new slot; returns the slot's index.
    int add(const T& value)
    {
        int index;
        if (m_freeHead < 0) {
            index = int(m_slots.size());
            m_slots.push_back(Elem());
        } else {
            index = m_freeHead;
            const Word next = m_slots[index].next;
            m_freeHead = next == 0 ? -1 : int(next - 1);
        }
        Elem& e = m_slots[index];
        e.value = value;
        e.next = 0;
        e.used = true;
        return index;
    }

    // Frees the slot; false (nothing changes) when the index holds no value.
    bool remove(int index)
    {
        if (!isUsed(index)) {
            return false;
        }
        Elem& e = m_slots[index];
        e.value = T{};
        e.used = false;
        e.next = m_freeHead < 0 ? Word(0) : Word(m_freeHead + 1);
        m_freeHead = index;
        return true;
    }

    // Drops every slot; ids start at 0 again.
    void clear()
    {
        m_slots.clear();
        m_freeHead = -1;
    }

    // Whether the index names a slot that holds a value. Ids come from data that outlives a
    // clear (objects keep theirs), so every lookup is checked.
    bool isUsed(int index) const
    {
        return index >= 0 && std::size_t(index) < m_slots.size() && m_slots[std::size_t(index)].used;
    }

    // The value of the slot, or T{} when it holds none.
    T get(int index) const { return isUsed(index) ? m_slots[std::size_t(index)].value : T{}; }

    // Number of slots, free ones included.
    int getNumSlots() const { return int(m_slots.size()); }

   private:
    std::vector<Elem> m_slots;
    int m_freeHead = -1;
};
