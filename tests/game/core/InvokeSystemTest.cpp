/*
 * Delayed calls wait in a static list that the tests advance by hand with Tick, so time passes
 * only by the amounts given here. Each fired target writes its name to the fixture's log, which
 * shows what ran and in which order, while Pending() shows what still waits. Calls are matched by
 * target object and method, and that matching decides what a checked start refuses and what a
 * cancel removes.
 */
#include <gtest/gtest.h>

#include <array>

#include "game/core/InvokeSystem.h"

using namespace game;

namespace {
struct Target : IInvoke {
    Target(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    std::vector<std::string>* log;
    std::string name;
    void Fire() { log->push_back(name); }
    void Other() { log->push_back(name + "-other"); }
};

class InvokeSystemTest : public ::testing::Test {
protected:
    // The list outlives any one fixture, and its calls point at a, b and log. Clearing on both
    // sides keeps a leftover call from firing into another test or into destroyed targets.
    void SetUp() override { InvokeSystem::Clear(); }
    void TearDown() override { InvokeSystem::Clear(); }
    std::vector<std::string> log;
    // Both take the address of log, so log is declared before them.
    Target a{&log, "a"}, b{&log, "b"};
};
}  // namespace

TEST_F(InvokeSystemTest, AtMostOneCallFiresEachFrame) {
    InvokeSystem::StartInvoke(InvokeCallback::Of(&a, &Target::Fire), 1.0f);
    InvokeSystem::StartInvoke(InvokeCallback::Of(&b, &Target::Fire), 1.0f);
    InvokeSystem::Tick(0.5f);
    EXPECT_TRUE(log.empty());
    InvokeSystem::Tick(0.5f);  // both due: only the first fires, b is not even counted down
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    // The first tick took b from 1.0 to 0.5. The second stopped at a, so b still has 0.5 left and
    // needs the third tick to fire.
    EXPECT_FLOAT_EQ(InvokeSystem::Pending()[0].Time, 0.5f);
    InvokeSystem::Tick(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(InvokeSystem::Pending().empty());
}

TEST_F(InvokeSystemTest, ZeroDelayFiresOnNextTickAndNewCallsWaitAFrame) {
    InvokeSystem::StartInvoke(InvokeCallback::Bind(&a, "chain", [&] {
        log.push_back("first");
        // Added during a tick with no delay, this call still waits for the next Tick, which is why
        // the log holds only "first" after one.
        InvokeSystem::StartInvoke(InvokeCallback::Of(&b, &Target::Fire), 0.0f);
    }), 0.0f);
    InvokeSystem::Tick(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    InvokeSystem::Tick(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "b"}));
}

TEST_F(InvokeSystemTest, CheckExistingMatchesAnyMethodOfTheSameObject) {
    InvokeSystem::StartInvoke(InvokeCallback::Of(&a, &Target::Fire), 5.0f);
    // The check is on and a already has Fire waiting, so Other is refused although the method
    // differs. The first call named no owner, so the match comes from the callback's target.
    InvokeSystem::StartInvoke(InvokeCallback::Of(&a, &Target::Other), 2.0f, true, &a);
    EXPECT_EQ(InvokeSystem::Pending().size(), 1u);
    InvokeSystem::StartInvoke(InvokeCallback::Of(&a, &Target::Fire), 5.0f);  // unchecked: twice
    EXPECT_EQ(InvokeSystem::Pending().size(), 2u);
}

TEST_F(InvokeSystemTest, CancellingByOwnerOrMethod) {
    InvokeSystem::StartInvoke(InvokeCallback::Of(&a, &Target::Fire), 1.0f, false, &a);
    InvokeSystem::StartInvoke(InvokeCallback::Of(&a, &Target::Other), 2.0f, false, &a);
    InvokeSystem::StartInvoke(InvokeCallback::Of(&b, &Target::Fire), 3.0f, false, &b);
    InvokeSystem::CancelInvoke(&a, false);  // only the oldest of a
    ASSERT_EQ(InvokeSystem::Pending().size(), 2u);
    EXPECT_FLOAT_EQ(InvokeSystem::Pending()[0].Time, 2.0f);
    // The Fire of a went with the line above. The Fire of b has the same method but another
    // target, so it must stay.
    InvokeSystem::CancelInvoke(InvokeCallback::Of(&a, &Target::Fire), true);  // no such call left
    EXPECT_EQ(InvokeSystem::Pending().size(), 2u);
    InvokeSystem::CancelInvoke(InvokeCallback::Of(&a, &Target::Other), true);
    ASSERT_EQ(InvokeSystem::Pending().size(), 1u);
    EXPECT_EQ(InvokeSystem::Pending()[0].Owner, &b);
}

// The call that fires is still listed while it runs (by target and method), so it can tell
// it is pending; it leaves the list afterwards even when it cancelled or added calls.
TEST_F(InvokeSystemTest, AFiringCallStaysMatchableUntilItReturns) {
    std::array<int, 6> payload{1, 2, 3, 4, 5, 6};  // more than two pointers of captures
    int sum = 0;
    InvokeSystem::StartInvoke(InvokeCallback::Bind(&a, "big", [&, payload] {
        for (int v : payload) sum += v;
        InvokeSystem::StartInvoke(InvokeCallback::Of(&a, &Target::Other), 0.0f, true, &a);  // a is pending: refused
        InvokeSystem::CancelInvoke(&b, true);
        // While "big" runs, the list loses Other of b and gains Fire of b. Afterwards only "big"
        // itself may leave, so exactly one call remains.
        InvokeSystem::StartInvoke(InvokeCallback::Of(&b, &Target::Fire), 0.0f, false, &b);
    }), 0.0f, false, &a);
    // Queued before the tick so that the running callback has a call of b to cancel.
    InvokeSystem::StartInvoke(InvokeCallback::Of(&b, &Target::Other), 1.0f, false, &b);
    InvokeSystem::Tick(0.016f);
    EXPECT_EQ(sum, 21);
    ASSERT_EQ(InvokeSystem::Pending().size(), 1u);
    EXPECT_EQ(InvokeSystem::Pending()[0].Callback, InvokeCallback::Of(&b, &Target::Fire));
    InvokeSystem::Tick(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"b"}));
}
