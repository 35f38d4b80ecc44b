// Producing, paying and collecting stations of the first level, with a stand-in player.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "PointsTestSupport.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/core/InvokeSystem.h"
#include "game/core/LevelSystem.h"
#include "game/economy/GameParamFactory.h"
#include "game/items/CollectableItem.h"
#include "game/items/CollectableItemsFactory.h"
#include "game/items/IPlayerStorage.h"
#include "game/items/PointStorageView.h"
#include "game/points/BaseGeneratorView.h"
#include "game/points/InteractiveView.h"
#include "game/points/ItemSourcePoint.h"
#include "game/points/MoneyStorePoint.h"
#include "game/points/PointsFactory.h"
#include "game/points/RewardPoint.h"
#include "game/points/TrashPointView.h"
#include "support/TempDataDir.h"

using namespace points_test;
using engine::Vec3;

namespace {

// Where the player waits when no station should notice it: tests start it here and send it back
// here to leave a zone.
constexpr Vec3 Away(0, 0, -15);

// A player: a body on the player layer, a stack, a money point and an ItemCapacity.
class Walker : public IPlayerStorage, public IGameParam {
public:
    // The containers are created before SetPlayer, since the items factory may ask for them from
    // then on. The capacity goes two ways: as a registered parameter owned by this object, and as
    // a copy that ItemIsFull compares against. The walker keeps references into the scene, so it
    // must be declared after it.
    Walker(GameScene& g, float capacity) : _items(g.Get<CollectableItemsFactory>()), _capacity(static_cast<int>(capacity)) {
        _body = g.runtime.GetScene().Create("Walker");
        _stack = &_body->CreateChild("Stack")->GetTransform();
        _stack->SetLocalPosition(Vec3(0, 1, -0.5f));
        _money = &_body->CreateChild("Money")->GetTransform();
        _money->SetLocalPosition(Vec3(0, 1, 0));
        _body->AddComponent<engine::SphereCollider>(0.3f)->SetLayer(8);
        _body->GetTransform().SetPosition(Away);
        g.Get<GameParamFactory>().CreateParam(this, GameParamType::ItemCapacity, capacity, false);
        _items.SetPlayer(this);
    }
    // Takes a point on the ground and lifts the body half a metre, so the 0.3 m sphere clears the
    // floor yet still overlaps a zone there.
    void MoveTo(const Vec3& p) { _body->GetTransform().SetPosition(p + Vec3(0, 0.5f, 0)); }
    int Count(GameParamType t) const { return _items.GetItemCountFromStorage(this, t); }

    // Money does not count towards the limit, so a player with full hands can still receive coins.
    // With a capacity of 3, three boxes and any number of coins are full, while two boxes and ten
    // coins are not.
    bool ItemIsFull() const override {
        int goods = 0;
        for (CollectableItem* i : _items.GetParentItems(this)) goods += !i->IsMoney();
        return goods >= _capacity;
    }
    void PlayGetMoneyParticle() override {}
    ItemStorageType StorageType() const override { return ItemStorageType::Tower; }
    void SetStorageType(ItemStorageType) override {}
    engine::Transform* Transform() const override { return &_body->GetTransform(); }
    void SetTransform(engine::Transform*) override {}
    engine::Transform* ItemsContainer() const override { return _stack; }
    void SetItemsContainer(engine::Transform*) override {}
    engine::Transform* MoneyContainer() const override { return _money; }
    void SetMoneyContainer(engine::Transform*) override {}
    int Columns() const override { return 1; }
    void SetColumns(int) override {}
    int Rows() const override { return 1; }
    void SetRows(int) override {}

private:
    CollectableItemsFactory& _items;
    engine::GameObject* _body;
    engine::Transform* _stack;
    engine::Transform* _money;
    int _capacity;
};

// Rounds up to whole frames at 60 a second, so a wait is not cut short: 1.5 s is 90 frames and
// 0.01 s still runs one.
void Seconds(GameScene& g, float s) { g.Frames(static_cast<int>(std::ceil(s * 60.0f))); }

// Gives the first station of the class under the level root, or null if there is none, which is
// why the tests assert on it before use.
template <typename T>
T* Station(GameScene& g) {
    return g.LevelRoot()->GetComponentInChildren<T>();
}

// The named child must exist, as the result of Find is used without a check.
Vec3 ZoneOf(engine::GameObject* station, const char* name) {
    return station->Find(name)->GetTransform().Position();
}

// Counts the deferred calls still waiting for one owner. Owners are compared by address as IInvoke
// pointers, so a station has to be converted to that base first, as the money store test does.
int OwnedCalls(const IInvoke* owner) {
    const auto& calls = InvokeSystem::Pending();
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [owner](const auto& c) { return c.Owner == owner; }));
}

}  // namespace

TEST(MoneyStore, PaidUnitsAreCreditedAtOnceAndEachBundleFliesOverOnce) {
    GameScene g;
    auto& items = g.Get<CollectableItemsFactory>();
    const BalanceConfig& b = g.Get<GameBalanceConfigs>().DefaultBalance();
    Walker player(g, 10);
    auto* store = Station<MoneyStorePoint>(g);
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(store->MaxCount(), 30);
    // Paid from beside the pile, as a dying enemy does.
    const Vec3 pile = store->GetTransform().Position();
    // Five payments more than the pile can show: all 35 units must stay owed to the player while
    // only 30 bundles appear. The paying spot is 4 m off in x, beyond the 3 m tolerance used
    // below, so a bundle that never flew would be counted as lying elsewhere.
    for (int i = 0; i < 35; ++i) store->PayIn(pile + Vec3(4, 0, 3));
    Seconds(g, 1.5f);
    EXPECT_EQ(store->PendingUnits(), 35);
    // Every bundle has landed on the pile; none lies loose to be touched, none vanished early.
    int onPile = 0, elsewhere = 0;
    for (const CollectableItem* i : items.Items()) {
        // The level's own loose coins lie elsewhere, in their holders.
        if (i->Type() != GameParamType::Soft || (i->Parent() && i->Parent() != store->Storage())) continue;
        const Vec3 at = i->GetTransform().Position();
        // A bundle is at rest only if it belongs to the store, has stopped moving, cannot be
        // touched and lies within 3 m of the pile on both ground axes.
        const bool resting = i->Parent() == store->Storage() && !i->Move() && !i->ColliderEnabled() &&
                             std::abs(at.x - pile.x) < 3 && std::abs(at.z - pile.z) < 3;
        // The conditional picks one of the two counters and the increment applies to that one.
        ++(resting ? onPile : elsewhere);
    }
    EXPECT_EQ(onPile, 30);
    EXPECT_EQ(elsewhere, 0);
    EXPECT_EQ(g.Get<PointsFactory>().Dump()[0]["bundles"], 30);

    int flown = 0;
    // Counts departures from the store to this player only. The subscription is held in a variable
    // so that it lasts through the frames run below.
    engine::ScopedSubscription watch = items.OnStartTransactionFromTo.Subscribe(
        [&](CollectableItem*, IStorage* from, IStorage* to) { flown += from == store->Storage() && to == &player; });
    const float soft = g.installer.Game().Currency(GameParamType::Soft);
    player.MoveTo(store->GetTransform().Position());
    // Nine frames are enough for the whole sum, 35 times SoftValue, though the bundles are still
    // leaving one by one. The balance therefore does not depend on any bundle landing.
    Seconds(g, 0.15f);
    EXPECT_EQ(g.installer.Game().Currency(GameParamType::Soft), soft + 35 * b.SoftValue);
    EXPECT_EQ(store->PendingUnits(), 0);
    // The 0.5 s check runs again while bundles are still waiting their turn: none is
    // scheduled twice.
    int most = 0;
    // Two seconds cover several of the half-second checks. The peak is kept and not the final
    // value, because a double booking could have drained away by the end; more than 30 calls for
    // 30 bundles would mean one was booked twice.
    for (int f = 0; f < 120; ++f) {
        g.Frames(1);
        most = std::max(most, OwnedCalls(static_cast<const IInvoke*>(store)));
    }
    EXPECT_LE(most, 30);
    // Allows one collect delay for each of the 30 bundles and a further second for the last
    // flight.
    Seconds(g, 30 * b.CollectMoneyDelay + 1.0f);
    EXPECT_EQ(flown, 30);
    EXPECT_EQ(items.GetItemCountFromStorage(store->Storage(), GameParamType::Soft), 0);
    EXPECT_EQ(g.installer.Game().Currency(GameParamType::Soft), soft + 35 * b.SoftValue);  // decoration only
    EXPECT_EQ(g.Get<PointsFactory>().Dump()[0]["pending"], 0);
}

TEST(RewardPoint, BoughtItFillsToItsCapAndSpillsTenBundlesCreditingTheRest) {
    GameScene g;
    auto& items = g.Get<CollectableItemsFactory>();
    Walker player(g, 10);
    auto* reward = Station<RewardPoint>(g);
    ASSERT_NE(reward, nullptr);
    ASSERT_EQ(reward->RewardCount(), 20.0f);

    // The money drains in steps until the price is paid.
    g.SetSoft(130);
    player.MoveTo(ZoneOf(reward->Owner(), "BuyZone"));
    Seconds(g, 3.0f);
    ASSERT_TRUE(reward->IsBought());
    EXPECT_EQ(g.installer.Game().Currency(GameParamType::Soft), 30.0f);
    player.MoveTo(Away);

    engine::Text* label = reward->Owner()->Find("Pickup")->GetComponent<InteractiveView>()->Label();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), "0 / 20");
    Seconds(g, 60.0f);
    EXPECT_EQ(reward->CurrentReward(), 20.0f);
    EXPECT_EQ(label->GetText(), "20 / 20");
    Seconds(g, 9.0f);
    EXPECT_EQ(reward->CurrentReward(), 20.0f);  // stops at the cap

    // A loose coin is one whose collider is on, which is how it can be picked up. The level has
    // some of its own, so the count is taken before the pickup and subtracted afterwards.
    auto looseCoins = [&] {
        int n = 0;
        for (CollectableItem* i : items.Items()) n += i->Type() == GameParamType::Soft && i->ColliderEnabled();
        return n;
    };
    const int lyingAbout = looseCoins();  // the level's own loose coins
    player.MoveTo(ZoneOf(reward->Owner(), "Pickup"));
    Seconds(g, 0.05f);
    // Of the 20 collected, ten leave as coins on the ground and the other ten are credited
    // directly: 30 + 10 = 40. Three frames are enough, and the reward and its label are back to
    // zero in the same moment.
    EXPECT_EQ(g.installer.Game().Currency(GameParamType::Soft), 40.0f);
    EXPECT_EQ(reward->CurrentReward(), 0.0f);
    EXPECT_EQ(label->GetText(), "0 / 20");
    Seconds(g, 2.0f);
    EXPECT_EQ(looseCoins() - lyingAbout, 10);
}

TEST(Trash, TakesEverythingThePlayerCarriesTopFirstEvenAfterThePlayerLeft) {
    GameScene g;
    auto& items = g.Get<CollectableItemsFactory>();
    Walker player(g, 10);
    auto* bin = Station<TrashPointView>(g);
    ASSERT_NE(bin, nullptr);
    // The items are spawned without a holder and then sent to the player, so a second is needed
    // for them to land before the stack is counted.
    for (int i = 0; i < 5; ++i) items.MoveItem(ItemBehaviorType::MoveJump, items.SpawnItem(nullptr, GameParamType::Box), &player, false, 0);
    // A coin joins the five boxes because the bin takes money as well, which makes six items in
    // all.
    items.MoveItem(ItemBehaviorType::MoveJump, items.SpawnItem(nullptr, GameParamType::Soft), &player, false, 0);
    Seconds(g, 1.0f);
    ASSERT_EQ(items.GetParentItems(&player).size(), 6u);

    std::vector<float> heights;
    engine::ScopedSubscription watch = items.OnStartTransactionFromTo.Subscribe(
        [&](CollectableItem* i, IStorage*, IStorage* to) {
            // Heights are noted in the order the items set off for the bin, so the list shows
            // which part of the stack went first.
            if (to == bin) heights.push_back(i->FuturePosition().y);
        });
    player.MoveTo(ZoneOf(bin->Owner(), "Zone"));
    // Two frames inside are enough to start the emptying. The player then leaves at once, and
    // everything that follows has to happen without it in the zone.
    g.Frames(2);
    player.MoveTo(Away);
    Seconds(g, 0.45f);
    // About 0.48 s have passed since the player stepped in. The departures at 0, 0.1, 0.2, 0.3 and
    // 0.4 s are behind, and the sixth falls in the next 0.15 s.
    EXPECT_EQ(heights.size(), 5u);  // one every 0.1 s
    Seconds(g, 0.15f);
    ASSERT_EQ(heights.size(), 6u);
    // Read backwards the heights must rise, so forwards they fall; equal heights are accepted.
    EXPECT_TRUE(std::is_sorted(heights.rbegin(), heights.rend()));  // top first
    Seconds(g, 1.0f);
    EXPECT_TRUE(items.GetParentItems(&player).empty());
    EXPECT_TRUE(items.GetParentItems(bin).empty());  // gone on arrival
}

// Shipped sources hold 8; the case asks for a pile of 5.
class ItemSource : public testing::Test {
protected:
    ItemSource() {
        data.EditJson("Balance/GameBalanceConfigs.json", [](nlohmann::json& j) {
            for (auto& p : j["_defaultBalance"]["Points"])
                if (p["Type"] == 9)
                    for (auto& param : p["Levels"][0]["Params"])
                        if (param["ParamType"] == 21) param["BaseValue"] = 5;
        });
        // Built here and not as a plain member, because the balance has to be edited before the
        // scene reads it.
        g = std::make_unique<GameScene>(data.Dir());
        source = Station<ItemSourcePoint>(*g);
    }
    // Counts boxes in the items factory, while Stock is the figure the source itself keeps. The
    // tests compare both, so a count that drifts from the real boxes is noticed. The source must
    // not be null here.
    int Pile() { return g->Get<CollectableItemsFactory>().GetItemCountFromStorageNotMove(source->Storage(), GameParamType::Box); }

    // Declared before the scene, so it is destroyed after it and the directory outlasts everything
    // that was loaded from it.
    testing_support::TempDataDir data;
    std::unique_ptr<GameScene> g;
    ItemSourcePoint* source = nullptr;
};

TEST_F(ItemSource, AFullPileProducesOnlyToReplaceWhatIsTaken) {
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Stock(), 5);
    Seconds(*g, 2.0f);
    EXPECT_EQ(Pile(), 5);
    Seconds(*g, 10.0f);
    EXPECT_EQ(Pile(), 5);
    EXPECT_EQ(source->Stock(), 5);

    // A holder takes one; one more is made and the pile is full again, and stays so.
    auto* shelf = g->runtime.GetScene().Create("Shelf")->AddComponent<PointStorageView>();
    // The shelf is made by hand, so the test itself has to give it the container and then
    // initialise it before it can receive a box.
    shelf->Construct(g->installer.Container());
    shelf->Init();
    ASSERT_TRUE(source->TryTakeItem(shelf));
    // The stock falls in the call itself, before any frame has run, and that drop is what makes
    // room for one more box.
    EXPECT_EQ(source->Stock(), 4);
    Seconds(*g, 6.0f);
    EXPECT_EQ(source->Stock(), 5);
    EXPECT_EQ(Pile(), 5);
    // A second wait of the same length shows that production stopped at five and was not merely
    // slow to reach six.
    Seconds(*g, 6.0f);
    EXPECT_EQ(Pile(), 5);
}

TEST_F(ItemSource, AnArmfulLowersTheStockSoThePileRefills) {
    ASSERT_NE(source, nullptr);
    Walker player(*g, 3);
    Seconds(*g, 2.0f);
    // Stands 2 m off the zone's centre, so the pickup has to work across the wide zone and not
    // just in the middle.
    player.MoveTo(source->Owner()->Find("WideZone")->GetTransform().Position() + Vec3(-2, 0, 0));
    Seconds(*g, 1.0f);
    EXPECT_EQ(player.Count(GameParamType::Box), 3);  // its capacity
    // Five in the pile less the three carried. The player then walks away with full hands, so the
    // refill to five is not disturbed.
    EXPECT_EQ(source->Stock(), 2);
    player.MoveTo(Away);
    Seconds(*g, 8.0f);
    EXPECT_EQ(source->Stock(), 5);
    EXPECT_EQ(Pile(), 5);
}

TEST(Generator, ATornDownGeneratorIgnoresLaterLevelEvents) {
    GameScene g;
    auto& items = g.Get<CollectableItemsFactory>();
    auto* generator = Station<BaseGeneratorView>(g);
    ASSERT_NE(generator, nullptr);
    // The first level plays at once: one item straight away, then one per Timer up to Capacity.
    EXPECT_EQ(generator->Stock(), 1);
    Seconds(g, 20.0f);
    EXPECT_EQ(generator->Stock(), generator->StockTarget());

    // Its teardown lets go of the level's events (the registry runs it at level end).
    auto& levels = g.Get<LevelSystem>();
    // Compared as a difference, because other objects listen to the same event and their number is
    // not this test's concern.
    const std::size_t listeners = levels.OnPlayLevel.Count();
    // Called by hand ahead of DestroyLevel, which tears stations down itself, so TearDown has to
    // bear running twice.
    generator->TearDown();
    EXPECT_EQ(levels.OnPlayLevel.Count(), listeners - 1);
    levels.DestroyLevel();
    g.Frames(1);
    // With no items left, one that appears after the next PlayLevel could only come from a
    // listener that was not let go.
    ASSERT_TRUE(items.Items().empty());
    g.Get<LevelSystem>().PlayLevel();
    g.Frames(3);
    EXPECT_TRUE(items.Items().empty());
}

TEST(Generator, WaitsWhileThePlayerTakesAndProducesAgainOnceTheStackIsEmpty) {
    GameScene g;
    // The capacity must be larger than the generator's full stock, or the player would fill up
    // first and the extra item at the end could not be taken.
    Walker player(g, 20);
    auto* generator = Station<BaseGeneratorView>(g);
    ASSERT_NE(generator, nullptr);
    Seconds(g, 20.0f);
    const int full = generator->StockTarget();
    ASSERT_EQ(generator->Stock(), full);

    // One item per take time; nothing new while items remain, something new once none does.
    std::vector<int> stockAfterSpawn;
    engine::ScopedSubscription spawned =
        generator->SpawnItem.Subscribe([&] { stockAfterSpawn.push_back(generator->Stock()); });
    const float take = g.Get<GameBalanceConfigs>().DefaultBalance().PrisonerTakeTime;
    player.MoveTo(ZoneOf(generator->Owner(), "Zone"));
    // One take time for each item of the full stack, with a tenth of a second to spare for the
    // last.
    Seconds(g, take * static_cast<float>(full) + 0.1f);
    EXPECT_EQ(player.Count(GameParamType::Res1), full);
    Seconds(g, 3.0f);  // a production interval and a take
    EXPECT_GE(player.Count(GameParamType::Res1), full + 1);
    // Without this the loop below would pass on an empty list, with no spawn ever seen.
    ASSERT_FALSE(stockAfterSpawn.empty());
    for (int stock : stockAfterSpawn) EXPECT_EQ(stock, 1);
}

// A level's stations give their parameters back when the level goes: a later object at one
// of their addresses (a gate of the next level) must not find them as its own.
TEST(Stations, NoParameterOutlivesItsStationWhenTheLevelGoes) {
    GameScene g;
    auto& params = g.Get<GameParamFactory>();
    // The owner serves only as a look-up key, as the station behind it is gone by the time it is
    // used. The name is copied now for the same reason: it cannot be asked for later.
    struct Held {
        const IGameParam* owner;
        GameParamType type;
        std::string station;
    };
    std::vector<Held> held;
    // The argument true takes in inactive stations, which can hold parameters before they are
    // shown. The cast leaves out stations that own none.
    for (BasePointView* p : g.LevelRoot()->GetComponentsInChildren<BasePointView>(true))
        if (const auto* owner = dynamic_cast<const IGameParam*>(p))
            for (int t = 0; t <= static_cast<int>(GameParamType::CurrentWaveOnLevel); ++t)
                if (params.GetParam(owner, static_cast<GameParamType>(t)))
                    held.push_back({owner, static_cast<GameParamType>(t), p->Owner()->Name()});
    // Guards against an empty pass: with nothing held, the final loop would check nothing.
    ASSERT_FALSE(held.empty());

    // The level number goes up before the load, so that the load brings in level 2 and not the
    // first one again.
    g.Get<GameSystem>().IncLevel();
    g.Get<LevelSystem>().LoadNextLevel();
    ASSERT_EQ(g.Get<LevelSystem>().CurrentLevel()->Id(), 2);
    g.Frames(1);  // the first level is freed at the end of the frame
    std::set<const IGameParam*> live;
    // Collects the owners of the new level, since a new station may have been placed at the
    // address of an old one.
    for (BasePointView* p : g.LevelRoot()->GetComponentsInChildren<BasePointView>(true))
        if (const auto* owner = dynamic_cast<const IGameParam*>(p)) live.insert(owner);
    for (const Held& h : held)
        EXPECT_TRUE(!params.GetParam(h.owner, h.type) || live.count(h.owner)) << h.station << " left its " << ToString(h.type);
}
