// Loose items on the ground collected by walking over them with the collect range.
#include "ItemsScene.h"
#include "engine/log/Log.h"

using namespace items_test;

namespace {

// The handler captures this, so a counter must stay where it was built and not be copied or moved.
// sub is declared after n, so it is detached before n goes.
struct Counter {
    explicit Counter(engine::Event<CollectableItem*>& e) : sub(e.Subscribe([this](CollectableItem*) { ++n; })) {}
    int n = 0;
    engine::ScopedSubscription sub;
};

}  // namespace

// The store and the player start about 15 m apart, so that drops can land without being collected
// before a test lays them out.
class TouchCollection : public ItemsScene {
protected:
    TouchCollection() {
        store = Storage("Store", ItemStorageType::None, Vec3(0, 0, 8));
        player->SetPosition(Vec3(-6, 0, -6));
    }
    // Loose items dropped at the store, landed, then laid where the test wants them.
    std::vector<CollectableItem*> Drop(GameParamType type, const std::vector<Vec3>& where) {
        // New items are appended to the registry, and this kind of spawn registers at once, so
        // everything from this index on is the new batch, in order. The list of places must not be
        // empty, as the first item supplies the jump time.
        const std::size_t before = items->Items().size();
        items->SpawnItems(store, type, static_cast<float>(where.size()), ItemBehaviorType::Jump);
        std::vector<CollectableItem*> dropped(items->Items().begin() + static_cast<long>(before), items->Items().end());
        Seconds(dropped.front()->ItemConfig().JumpTime + 0.05f);
        for (std::size_t i = 0; i < where.size(); ++i) {
            EXPECT_TRUE(dropped[i]->ColliderEnabled()) << "landed and collectable";
            // Moved only after landing, because a jump still running would carry the item on to
            // its own target.
            dropped[i]->SetPosition(where[i]);
        }
        return dropped;
    }
    PointStorageView* store = nullptr;
};

TEST_F(TouchCollection, EachCoinIsWorthOneAndNeighboursWithinAMetreComeAlongButNeverTwice) {
    engine::LogCapture log;
    // a, its neighbours b (0.8 m) and d (1.0 m exactly), c beyond the metre, e far away.
    auto coins = Drop(GameParamType::Soft, {{3, 0, 0}, {3.8f, 0, 0}, {3, 0, 1}, {4.5f, 0, 0}, {8, 0, 0}});
    // The order in the list is a, b, d, c: index 2 is d and index 3 is c.
    CollectableItem *a = coins[0], *b = coins[1], *d = coins[2], *c = coins[3], *e = coins[4];
    const float soft = Game().Currency(GameParamType::Soft);
    Counter despawned(items->OnDespawnedItem);
    int pulses = 0;
    engine::ScopedSubscription vibrate = engine::Haptics::PulseEvent().Subscribe([&] { ++pulses; });

    player->SetPosition(Vec3(3, 0, 0));
    Frames(1);
    // Touching a brings b and d along, three coins in all. c is 1.5 m from a and stays, though
    // only 0.7 m from b: the metre is measured from the touched coin and does not chain. The money
    // is added at the touch, before the coins arrive.
    EXPECT_FLOAT_EQ(Game().Currency(GameParamType::Soft), soft + 3);
    for (CollectableItem* coin : {a, b, d}) {
        EXPECT_EQ(coin->Parent(), player.get());
        EXPECT_TRUE(coin->Move());
    }
    EXPECT_EQ(c->Parent(), store);
    // One pulse for the whole group, not one for each coin.
    EXPECT_EQ(pulses, 1);

    // Next to c, with b still flying by within a metre of the player: b is not counted again.
    player->SetPosition(Vec3(4.2f, 0, 0));
    Frames(1);
    EXPECT_FLOAT_EQ(Game().Currency(GameParamType::Soft), soft + 4);
    EXPECT_EQ(c->Parent(), player.get());

    Seconds(CollectableItem::MoveTime + 0.05f);
    EXPECT_FLOAT_EQ(Game().Currency(GameParamType::Soft), soft + 4);
    EXPECT_EQ(despawned.n, 4) << "each returned to the pool once";
    // Unlike the money, the particles are checked after the flight: one for each of a, b, d and c.
    EXPECT_EQ(player->particles, 4);
    EXPECT_EQ(items->Items(), std::vector<CollectableItem*>{e});
    EXPECT_EQ(Pool().ActiveCount(), 1u);
    EXPECT_EQ(log.Count(engine::Log::Level::Warning), 0) << log.Text();
}

TEST_F(TouchCollection, GoodsTouchedWhileThePlayerIsFullStayUntilThereIsRoom) {
    CollectableItem* box = Drop(GameParamType::Box, {{-3, 0, 0}})[0];
    // Makes the player full while carrying nothing.
    player->capacity = 0;
    player->SetPosition(Vec3(-3, 0, 0));
    Frames(3);
    EXPECT_EQ(box->Parent(), store);
    // A refused item keeps its collider on, otherwise it could not be picked up later.
    EXPECT_TRUE(box->ColliderEnabled());

    // The capacity changes while the player is away, so the pickup comes from a new contact; the
    // frame in between lets the old one end.
    player->SetPosition(Vec3(-6, 0, -6));
    Frames(1);
    player->capacity = 1;
    player->SetPosition(Vec3(-3, 0, 0));
    Frames(1);
    EXPECT_EQ(box->Parent(), player.get());
    Seconds(box->ItemConfig().JumpTime + 0.05f);
    EXPECT_EQ(items->GetItemCountFromPlayer(GameParamType::Box), 1);
    EXPECT_FLOAT_EQ(box->GetTransform().LocalPosition().y, 0.0f) << "at the bottom of the carried stack";
}

TEST_F(TouchCollection, OnlyDroppedLooseItemsReactAndOnlyToTheCollectLayer) {
    // A coin resting in a store is not loose; a body on another layer collects nothing.
    auto* pile = Storage("Pile", ItemStorageType::None, Vec3(5, 0, 5));
    CollectableItem* resting = items->SpawnItem(pile, GameParamType::Soft);
    // Lies 0.6 m from the resting coin, inside the metre that brings neighbours along, so a gain
    // of just 1 below shows that resting coins are left out.
    CollectableItem* loose = Drop(GameParamType::Soft, {{5.6f, 0, 5}})[0];
    const float soft = Game().Currency(GameParamType::Soft);

    engine::GameObject* walker = runtime.GetScene().Create("Worker");
    auto* body = walker->AddComponent<engine::SphereCollider>(0.5f);
    body->SetIsTrigger(true);
    // The body is a trigger like the player's range and larger than it, so the layer is what keeps
    // it from collecting.
    body->SetLayer(9);
    walker->GetTransform().SetPosition(Vec3(5.6f, 0, 5));
    Frames(2);
    EXPECT_EQ(loose->Parent(), store);

    player->SetPosition(Vec3(5.6f, 0, 5));
    Frames(1);
    EXPECT_FLOAT_EQ(Game().Currency(GameParamType::Soft), soft + 1);
    EXPECT_EQ(resting->Parent(), pile);
}
