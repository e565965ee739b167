// Shared pointers, the reference-count registry and the object holder.
#include "ormund/ptr.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "ormund/holder.h"

namespace {

// Not an Object: counted through the registry.
struct Plain {
    // The counter lives in the test, because the object is already gone when the deletions are
    // checked.
    explicit Plain(int* deletions) : m_deletions(deletions) {}
    // Being virtual, it lets a Ptr to the base delete a derived object correctly.
    virtual ~Plain() { ++*m_deletions; }
    int* m_deletions;
};

// Inherits the constructor and adds nothing; it exists to be converted to its base.
struct PlainDerived : Plain {
    using Plain::Plain;
};

// An Object: counted by itself.
struct Counted : Object {
    explicit Counted(int* deletions) : m_deletions(deletions) {}
    ~Counted() override { ++*m_deletions; }
    int* m_deletions;
};

struct CountedDerived : Counted {
    using Counted::Counted;
};

// Looking up an unknown address creates a registry entry with count 0. Calls to this helper can
// therefore change the registry's size, which matters to tests that compare it.
int countOf(const void* p)
{
    return getReferenceCount(p)->m_count;
}

TEST(Ptr, NullPointersDeleteNothing)
{
    // Null pointers are counted under the null address, where pointers outside this test may be
    // counted too, so only the difference is checked.
    int before = countOf(nullptr);
    {
        Ptr<Plain> a;
        Ptr<Plain> b = a;
        Ptr<Counted> c(nullptr);
        Ptr<Counted> d = c;
        a = b;
        c = d;
        ArrayPtr<int> e;
        ArrayPtr<int> f = e;
        EXPECT_EQ(nullptr, a.ptr());
        EXPECT_EQ(nullptr, d.ptr());
        // a to f make six, including the Counted ones: without an object there is no count inside
        // it to use.
        EXPECT_EQ(before + 6, countOf(nullptr));
    }
    EXPECT_EQ(before, countOf(nullptr));
}

TEST(Ptr, TwoPtrsFromOneRawPointerShareTheRegistryCount)
{
    int deletions = 0;
    Plain* raw = new Plain(&deletions);
    {
        Ptr<Plain> first(raw);
        {
            // The second Ptr finds the existing counter by the address. With a counter of its own,
            // each Ptr would delete the object.
            Ptr<Plain> second(raw);
            EXPECT_EQ(2, countOf(raw));
        }
        EXPECT_EQ(0, deletions);
        EXPECT_EQ(1, countOf(raw));
    }
    EXPECT_EQ(1, deletions);
}

TEST(Ptr, TwoPtrsFromOneRawPointerShareTheObjectCount)
{
    int deletions = 0;
    Counted* raw = new Counted(&deletions);
    {
        Ptr<Counted> first(raw);
        {
            Ptr<Counted> second(raw);
            // The count is part of the object, so a Ptr to the base type, made from the raw
            // pointer, joins the same three owners.
            Ptr<Object> asBase(raw);
        }
        EXPECT_EQ(0, deletions);
    }
    EXPECT_EQ(1, deletions);
}

TEST(Ptr, ObjectDescendantsDoNotUseTheRegistry)
{
    int deletions = 0;
    Counted* raw = new Counted(&deletions);
    Ptr<Counted> p(raw);
    // p owns the object, yet the registry shows 0 for its address.
    EXPECT_EQ(0, countOf(raw));
}

TEST(Ptr, ConvertedPtrSharesTheCount)
{
    int plainDeletions = 0, countedDeletions = 0;
    {
        // These two are declared outside the inner block so that they outlive the derived pointers
        // and become the last owners.
        Ptr<Plain> base;
        Ptr<Counted> counted;
        {
            Ptr<PlainDerived> derived(new PlainDerived(&plainDeletions));
            base = derived;
            Ptr<CountedDerived> derivedCounted(new CountedDerived(&countedDeletions));
            counted = derivedCounted;
            EXPECT_EQ(2, countOf(derived.ptr()));
        }
        EXPECT_EQ(0, plainDeletions);
        EXPECT_EQ(0, countedDeletions);
    }
    EXPECT_EQ(1, plainDeletions);
    EXPECT_EQ(1, countedDeletions);
}

TEST(Ptr, AssignmentReleasesTheOldTargetAndSurvivesSelfAssignment)
{
    int deletionsA = 0, deletionsB = 0;
    Ptr<Plain> p(new Plain(&deletionsA));
    // The count is 1 here. Releasing the old target before taking the new one would bring it to 0
    // and delete the object still needed.
    p = p;
    Ptr<Plain>& alias = p;
    p = alias;
    EXPECT_EQ(0, deletionsA);
    EXPECT_EQ(1, countOf(p.ptr()));

    // The temporary gives up its share at the end of the statement, which leaves p as the only
    // owner of the second object.
    p = Ptr<Plain>(new Plain(&deletionsB));
    EXPECT_EQ(1, deletionsA);
    EXPECT_EQ(0, deletionsB);
    p = Ptr<Plain>();
    EXPECT_EQ(1, deletionsB);
}

// The source of an assignment may live inside the object that the assignment releases.
struct Node : Object {
    // The log records the order of destruction, not just the number of deletions.
    explicit Node(std::vector<int>* log, int id) : m_log(log), m_id(id) {}
    ~Node() override { m_log->push_back(m_id); }
    std::vector<int>* m_log;
    int m_id;
    Ptr<Node> m_next;
};

TEST(Ptr, AssignmentFromAPtrInsideTheReleasedObject)
{
    std::vector<int> log;
    Ptr<Node> head(new Node(&log, 1));
    head->m_next = new Node(&log, 2);
    head->m_next->m_next = new Node(&log, 3);

    // Releasing node 1 destroys its m_next, the very Ptr being assigned from. Node 2 survives only
    // if its count is raised before node 1 is released.
    head = head->m_next;
    EXPECT_EQ(std::vector<int>{1}, log);
    EXPECT_EQ(2, head->m_id);
    head = head->m_next;
    EXPECT_EQ((std::vector<int>{1, 2}), log);
    // head holds node 3 by now, the last one left.
    head = Ptr<Node>();
    EXPECT_EQ((std::vector<int>{1, 2, 3}), log);
}

// Always lives at the same address, so a new object there meets the old registry entry.
struct Recycled {
    // There is room for one object at a time, so the previous one must be deleted before the next
    // is created. Deleting only counts, since the storage is static.
    static void* operator new(std::size_t) { return storage; }
    static void operator delete(void*) { ++deletions; }
    alignas(std::max_align_t) static unsigned char storage[64];
    static int deletions;
    int m_value = 0;
};
alignas(std::max_align_t) unsigned char Recycled::storage[64];
int Recycled::deletions = 0;

TEST(Ptr, RegistryCounterIsReusedAtTheSameAddress)
{
    // The counter is static and would keep its value if the test ran again in the same process.
    Recycled::deletions = 0;
    {
        Ptr<Recycled> p(new Recycled);
        Ptr<Recycled> q = p;
    }
    EXPECT_EQ(1, Recycled::deletions);
    EXPECT_EQ(0, countOf(Recycled::storage));

    Recycled* again = new Recycled;
    ASSERT_EQ(static_cast<void*>(Recycled::storage), static_cast<void*>(again));
    {
        Ptr<Recycled> p(again);
        // The new object starts with a fresh count, whatever its predecessor at this address had.
        EXPECT_EQ(1, countOf(again));
    }
    EXPECT_EQ(2, Recycled::deletions);
    EXPECT_EQ(0, countOf(Recycled::storage));
}

// Every object gets an address of its own: the pool is never reused.
struct Pooled {
    // The two loops below use 100 + 4900 slots, which is the whole pool. operator new does not
    // check the bound, so a test that creates more objects needs a larger pool.
    static constexpr int POOL_SIZE = 5000;
    static void* operator new(std::size_t) { return &pool[next++]; }
    static void operator delete(void*) { ++deletions; }
    struct alignas(std::max_align_t) Slot {
        unsigned char bytes[16];
    };
    static Slot pool[POOL_SIZE];
    static int next;
    static int deletions;
    int m_value = 0;
};
Pooled::Slot Pooled::pool[POOL_SIZE];
int Pooled::next = 0;
int Pooled::deletions = 0;

TEST(Ptr, RegistryForgetsAddressesNoLongerShared)
{
    const std::size_t before = getReferenceCountRegistrySize();

    // Held all at once: one entry per address.
    {
        std::vector<Ptr<Pooled>> held;
        for (int i = 0; i < 100; ++i) {
            held.push_back(Ptr<Pooled>(new Pooled));
            // Each round stores two pointers to one object: 200 pointers, but 100 addresses and so
            // 100 entries.
            held.push_back(held.back());
        }
        EXPECT_EQ(before + 100, getReferenceCountRegistrySize());
        // The first 50 pointers are 25 complete pairs, so 25 objects and their entries remain.
        held.resize(50);
        EXPECT_EQ(before + 25, getReferenceCountRegistrySize());
    }
    EXPECT_EQ(before, getReferenceCountRegistrySize());

    // One address after the other, shared twice and through assignment.
    for (int i = 100; i < Pooled::POOL_SIZE; ++i) {
        Pooled* raw = new Pooled;
        Ptr<Pooled> a(raw);
        Ptr<Pooled> b(raw);
        Ptr<Pooled> c;
        // c joins as a third owner, and a then leaves early. b and c release the object at the end
        // of the round, and the entry has to go with the last of them.
        c = a;
        a = Ptr<Pooled>();
    }
    EXPECT_EQ(Pooled::POOL_SIZE, Pooled::deletions);
    EXPECT_EQ(before, getReferenceCountRegistrySize());

    // Arrays are counted through the registry too.
    for (int i = 0; i < 1000; ++i) {
        ArrayPtr<int> a(new int[3]);
        ArrayPtr<int> b = a;
    }
    EXPECT_EQ(before, getReferenceCountRegistrySize());
}

TEST(Ptr, ReleasingThroughAnotherCounterLeavesTheEntryAlone)
{
    // A non-Object base of an Object is counted by the Object; the registry entry that somebody
    // made for the same address is not that counter and stays.
    struct Mixin {
        virtual ~Mixin() = default;
        int m_value = 0;
    };
    // Mixin knows nothing of Object, so a Ptr<Mixin> made from a raw pointer would count through
    // the registry.
    struct Both : Object, Mixin {};
    const std::size_t before = getReferenceCountRegistrySize();
    Both* raw = new Both;
    Mixin* asMixin = raw;
    ReferenceCount* entry = getReferenceCount(asMixin);
    EXPECT_EQ(before + 1, getReferenceCountRegistrySize());
    {
        Ptr<Mixin> last;
        {
            Ptr<Both> p(raw);
            // The conversion hands over p's counter, the one inside the Object, and does not look
            // up the Mixin address.
            last = p;
        }
        // The last release, through the Mixin, deletes the object by the Object's count.
    }
    // The object is gone, but the counter released was not the entry's, so the entry must remain.
    EXPECT_EQ(before + 1, getReferenceCountRegistrySize());
    EXPECT_EQ(0, entry->m_count);
    // Given the entry's own counter, which is 0, the release removes it. The address serves only
    // as a key here, as the object no longer exists, and entry must not be used afterwards.
    releaseReferenceCount(asMixin, &entry->m_count);
    EXPECT_EQ(before, getReferenceCountRegistrySize());
}

struct ArrayElement {
    // Counting destructor calls shows whether the whole array was destroyed: delete[] runs three
    // of them.
    ~ArrayElement() { ++destroyed; }
    static int destroyed;
};
int ArrayElement::destroyed = 0;

TEST(ArrayPtr, LastReleaseDeletesTheWholeArray)
{
    ArrayElement::destroyed = 0;
    ArrayElement* raw = new ArrayElement[3];
    {
        ArrayPtr<ArrayElement> a(raw);
        ArrayPtr<ArrayElement> b(raw);
        ArrayPtr<ArrayElement> c;
        c = a;
        // Self-assignment leaves the count at 3, one for each of a, b and c.
        c = c;
        EXPECT_EQ(3, countOf(raw));
    }
    EXPECT_EQ(3, ArrayElement::destroyed);

    ArrayPtr<int> ints(new int[4]{1, 2, 3, 4});
    ints[2] = 7;
    EXPECT_EQ(7, ints.ptr()[2]);
}

TEST(Object, ToStringIsTypeNameAndAddress)
{
    int deletions = 0;
    Counted c(&deletions);
    char address[40];
    // The look of %p depends on the platform, so the expected text is made with the same
    // conversion.
    std::snprintf(address, sizeof(address), "[%p]", static_cast<void*>(&c));
    EXPECT_EQ(std::string("(anonymous namespace)::Counted") + address, c.toString().c_str());

    Object o;
    std::snprintf(address, sizeof(address), "[%p]", static_cast<void*>(&o));
    EXPECT_EQ(std::string("Object") + address, o.toString().c_str());
}

TEST(Object, NeverSharedObjectMayBeDeletedDirectly)
{
    int deletions = 0;
    Counted* c = new Counted(&deletions);
    // The copy starts with a count of its own. It also shares the deletions counter, but it is
    // destroyed only after the check below.
    Counted copy(*c);  // a copy is not shared with the original's owners
    delete c;
    EXPECT_EQ(1, deletions);
}

struct Logged : Object {
    Logged(std::vector<int>* log, int id) : m_log(log), m_id(id) {}
    ~Logged() override { m_log->push_back(m_id); }
    std::vector<int>* m_log;
    int m_id;
};

TEST(ObjectHolder, DeletesLastAddedFirst)
{
    std::vector<int> log;
    {
        ObjectHolder holder;
        // add() returns the pointer with its own type, so the members of Logged can be reached
        // without a cast.
        Logged* first = holder.add(new Logged(&log, 1));
        holder.add(new Logged(&log, 2));
        holder.add(new Logged(&log, 3));
        EXPECT_EQ(1, first->m_id);
        EXPECT_TRUE(log.empty());
    }
    // The reverse order means that an object can still use those added before it while it is being
    // destroyed.
    EXPECT_EQ((std::vector<int>{3, 2, 1}), log);
}

TEST(ObjectHolder, ClearEmptiesAndHolderStaysUsable)
{
    std::vector<int> log;
    ObjectHolder holder;
    holder.add(new Logged(&log, 1));
    holder.add(new Logged(&log, 2));
    holder.clear();
    EXPECT_EQ((std::vector<int>{2, 1}), log);
    holder.add(new Logged(&log, 3));
    holder.clear();
    // Clearing an empty holder does nothing; a pointer kept from the first call would put a second
    // 3 into the log.
    holder.clear();
    EXPECT_EQ((std::vector<int>{2, 1, 3}), log);
}

}  // namespace
