// An item's life: the pooled template and its looks, spawning, the motions and their
// timings, the conveyor glide, and the ways back to the pool.
#include "ItemsScene.h"
#include "engine/scene/Scene.h"
#include "engine/data/DataError.h"
#include "game/core/LevelSystem.h"
#include "game/items/BaseItem.h"
#include "game/items/VisualView.h"

using namespace items_test;
using game::IStorage;

using ItemLifecycle = ItemsScene;

// Spawns one item of every kind listed and checks its look, then checks which of the player's two
// containers money is parented to.
TEST_F(ItemLifecycle, ThePoolHoldsTheTemplateWithALookPerKind) {
    // Its first 25, and more when the loaded level's holders keep more: made before play.
    EXPECT_GE(Pool().TotalCount(), 25u);
    ASSERT_NE(Pool().Group(), nullptr);
    EXPECT_EQ(Pool().Group()->Name(), "CollectableItems");

    auto* shelf = Storage("Shelf", ItemStorageType::None);
    const GameParamType kinds[] = {GameParamType::Soft,   GameParamType::Hard, GameParamType::Res1,
                                   GameParamType::Res2,   GameParamType::Ammo, GameParamType::Coffee,
                                   GameParamType::Eggs,   GameParamType::Box,  GameParamType::Wheel,
                                   GameParamType::Soda};
    for (GameParamType kind : kinds) {
        CollectableItem* item = items->SpawnItem(shelf, kind);
        const game::VisualView* view = item->View();
        ASSERT_NE(view->CurrentConfig(), nullptr) << game::ToString(kind);
        EXPECT_EQ(view->CurrentConfig()->ParamType, kind);
        // Stack heights are multiples of this scale, so a zero would put a whole pile into one
        // spot.
        EXPECT_GT(item->YScale(), 0.0f) << game::ToString(kind);
        int shown = 0;
        // ActiveSelf adds 0 or 1, so the sum is the number of visible looks. Two would mean that
        // an earlier look was left on, none that the kind has no look.
        for (engine::GameObject* look : view->Owner()->Children()) shown += look->ActiveSelf();
        EXPECT_EQ(shown, 1) << game::ToString(kind);
        EXPECT_TRUE(view->CurrentViewObject()->ActiveSelf());
    }
    // Soft money hangs apart from the carried stack on the player; other money does not.
    for (auto [kind, container] : {std::pair{GameParamType::Soft, player->MoneyContainer()},
                                   std::pair{GameParamType::Hard, player->ItemsContainer()}}) {
        CollectableItem* money = items->SpawnItem(player.get(), kind);
        EXPECT_EQ(money->Owner()->Parent(), container->Owner()) << game::ToString(kind);
    }
}

TEST_F(ItemLifecycle, SpawnsRegisterAtOnceExceptADropFromAPoint) {
    auto* store = Storage("Store", ItemStorageType::None, Vec3(4, 0, 4));
    // The container sits one metre above the store, so an item placed at the container (4, 1, 4)
    // can be told from one placed at the store itself (4, 0, 4).
    store->SetItemsContainer(&store->Owner()->CreateChild("Stack")->GetTransform());
    store->ItemsContainer()->SetLocalPosition(Vec3(0, 1, 0));

    items->SpawnItems(store, GameParamType::Soft, 2.5f, ItemBehaviorType::Jump);
    EXPECT_EQ(items->GetItemCountFromStorage(store, GameParamType::Soft), 3) << "2.5 gives 3";

    CollectableItem* placed = items->SpawnItem(store, GameParamType::Ammo);
    EXPECT_EQ(placed->GetTransform().Position(), Vec3(4, 1, 4)) << "at the container origin";
    EXPECT_FALSE(placed->Move());
    // An item without a holder is still registered: three coins, the placed item and this one make
    // the five below.
    CollectableItem* loose = items->SpawnItem(nullptr, GameParamType::Ammo);
    EXPECT_EQ(loose->Parent(), nullptr);
    EXPECT_EQ(items->Items().size(), 5u);

    // The overload with a starting point is the exception: the item flies first and enters the
    // registry on landing, so until then a search through the registry does not find it.
    CollectableItem* drop = items->SpawnItem(store, GameParamType::Box, Vec3(0, 3, 0));
    EXPECT_EQ(items->Items().size(), 5u) << "not before it lands";
    Frames(1);
    EXPECT_LT(glm::distance(drop->GetTransform().Position(), Vec3(0, 3, 0)), 0.5f) << "starts from the point";
    // The extra 0.05 s lets the landing frame pass, since a motion can end only on a frame.
    Seconds(drop->ItemConfig().JumpTime + 0.05f);
    EXPECT_EQ(items->Items().back(), drop);
    const Vec3 p = drop->GetTransform().Position();
    const float range = drop->ItemConfig().DropRange;
    // A drop lands at the fixed drop height, not at the height of the store's container, which is
    // 1 here.
    EXPECT_NEAR(p.y, CollectableItem::DropHeight, 1e-5f);
    // The range is checked on each axis by itself, so the landing area is a square around the
    // store and a corner of it lies further away than DropRange.
    EXPECT_LE(std::abs(p.x - 4), range);
    EXPECT_LE(std::abs(p.z - 4), range);
    EXPECT_TRUE(drop->ColliderEnabled());
}

// Runs each motion on a new item, times it by its OnMoved event, and then checks that the item has
// come to rest exactly on its target with its state cleared.
TEST_F(ItemLifecycle, EachMotionTakesItsTimeAndReportsItsEnd) {
    struct Case {
        ItemBehaviorType type;
        float delay;
        bool flying;      // Move while under way
        float duration;   // < 0: the item's JumpTime
    };
    // JumpTime belongs to the item's config and is known only after the spawn, so the jumps carry
    // -1 here. LocalMove is the one motion that does not set the Move flag, and the zero delay
    // covers a start without waiting.
    const Case cases[] = {
        {ItemBehaviorType::Move, 0.1f, true, CollectableItem::MoveTime},
        {ItemBehaviorType::LocalMove, 0.1f, false, CollectableItem::LocalMoveTime},
        {ItemBehaviorType::MoveJump, 0.1f, true, -1},
        {ItemBehaviorType::MoveJump, 0.0f, true, -1},
    };
    auto* shelf = Storage("Shelf", ItemStorageType::None);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        CollectableItem* item = items->SpawnItem(shelf, GameParamType::Ammo);
        // Stays negative if the event never comes, which makes the timing check below fail.
        double landed = -1;
        auto sub = item->OnMoved.Subscribe([&](CollectableItem*, bool) { landed = engine::Time::Now(); });
        const double t0 = engine::Time::Now();
        item->PlayBehavior(c.type, Vec3(1, 2, 3), c.delay);
        EXPECT_EQ(item->Move(), c.flying);
        EXPECT_EQ(item->FuturePosition(), Vec3(1, 2, 3));
        // Has to be longer than any delay and duration in the table, or the checks would look at
        // an item still under way.
        Seconds(1.5f);
        const float duration = c.duration < 0 ? item->ItemConfig().JumpTime : c.duration;
        // The end is noticed on a frame, so it may differ from the exact time by one fixed step.
        EXPECT_NEAR(landed - t0, c.delay + duration, engine::Time::FixedStep + 1e-4);
        EXPECT_FALSE(item->Move());
        EXPECT_EQ(item->CurrentBehavior(), ItemBehaviorType::None);
        // Move aims at a world position, the other motions at a position relative to the parent,
        // so each is read in its own space.
        const Vec3 at = c.type == ItemBehaviorType::Move ? item->GetTransform().Position()
                                                        : item->GetTransform().LocalPosition();
        EXPECT_LT(glm::distance(at, Vec3(1, 2, 3)), 1e-4f);
        EXPECT_LT(glm::distance(item->GetTransform().LocalEulerAngles(), Vec3(0.0f)), 1e-3f);
        // The handler refers to landed, which belongs to this turn of the loop, so it is detached
        // before the turn ends.
        sub.Unsubscribe();
    }
}

TEST_F(ItemLifecycle, AConveyorItemGlidesAtTheConveyorSpeedAndStopsOnce) {
    auto* line = Storage("Line", ItemStorageType::None);
    CollectableItem* item = items->SpawnItem(line, GameParamType::Ammo);
    item->SetPosition(Vec3(0, 0, 0));
    int stops = 0;
    auto sub = item->OnStop.Subscribe([&](CollectableItem*) { ++stops; });
    item->MoveTo(Vec3(0, 0, 3));
    EXPECT_EQ(item->State(), game::ItemState::Move);
    // Thirty frames of 1/60 s at 2 m/s make 1 m of the 3 m way.
    Frames(30);  // half a second at the shipped 2 m/s
    EXPECT_NEAR(item->GetTransform().Position().z, 1.0f, 1e-3f);
    // The whole way takes 1.5 s and 2.5 s have passed by the end of this call, so the item rests
    // for about a second, in which a repeated OnStop would be counted.
    Seconds(2.0f);
    EXPECT_LT(glm::distance(item->GetTransform().Position(), Vec3(0, 0, 3)), 1e-4f) << "never overshoots";
    EXPECT_LE(item->GetTransform().Position().z, 3.0f);
    EXPECT_EQ(item->State(), game::ItemState::Stop);
    EXPECT_EQ(stops, 1);
}

// Follows the despawn count and the pool's active count through four ways out: fading, deletion
// with events, silent removal and the end of the level. An item must come back exactly once
// whichever way it takes.
TEST_F(ItemLifecycle, EveryWayBackToThePoolReturnsEachItemOnce) {
    engine::LogCapture log;
    auto* table = Storage("Table", ItemStorageType::Tower);
    auto* seat = Storage("Seat", ItemStorageType::Tower, Vec3(3, 0, 0));
    int despawned = 0;
    auto sub = items->OnDespawnedItem.Subscribe([&](CollectableItem*) { ++despawned; });

    // Evaporating money leaves the registry at once and the scene 0.7 s later.
    CollectableItem* coin = items->SpawnItem(table, GameParamType::Soft);
    items->AutoDestroy(coin);
    EXPECT_EQ(items->GetItemCountFromStorage(table, GameParamType::Soft), 0);
    // The fading coin is shown by the look of another kind, so its view no longer tells that it
    // was Soft.
    EXPECT_EQ(coin->View()->CurrentConfig()->ParamType, GameParamType::SoftEffect);
    // Half of the 0.7 s fade, so alpha is near a half; the tolerance covers the rounding to whole
    // frames.
    Seconds(0.35f);
    EXPECT_NEAR(coin->View()->Alpha(), 0.5f, 0.05f);
    EXPECT_EQ(despawned, 0);
    Seconds(0.4f);
    EXPECT_EQ(despawned, 1);
    EXPECT_EQ(Pool().ActiveCount(), 0u);

    // A store emptied with events, a seat without.
    Fill(table, GameParamType::Ammo, 3);
    Fill(seat, GameParamType::Coffee, 2);
    items->DeleteItemsFromStorage(table);
    seat->RemoveItems();
    // One coin and the three items of the table; the seat's two came back without raising the
    // event.
    EXPECT_EQ(despawned, 4);
    EXPECT_TRUE(items->Items().empty());

    // The level going takes everything, drops still in the air included.
    Fill(table, GameParamType::Ammo, 2);
    items->SpawnItem(table, GameParamType::Box, Vec3(0, 2, 0));
    CollectableItem* fading = items->SpawnItem(table, GameParamType::Soft);
    items->AutoDestroy(fading);
    // Two resting, one in the air and one fading. The last two are not in the registry, so
    // clearing the registry alone would leave them active.
    EXPECT_EQ(Pool().ActiveCount(), 4u);
    installer.Container().Resolve<game::LevelSystem>()->DestroyLevel();
    EXPECT_EQ(Pool().ActiveCount(), 0u);
    EXPECT_TRUE(items->Items().empty());
    // Longer than the fade and the drop, so a timer left running by either would fire now and
    // return its item a second time.
    Seconds(1.0f);
    // The coin may have been handed out again by a later spawn, but by this point all items are
    // back in the pool.
    items->RemoveItem(coin);  // already back: not returned twice
    EXPECT_EQ(Pool().InactiveCount(), Pool().TotalCount());
    EXPECT_EQ(log.Count(engine::Log::Level::Warning), 0) << log.Text();
}

// Holders are grouped as player or storage, so the store's own name does not appear in the dump,
// and a group lists only the kinds it holds.
TEST_F(ItemLifecycle, TheDumpCountsLiveItemsByKindAndHolder) {
    auto* store = Storage("Store", ItemStorageType::Tower);
    Fill(store, GameParamType::Ammo, 2);
    Fill(player.get(), GameParamType::Ammo, 1);
    Fill(player.get(), GameParamType::Soft, 1);
    const nlohmann::json d = items->Dump();
    EXPECT_EQ(d["total"], 4);
    EXPECT_EQ(d["by_kind"], (nlohmann::json{{"Ammo", 3}, {"Soft", 1}}));
    EXPECT_EQ(d["by_holder"], (nlohmann::json{{"player", {{"Ammo", 1}, {"Soft", 1}}}, {"storage", {{"Ammo", 2}}}}));
}

TEST_F(ItemLifecycle, TemplatesSetUpStoresAndWeaponModels) {
    auto& library = project.GetPrefabs().Library();
    // The numbers are enum values, 5 for Ammo and 3 for Wall as checked below. A ref is a path to
    // a child, resolved inside each new instance, so the store gets the transform of its own
    // Stack.
    const engine::Template& station = library.Add("test/Station", R"({"name": "Station", "components": [
        {"type": "PointStorageView", "_paramType": 5, "_storageType": 3, "_inputItemContainer": {"ref": "Stack"},
         "_inputStorageRows": 2, "_inputStorageColumns": 4},
        {"type": "BaseItem", "_configs": [{"WeaponType": 0, "Object": "Guns/Pistol"},
                                          {"WeaponType": 1, "Object": "Guns/Rifle"}]}],
      "children": [{"name": "Stack", "position": [0, 1, 0]},
                   {"name": "Guns", "children": [{"name": "Pistol"}, {"name": "Rifle"}]}]})");
    engine::GameObject* o = station.Instantiate(runtime.GetScene().Create("Level"), installer.Container());
    auto* store = o->GetComponent<PointStorageView>();
    EXPECT_EQ(store->ParamType(), GameParamType::Ammo);
    EXPECT_EQ(store->StorageType(), ItemStorageType::Wall);
    EXPECT_EQ(store->Rows(), 2);
    EXPECT_EQ(store->Columns(), 4);
    EXPECT_EQ(store->ItemsContainer(), &o->Find("Stack")->GetTransform());
    EXPECT_EQ(store->Transform(), &o->GetTransform());
    // A container the template does not mention stays null.
    EXPECT_EQ(store->MoneyContainer(), nullptr);

    auto* weapon = o->GetComponent<game::BaseItem>();
    // Scaled up first, so that the reset to 1 done by ShowWeapon can be seen.
    o->GetTransform().SetLocalScale(Vec3(3.0f));
    weapon->ShowWeapon(1);
    EXPECT_EQ(o->GetTransform().LocalScale(), Vec3(1.0f));
    EXPECT_EQ(weapon->Current(), o->Find("Guns/Rifle"));
    EXPECT_FALSE(o->Find("Guns/Pistol")->ActiveSelf());
    // No config has type 7: the rifle shown before is hidden and nothing takes its place.
    weapon->ChangeWeaponType(7);
    EXPECT_EQ(weapon->Current(), nullptr);
    EXPECT_FALSE(o->Find("Guns/Rifle")->ActiveSelf());

    // A misspelt look field refuses the template with the place named.
    try {
        library.Add("test/BadLook", R"({"components": [{"type": "VisualView", "_configs": [{"ParamTyp": 5}]}]})");
        // Reached only when Add accepts the bad field; the expected path leaves through the
        // exception.
        ADD_FAILURE() << "accepted";
    } catch (const engine::DataError& e) {
        // The message has to name the entry by its index, or a long list of looks would have to be
        // searched by hand.
        EXPECT_NE(std::string(e.what()).find("_configs[0]"), std::string::npos) << e.what();
    }
}
