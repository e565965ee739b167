// Signals, connections, observables and the progress monitor.
#include "ormund/sigslot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ormund/observable.h"
#include "ormund/progress.h"

namespace {

// Every handler in these tests appends one text here, so the vector shows both which handlers ran
// and in what order. It is shared by the whole file.
std::vector<std::string> calls;

// The name goes in front of each entry, which tells several objects on one signal apart: object
// "c" called with 7 logs "c:7".
struct Recorder {
    explicit Recorder(std::string name) : m_name(std::move(name)) {}
    void onValue(int v) { calls.push_back(m_name + ":" + std::to_string(v)); }
    void onPair(const std::string& s, int v) { calls.push_back(m_name + ":" + s + std::to_string(v)); }
    void onAny() { calls.push_back(m_name); }
    std::string m_name;
};

void staticValue(int v)
{
    calls.push_back("static:" + std::to_string(v));
}

void staticPair(const std::string& s, int v)
{
    calls.push_back("static:" + s + std::to_string(v));
}

void staticAny()
{
    calls.push_back("static");
}

class SignalTest : public testing::Test {
 protected:
    // Entries of an earlier test in the same process would otherwise show up in the next test's
    // expected list.
    void SetUp() override { calls.clear(); }
};

TEST_F(SignalTest, NewestHandlerRunsFirst)
{
    Recorder a("a"), b("b"), c("c");
    Signal1<int> sig;
    sig.add(&a, &Recorder::onValue);
    sig.add(&b, &Recorder::onValue);
    sig.add(&c, &Recorder::onValue);
    sig.raise(7);
    EXPECT_EQ((std::vector<std::string>{"c:7", "b:7", "a:7"}), calls);
}

TEST_F(SignalTest, EveryHandlerKind)
{
    Recorder r("r");
    Signal0 none;
    none.add(&r, &Recorder::onAny);
    none.add(staticAny);
    none.raise();
    EXPECT_EQ((std::vector<std::string>{"static", "r"}), calls);

    calls.clear();
    Signal1<int> one;
    one.add(&r, &Recorder::onValue);
    // onAny takes no parameters but still fits a signal that carries a value; the value is simply
    // not passed on. The same holds for staticAny below.
    one.add(&r, &Recorder::onAny);
    one.add(staticValue);
    one.add(staticAny);
    one.raise(3);
    // The handlers were added as r:3, r, static:3, static, so the expected list is that order
    // reversed.
    EXPECT_EQ((std::vector<std::string>{"static", "static:3", "r", "r:3"}), calls);

    calls.clear();
    Signal2<const std::string&, int> two;
    two.add(&r, &Recorder::onPair);
    two.add(&r, &Recorder::onAny);
    two.add(staticPair);
    two.add(staticAny);
    two.raise("x", 5);
    EXPECT_EQ((std::vector<std::string>{"static", "static:x5", "r", "r:x5"}), calls);
}

// A listener whose handler drops its own connection while it is being called.
struct OneShot {
    // The signal is given this object's address, so the object has to stay where it is for as long
    // as the connection exists.
    OneShot(Signal1<int>& sig, std::string name)
        : m_name(std::move(name)), m_conn(sig.add(this, &OneShot::fire))
    {
    }
    void fire(int v)
    {
        // The connection goes first, on purpose: the rest of the handler then runs with its own
        // registration already gone, using just the parameter and the object's name.
        m_conn = nullptr;
        calls.push_back(m_name + ":" + std::to_string(v));
    }
    std::string m_name;
    SignalConnection m_conn;
};

// A listener that deletes itself, connection and all, from within its handler.
struct SelfDestruct {
    explicit SelfDestruct(Signal1<int>& sig) : m_conn(sig.add(this, &SelfDestruct::fire)) {}
    void fire(int v)
    {
        // Logging must come before the delete, because no member may be touched afterwards.
        // Destroying m_conn as part of the delete is what disconnects the handler.
        calls.push_back("gone:" + std::to_string(v));
        delete this;
    }
    SignalConnection m_conn;
};

TEST_F(SignalTest, HandlerMayDeleteItselfDuringTheCall)
{
    Recorder first("first"), last("last");
    Signal1<int> sig;
    sig.add(&first, &Recorder::onValue);
    OneShot once(sig, "once");
    // No pointer is kept, since the object frees itself during raise(1). It has to come from new
    // for that to work.
    new SelfDestruct(sig);
    sig.add(&last, &Recorder::onValue);

    sig.raise(1);
    // Two of the four handlers vanish while they run, yet raise must still reach the older ones
    // behind them.
    EXPECT_EQ((std::vector<std::string>{"last:1", "gone:1", "once:1", "first:1"}), calls);
    EXPECT_EQ(nullptr, once.m_conn.get());

    calls.clear();
    sig.raise(2);
    EXPECT_EQ((std::vector<std::string>{"last:2", "first:2"}), calls);
}

TEST_F(SignalTest, DestroyingTheConnectionDisconnects)
{
    Recorder a("a"), b("b"), c("c");
    Signal1<int> sig;
    sig.add(&a, &Recorder::onValue);
    {
        // Only b's connection is kept, and it ends with this block. The results of the other add
        // calls are dropped, which leaves those handlers connected for raise(2).
        SignalConnection conn(sig.add(&b, &Recorder::onValue));
        sig.add(&c, &Recorder::onValue);
        sig.raise(1);
    }
    sig.raise(2);
    EXPECT_EQ((std::vector<std::string>{"c:1", "b:1", "a:1", "c:2", "a:2"}), calls);
}

TEST_F(SignalTest, ConnectionsOutlivingTheirSignalHoldNull)
{
    Recorder a("a");
    // Declared outside the block, so it is still alive when sig is destroyed and can be checked
    // for null afterwards.
    SignalConnection outer;
    {
        SignalConnection inner;
        Signal0 sig;
        outer = sig.add(&a, &Recorder::onAny);
        inner = sig.add(&a, &Recorder::onAny);
        sig.add(staticAny);
        EXPECT_NE(nullptr, outer.get());
        EXPECT_NE(nullptr, inner.get());
        {
            Signal0 doomed;
            inner = doomed.add(staticAny);  // disconnects the handler on sig
        }
        EXPECT_EQ(nullptr, inner.get());
        sig.raise();
    }
    EXPECT_EQ(nullptr, outer.get());
    // There is one "a", not two: the handler held by outer is left, the one held by inner was
    // dropped before the raise.
    EXPECT_EQ((std::vector<std::string>{"static", "a"}), calls);
}

TEST_F(SignalTest, ReassigningAConnection)
{
    Recorder a("a"), b("b");
    Signal1<int> sig;
    SignalConnection conn(sig.add(&a, &Recorder::onValue));
    SignalHandler* held = conn.get();
    // Assigning the handler already held must change nothing. Letting go of the old handler first
    // would leave conn with a dead pointer and lose "a:1".
    conn = held;
    EXPECT_EQ(held, conn.get());
    sig.raise(1);

    conn = sig.add(&b, &Recorder::onValue);
    sig.raise(2);
    conn = nullptr;
    sig.raise(3);
    EXPECT_EQ((std::vector<std::string>{"a:1", "b:2"}), calls);
}

TEST_F(SignalTest, ObservableRaisesOnlyOnChange)
{
    Observable<int> value;
    EXPECT_EQ(0, value.get());
    Recorder r("r");
    SignalConnection conn(value.sig_change.add(&r, &Recorder::onValue));
    // 0 is already the default value, so this set is no change and stays silent, as does the
    // second set(4).
    value.set(0);
    EXPECT_TRUE(calls.empty());
    value.set(4);
    value.set(4);
    value.set(-1);
    EXPECT_EQ((std::vector<std::string>{"r:4", "r:-1"}), calls);
    EXPECT_EQ(-1, value.get());

    Observable<unsigned int> preset(9u);
    EXPECT_EQ(9u, preset.get());
}

TEST_F(SignalTest, ProgressMonitorRaisesOncePerStep)
{
    ProgressMonitor monitor;
    // This step comes before the connection exists, so three steps give two entries.
    monitor.step();
    SignalConnection conn(monitor.sig_step.add(staticAny));
    monitor.step();
    monitor.step();
    EXPECT_EQ((std::vector<std::string>{"static", "static"}), calls);
}

TEST(SignalDeathTest, AHandlerHasOneOwner)
{
    // The statement runs in a child process, so ending the program there does not end the test
    // run. The second connection claims a handler that first already owns, which trips the check.
    EXPECT_EXIT(
        {
            Signal0 sig;
            SignalConnection first(sig.add(staticAny));
            SignalConnection second(first.get());
        },
        testing::ExitedWithCode(1), "sigslot:[0-9]+: INTERNAL ERROR: handler->backlink == 0");
}

}  // namespace
