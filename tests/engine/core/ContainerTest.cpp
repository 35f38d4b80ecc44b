// The container runs the life-cycle of what it makes: each hook once per instance, in the
// order the instances were made, and none for what it was only handed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Container.h"

namespace {

std::vector<std::string> seen;

// Construct reads a collaborator bound after it: field injection sees every binding.
struct First {
    void Construct(engine::Container& c);
    void Init() { seen.push_back("init first"); }
};
struct Second {
    void Construct(engine::Container&) { seen.push_back("construct second"); }
    void Init() { seen.push_back("init second"); }
};
void First::Construct(engine::Container& c) {
    seen.push_back(std::string("construct first, second bound: ") + (c.Has<Second>() ? "yes" : "no"));
}
struct OnlyInit {
    void Init() { seen.push_back("init only"); }
};
struct NoHooks {
    int value = 0;
};
// A Construct that takes something else, or an Init that takes an argument, is no hook.
struct OtherSignatures {
    void Construct(int) { seen.push_back("wrong construct"); }
    void Init(int) { seen.push_back("wrong init"); }
};

}  // namespace

TEST(Container, RunsConstructThenInitOnceEachInTheOrderTheInstancesWereMade) {
    seen.clear();
    engine::Container c;
    c.Emplace<First>();
    c.Emplace<NoHooks>();
    c.Emplace<OtherSignatures>();
    c.Emplace<OnlyInit>();
    c.Emplace<Second>();
    First handed;  // bound, not made: its hooks are its maker's
    c.Bind<First>(&handed);

    EXPECT_TRUE(seen.empty()) << "making an instance runs none of its hooks";
    c.ConstructAll();
    EXPECT_EQ(seen, (std::vector<std::string>{"construct first, second bound: yes", "construct second"}));
    seen.clear();
    c.InitAll();
    EXPECT_EQ(seen, (std::vector<std::string>{"init first", "init only", "init second"}));

    // A second run (a level reload that goes through the loader again) runs nothing twice.
    seen.clear();
    c.ConstructAll();
    c.InitAll();
    EXPECT_TRUE(seen.empty());
}

TEST(Container, AnInstanceMadeAfterARunJoinsTheNextOne) {
    seen.clear();
    engine::Container c;
    c.Emplace<First>();
    c.ConstructAll();
    c.InitAll();
    c.Emplace<Second>();
    seen.clear();
    c.ConstructAll();
    c.InitAll();
    EXPECT_EQ(seen, (std::vector<std::string>{"construct second", "init second"}));
}
