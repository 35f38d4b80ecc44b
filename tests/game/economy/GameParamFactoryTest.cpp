/*
 * Checks how game parameters are created, found, changed and given back. A parameter is identified
 * by its owner, its type and whether it is saved, and creating it again returns the one that
 * exists. Saved parameters stay with the factory. Unsaved ones go back to a shared pool and can
 * serve another owner, so neither listeners nor values may carry over.
 */
#include <gtest/gtest.h>

#include "game/economy/GameParamFactory.h"

using namespace game;

namespace {
// The owners are empty because they serve as keys: the object's address tells owners apart, and
// its class is what the class look-ups match.
struct Owner : IGameParam {};
struct CoreOwner : IGameParam {};
struct DerivedCore : CoreOwner {};

struct Params : ::testing::Test {
    // Declared before the factory, which is built on it and must be destroyed first.
    GameParam::Pool pool{"GameParam", 100};
    GameParamFactory params{pool};
    Owner owner;
};
}  // namespace

// The start value counts only on first creation: asking again with 500 leaves 100 in place and
// raises no event.
TEST_F(Params, CreateReturnsTheExistingParameterUnchanged) {
    GameParam& first = params.CreateParam(&owner, GameParamType::Soft, 100, true);
    int raised = 0;
    first.UpdatedEvent.Listen([&] { ++raised; });
    GameParam& again = params.CreateParam(&owner, GameParamType::Soft, 500, true);
    EXPECT_EQ(&again, &first);
    EXPECT_FLOAT_EQ(again.Value, 100);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(params.SavedParams().size(), 1u);
}

// A plain look-up finds the saved 2 and not the unsaved 7, which stays reachable through the
// reference that CreateParam returned. For a missing parameter GetParam gives null but
// GetParamValue gives 0, which looks the same as a real 0.
TEST_F(Params, SavedAndUnsavedKeysCoexistAndLookUpsPreferTheSavedOne) {
    GameParam& saved = params.CreateParam(&owner, GameParamType::Speed, 2, true);
    GameParam& unsaved = params.CreateParam(&owner, GameParamType::Speed, 7, false);
    EXPECT_NE(&saved, &unsaved);
    EXPECT_EQ(params.GetParam(&owner, GameParamType::Speed), &saved);
    EXPECT_FLOAT_EQ(params.GetParamValue(&owner, GameParamType::Speed), 2);
    EXPECT_EQ(params.GetParam(&owner, GameParamType::Health), nullptr);
    EXPECT_FLOAT_EQ(params.GetParamValue(&owner, GameParamType::Health), 0);
}

// The owner's Soft of 1 was created first but is skipped, as Owner is not a CoreOwner; the
// DerivedCore one matches. Value look-ups include the unsaved Hard, whereas GetSavedParams leaves
// it out and keeps creation order.
TEST_F(Params, OwnerClassLookUpsMatchSubclassesInListOrder) {
    DerivedCore core;
    params.CreateParam(&owner, GameParamType::Soft, 1, true);
    params.CreateParam(&core, GameParamType::Soft, 250, true);
    params.CreateParam(&core, GameParamType::Level, 3, true);
    params.CreateParam(&core, GameParamType::Hard, 9, false);
    EXPECT_FLOAT_EQ(params.GetParamValue<CoreOwner>(GameParamType::Soft), 250);
    EXPECT_FLOAT_EQ(params.GetParamValue<CoreOwner>(GameParamType::Hard), 9);
    EXPECT_EQ(params.GetParam<CoreOwner>(GameParamType::Timer), nullptr);
    std::vector<GameParam*> saved = params.GetSavedParams<CoreOwner>();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0]->Type, GameParamType::Soft);
    EXPECT_EQ(saved[1]->Type, GameParamType::Level);
}

TEST_F(Params, ChangeAlwaysNotifiesAndSetValueOnlyWhenAsked) {
    GameParam& p = params.CreateParam(&owner, GameParamType::Soft, 10, true);
    int raised = 0;
    p.UpdatedEvent.Listen([&] { ++raised; });
    // Adding 0 leaves the value at 10 and still raises the event, so a listener can't take a
    // notification as proof of a change.
    p.Change(0);
    EXPECT_EQ(raised, 1);
    p.SetValue(-20, false);  // no clamping: a currency may go negative
    EXPECT_EQ(raised, 1);
    EXPECT_FLOAT_EQ(p.Value, -20);
    p.SetValue(5, true);
    EXPECT_EQ(raised, 2);
}

TEST_F(Params, RemoveParamsKeepsSavedOnesAndRecyclesTheOthers) {
    Owner other;
    GameParam& saved = params.CreateParam(&owner, GameParamType::Health, 100, true);
    GameParam& damage = params.CreateParam(&owner, GameParamType::Damage, 10, false);
    params.CreateParam(&owner, GameParamType::AttackSpeed, 0.5f, false);
    params.CreateParam(&other, GameParamType::Damage, 3, false);
    int stale = 0;
    damage.UpdatedEvent.Listen([&] { ++stale; });
    // Taken after the parameters are created, so the checks below measure only what comes back.
    const std::size_t inactive = pool.InactiveCount();

    params.RemoveParams(&owner);
    // Damage and AttackSpeed return to the pool. Health is saved and stays, and the other owner's
    // Damage is untouched.
    EXPECT_EQ(pool.InactiveCount(), inactive + 2);
    EXPECT_EQ(params.GetParam(&owner, GameParamType::Health), &saved);
    EXPECT_EQ(params.GetParam(&owner, GameParamType::Damage), nullptr);
    EXPECT_FLOAT_EQ(params.GetParamValue(&other, GameParamType::Damage), 3);

    // The recycled object serves a new owner; the old owner's listener must not hear it.
    Owner next;
    GameParam& reused = params.CreateParam(&next, GameParamType::Speed, 4, false);
    reused.Change(1);
    EXPECT_EQ(stale, 0);
    // 4 + 1: the new start value replaces whatever the recycled object held.
    EXPECT_FLOAT_EQ(reused.Value, 5);

    params.RemoveParam(&saved);  // saved parameters live as long as the factory
    EXPECT_EQ(params.GetParam(&owner, GameParamType::Health), &saved);
    params.RemoveParam(&reused);
    params.RemoveParam(&reused);  // a second return must not put it in the pool twice
    // Creating the reused parameter took one from the pool and the first return put it back, so
    // the count is +2 again; the second return adds nothing.
    EXPECT_EQ(pool.InactiveCount(), inactive + 2);
}

// Configuration files store these types as numbers, so renumbering the enumeration would change
// the meaning of existing data.
TEST(GameParamType, NamesMatchTheStoredNumbers) {
    EXPECT_STREQ(ToString(GameParamType::Soft), "Soft");
    EXPECT_STREQ(ToString(GameParamType::Box), "Box");
    EXPECT_STREQ(ToString(GameParamType::CheckRewardTimer), "CheckRewardTimer");
    EXPECT_EQ(static_cast<int>(GameParamType::Wheel), 51);
    EXPECT_EQ(static_cast<int>(GameParamType::CurrentWaveOnLevel), 58);
    // A number without a name gives an empty string, not null.
    EXPECT_STREQ(ToString(static_cast<GameParamType>(60)), "");
    GameParamType t = GameParamType::None;
    EXPECT_TRUE(TryParse("Health", t));
    EXPECT_EQ(t, GameParamType::Health);
    // A failed parse leaves the output as it was, so t still holds Health from the call before.
    EXPECT_FALSE(TryParse("health", t));
    EXPECT_EQ(t, GameParamType::Health);
}
