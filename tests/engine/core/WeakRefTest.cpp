#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/WeakRef.h"

using engine::Lifetime;
using engine::LifeToken;
using engine::WeakRef;

namespace {
struct Thing : Lifetime {
    int value = 0;
};
}  // namespace

// A deleted object's slot goes to the next object made; the old handle must stay stale
// whatever lives there now, and the new object's handles must work.
TEST(WeakRef, HandleOfADeletedObjectStaysStaleWhenItsSlotIsReused) {
    auto first = std::make_unique<Thing>();
    WeakRef<Thing> old(first.get());
    EXPECT_TRUE(old);
    first.reset();
    EXPECT_FALSE(old);
    std::vector<std::unique_ptr<Thing>> others;
    for (int i = 0; i < 8; ++i) others.push_back(std::make_unique<Thing>());
    EXPECT_FALSE(old);
    for (auto& t : others) EXPECT_TRUE(WeakRef<Thing>(t.get()));
}

TEST(WeakRef, EndAndRenewGiveEachLifeItsOwnHandles) {
    Thing t;
    WeakRef<Thing> firstLife(&t);
    const LifeToken firstToken = t.Token();
    t.EndLifetime();
    EXPECT_FALSE(firstLife);
    EXPECT_TRUE(t.Token().Expired());       // a handle taken while at rest is stale at once
    EXPECT_FALSE(WeakRef<Thing>(&t));
    t.EndLifetime();                        // ending twice changes nothing
    t.RenewLifetime();
    WeakRef<Thing> secondLife(&t);
    EXPECT_TRUE(secondLife);
    EXPECT_FALSE(firstLife);                // an old life never comes back
    EXPECT_FALSE(t.Token().SameLife(firstToken));
    EXPECT_TRUE(t.Token().SameLife(t.Token()));
    t.RenewLifetime();                      // renewing a live object ends its current life
    EXPECT_FALSE(secondLife);
    EXPECT_FALSE(LifeToken().SameLife(LifeToken()));
}

TEST(WeakRef, CopiedObjectsHaveLivesOfTheirOwn) {
    Thing a;
    Thing b = a;
    WeakRef<Thing> ra(&a), rb(&b);
    a.EndLifetime();
    EXPECT_FALSE(ra);
    EXPECT_TRUE(rb);
    EXPECT_FALSE(a.Token().SameLife(b.Token()));
}
