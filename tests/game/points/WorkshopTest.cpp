// The workshop in the west yard: assistants on its spots, premium items into its store.
#include <gtest/gtest.h>

#include "StationsTestSupport.h"
#include "engine/ui/Text.h"
#include "game/core/GameFlags.h"
#include "game/items/PointStorageView.h"
#include "game/points/HadrResourcesProcessing.h"
#include "game/points/InteractiveView.h"
#include "game/points/MoneyStorePoint.h"
#include "game/defence/AIFactory.h"
#include "game/units/AIAssistant.h"

using namespace points_test;

TEST(HadrResourcesProcessing, AssistantsTakeTheSpotsInOrderAndEachCycleFillsThePremiumStore) {
    StationsScene g;
    auto* shop = g.Station<HadrResourcesProcessing>(PointType::HardResourcesProducing);
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->Owner()->ActiveSelf());  // the level's workshop stands from the start
    ASSERT_NE(shop->StoreStorage(), nullptr);

    std::vector<AIAssistant*> helpers;
    for (int i = 0; i < 3; ++i) {
        AIAssistant* a = g.Get<AIFactory>().SpawnAssistant();
        ASSERT_NE(a, nullptr);
        a->SetPosition(shop->GetTransform().Position() + engine::Vec3(-4.0f + static_cast<float>(i), 0, -4));
        helpers.push_back(a);
    }
    const engine::GameObject* shopObject = shop->Owner();
    EXPECT_EQ(shop->GetPosition(), shopObject->Find("Spot0")->GetTransform().Position());
    for (AIAssistant* a : helpers) shop->OnAssistantCame(*a);
    // They walk there and step onto their spots.
    for (int i = 0; i < 900 && helpers.back()->AIState() != AIAssistantState::IdleCase; ++i) g.Frames(1);
    g.Seconds(1.1f);
    for (int i = 0; i < 3; ++i) {
        const engine::Vec3 spot = shopObject->Find("Spot" + std::to_string(i))->GetTransform().Position();
        EXPECT_LT(glm::distance(helpers[i]->GetTransform().Position(), spot), 1e-3f) << "assistant " << i;
        EXPECT_EQ(helpers[i]->AIState(), AIAssistantState::IdleCase);
    }
    auto* sign = shopObject->Find("Sign")->GetComponent<InteractiveView>();
    ASSERT_NE(sign->Label(), nullptr);
    EXPECT_EQ(sign->Label()->GetText(), "3 / 10");
    EXPECT_EQ(shop->GetWorkers().size(), 3u);
    EXPECT_TRUE(g.project.Flags().Has(GameFlag::AsistantStartWorking));

    // Every item lands on the premium pile, also past the store's MaxCount (the count of
    // owed money at a Soft store).
    auto& items = g.Get<CollectableItemsFactory>();
    auto* store = dynamic_cast<MoneyStorePoint*>(shop->StoreStorage()->Owner()->GetComponent<BasePointView>());
    ASSERT_NE(store, nullptr);
    // Each makes one item every Timer seconds (6) while it stands at its spot.
    for (AIAssistant* a : helpers) a->SpawnItemProgress()->Pause();
    g.Seconds(1.5f);
    const int standing = items.GetItemCountFromStorageNotMove(shop->StoreStorage(), GameParamType::Hard);
    for (AIAssistant* a : helpers) a->SpawnItemProgress()->Reset();
    g.Seconds(6.05f);
    for (AIAssistant* a : helpers) a->SpawnItemProgress()->Pause();
    g.Seconds(1.5f);
    const int before = items.GetItemCountFromStorageNotMove(shop->StoreStorage(), GameParamType::Hard);
    EXPECT_EQ(before, standing + 3) << "one item each per work cycle";
    const int made = store->MaxCount() + 5;
    for (int i = 0; i < made; ++i) shop->TrySpawnItem();
    g.Seconds(1.5f);
    EXPECT_EQ(items.GetItemCountFromStorageNotMove(shop->StoreStorage(), GameParamType::Hard), before + made);
}
