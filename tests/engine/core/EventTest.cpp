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
