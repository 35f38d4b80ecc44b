#include <gtest/gtest.h>

#include "engine/core/Event.h"

using engine::Event;
using engine::Subscription;

TEST(Event, RunsInOrderAndSurvivesChangesDuringRaise) {
    Event<int> e;
    std::vector<std::string> seen;
    Subscription second;
    e.Listen([&](int v) {
        seen.push_back("a" + std::to_string(v));
        second.Unsubscribe();                                           // removed: must not run now
        e.Listen([&](int w) { seen.push_back("c" + std::to_string(w)); });  // added: runs next time
    });
    second = e.Subscribe([&](int v) { seen.push_back("b" + std::to_string(v)); });
    e.Raise(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"a1"}));
    seen.clear();
    e.Raise(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"a2", "c2"}));
}

TEST(Event, HandleOutlivingEventIsHarmless) {
    Subscription s;
    {
        Event<> e;
        s = e.Subscribe([] {});
        EXPECT_TRUE(s.Valid());
    }
    EXPECT_FALSE(s.Valid());
    s.Unsubscribe();
}

// A handler that counts its own copies: a raise calls it in place.
struct CopyCounter {
    int* copies;
    int* calls;
    char bulk[64] = {};  // too big for std::function's inline storage
    CopyCounter(int* c, int* n) : copies(c), calls(n) {}
    CopyCounter(const CopyCounter& o) : copies(o.copies), calls(o.calls) { ++*copies; }
    void operator()() const { ++*calls; }
};

TEST(Event, RaiseCallsHandlersWithoutCopyingThem) {
    Event<> e;
    int copies = 0, calls = 0;
    e.Listen(CopyCounter(&copies, &calls));
    const int afterSubscribe = copies;
    for (int i = 0; i < 3; ++i) e.Raise();
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(copies, afterSubscribe);
}

// Handlers added while raising wait aside; many of them (the list would grow under the
// running handler) must neither disturb the running one nor run before the next raise,
// except in a raise nested inside the one that added them, which sees them as the old list did.
TEST(Event, ManyHandlersAddedDuringARaiseRunFromTheNextOne) {
    Event<int> e;
    std::vector<int> seen;
    bool added = false;
    e.Listen([&](int v) {
        seen.push_back(v);
        if (added) return;
        added = true;
        for (int k = 0; k < 50; ++k) e.Listen([&seen, k](int w) { seen.push_back(1000 * w + k); });
        e.Raise(2);  // nested: the new handlers run here
    });
    e.Raise(1);
    ASSERT_EQ(seen.size(), 52u);
    EXPECT_EQ(seen[0], 1);
    EXPECT_EQ(seen[1], 2);
    EXPECT_EQ(seen[2], 2000);
    EXPECT_EQ(seen[51], 2049);
    EXPECT_EQ(e.Count(), 51u);
    seen.clear();
    e.Raise(3);
    ASSERT_EQ(seen.size(), 51u);
    EXPECT_EQ(seen[0], 3);
    EXPECT_EQ(seen[50], 3049);
}

TEST(Event, HandlersRemovedOrClearedDuringARaiseStop) {
    Event<> e;
    int later = 0;
    Subscription fresh;
    e.Listen([&] {
        fresh = e.Subscribe([&] { ++later; });
        fresh.Unsubscribe();  // added and removed in the same raise: never runs
        e.Clear();
    });
    e.Listen([&] { ++later; });  // cleared by the first before its turn
    e.Raise();
    e.Raise();
    EXPECT_EQ(later, 0);
    EXPECT_EQ(e.Count(), 0u);
}
