#pragma once
// The first level's stations with a stand-in player: the item holder of the item tests with
// a body collider on the player layer, moved into and out of zones by the test.
#include <cmath>
#include <memory>
#include <string>

#include "../items/ItemsScene.h"
#include "PointsTestSupport.h"
#include "engine/physics/SphereCollider.h"
#include "game/items/CollectableItemsFactory.h"
#include "game/points/PointLayers.h"
#include "game/points/PointsFactory.h"

namespace points_test {

struct StationsScene : GameScene {
    explicit StationsScene(std::string dataDir = STACKADE_DATA_DIR) : GameScene(std::move(dataDir)) {
        auto& items = Get<CollectableItemsFactory>();
        player = std::make_unique<items_test::TestPlayer>(runtime.GetScene(), items);
        player->Body()->AddComponent<engine::SphereCollider>(0.4f)->SetLayer(layers::Player);
        player->SetPosition({0, 0, -15});
        items.SetPlayer(player.get());
        Frames(1);
    }
    template <typename T>
    T* Station(PointType type) {
        return dynamic_cast<T*>(Get<PointsFactory>().GetPointViewTypeOf(type));
    }
    void StepOn(const engine::Component& c) { player->SetPosition(c.GetTransform().Position() + engine::Vec3(0, 0.5f, 0)); }
    void StepOff() { player->SetPosition({0, 0, -15}); }
    void Seconds(float s) { Frames(static_cast<int>(std::ceil(s * 60.0f - 1e-3f))); }
    float Soft() { return installer.Game().Currency(GameParamType::Soft); }
    BalanceConfig& Balance() { return Get<GameBalanceConfigs>().AuthoredBalance(); }

    std::unique_ptr<items_test::TestPlayer> player;
};

}  // namespace points_test
