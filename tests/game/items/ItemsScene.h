#pragma once
// The real game scene (shipped data, item pool from the item template) with a stand-in for
// the player: a holder with a collect point, a money point and a carrying capacity.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Random.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/core/GameSystem.h"
#include "game/core/LevelSystem.h"
#include "game/economy/GameParam.h"
#include "game/economy/GameParamFactory.h"
#include "game/items/CollectableItem.h"
#include "game/items/CollectableItemsFactory.h"
#include "game/items/IPlayerStorage.h"
#include "game/items/PointStorageView.h"
#include "game/root/GameInstaller.h"
#include "game/root/ProjectInstaller.h"

namespace items_test {

using engine::Vec3;
using game::CollectableItem;
using game::CollectableItemsFactory;
using game::GameParamType;
using game::ItemBehaviorType;
using game::ItemStorageType;
using game::PointStorageView;

// A holder with a fixed shape: a single slot whose items pile up as a tower. The setters for
// containers, rows and columns do nothing, so only the storage type can be changed.
class TestPlayer : public game::IPlayerStorage {
public:
    TestPlayer(engine::Scene& scene, CollectableItemsFactory& items) : _items(items) {
        _body = scene.Create("Player");
        _collect = &_body->CreateChild("CollectPoint")->GetTransform();
        _collect->SetLocalPosition(Vec3(0, 1, -0.5f));
        _money = &_body->CreateChild("MoneyPoint")->GetTransform();
        _money->SetLocalPosition(Vec3(0, 1, 0));
        // The collect range.
        auto* range = _body->AddComponent<engine::SphereCollider>(0.3f);
        range->SetIsTrigger(true);
        // Loose items react to this layer only; the same sphere on another layer would collect
        // nothing.
        range->SetLayer(CollectableItem::CollectLayer);
    }

    engine::GameObject* Body() const { return _body; }
    void SetPosition(const Vec3& p) { _body->GetTransform().SetPosition(p); }
    int capacity = 10;
    int particles = 0;

    // Counts what is parented to the player, items still flying in included, so a burst cannot
    // exceed the capacity. Soft money takes no room. A capacity of 0 makes even an empty player
    // full.
    bool ItemIsFull() const override {
        int carried = 0;
        for (CollectableItem* i : _items.GetParentItems(this)) carried += i->Type() != GameParamType::Soft;
        return carried >= capacity;
    }
    void PlayGetMoneyParticle() override { ++particles; }

    ItemStorageType StorageType() const override { return _type; }
    void SetStorageType(ItemStorageType type) override { _type = type; }
    engine::Transform* Transform() const override { return &_body->GetTransform(); }
    void SetTransform(engine::Transform*) override {}
    engine::Transform* ItemsContainer() const override { return _collect; }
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
    engine::Transform* _collect;
    engine::Transform* _money;
    ItemStorageType _type = ItemStorageType::Tower;
};

class ItemsScene : public testing::Test {
protected:
    // Clock and random seed are reset before anything else runs, so that each test starts from the
    // same time and gets the same scattered drop points.
    ItemsScene() {
        engine::Time::ResetClock();
        engine::Random::SeedAll(7);
        installer.InstallBindings();
        installer.Initialize();
        // The level's producing stations would add items of their own: these tests build
        // their holders by hand.
        installer.Container().Resolve<game::LevelSystem>()->DestroyLevel();
        items = installer.Container().Resolve<CollectableItemsFactory>();
        items->OnDestroyLevel();  // the shipped level's loose coins are no part of these cases
        player = std::make_unique<TestPlayer>(runtime.GetScene(), *items);
        // The factory gets a plain pointer; the fixture stays the owner of the player.
        items->SetPlayer(player.get());
    }

    // A station store at `pos` with the given layout.
    PointStorageView* Storage(const std::string& name, ItemStorageType type, const Vec3& pos = Vec3(0.0f),
                              int rows = 1, int columns = 1) {
        engine::GameObject* o = runtime.GetScene().Create(name);
        o->GetTransform().SetPosition(pos);
        auto* s = o->AddComponent<PointStorageView>();
        // A store made in code gets by hand what a template would give it: its dependencies, Init,
        // and then the layout.
        s->Construct(installer.Container());
        s->Init();
        s->SetStorageType(type);
        s->SetRows(rows);
        s->SetColumns(columns);
        return s;
    }
    // `n` items of a kind resting in a holder.
    std::vector<CollectableItem*> Fill(game::IStorage* holder, GameParamType type, int n) {
        // Items come back in the order they were spawned, so an index tells how early an item was
        // registered. A count of zero gives an empty list.
        std::vector<CollectableItem*> out;
        for (int i = 0; i < n; ++i) out.push_back(items->SpawnItem(holder, type));
        return out;
    }
    void Frames(int n) {
        // The game's tick runs inside each runtime frame, so game logic and engine advance
        // together by one fixed step.
        for (int i = 0; i < n; ++i) runtime.Frame(engine::Time::FixedStep, [this] { installer.Tick(); });
    }
    // Rounded up to whole frames, so at least the time asked for passes: 0.01 s is one frame of
    // 1/60 s.
    void Seconds(float s) { Frames(static_cast<int>(std::ceil(s / engine::Time::FixedStep))); }
    game::GameSystem& Game() { return installer.Game(); }
    void SetMoney(float value) {
        installer.Container().Resolve<game::GameParamFactory>()->GetParam(&Game(), GameParamType::Soft)->SetValue(
            value, true);
    }
    CollectableItemsFactory::ItemPool& Pool() { return *installer.Pool("CollectableItem"); }

    // The installer is built from the project and the runtime, so both must be declared before it.
    // The player comes last and is therefore destroyed first, while the installer and the scene
    // still exist.
    game::ProjectInstaller project{{STACKADE_DATA_DIR, "", {}}};
    engine::Runtime runtime;
    game::GameInstaller installer{project, runtime, [] {}};
    CollectableItemsFactory* items = nullptr;
    std::unique_ptr<TestPlayer> player;
};

}  // namespace items_test
