// The processing machine: raw items in, products out, driven by the machine clip's cues.
#include <gtest/gtest.h>

#include "StationsTestSupport.h"
#include "game/items/PointStorageView.h"
#include "game/points/ConveyorPointView.h"
#include "game/points/InteractiveView.h"
#include "support/TempDataDir.h"

using namespace points_test;

namespace {
// The first level with a processing machine in its yard.
void AddMachine(testing_support::TempDataDir& data) {
    data.EditJson("levels/Level1.json", [](nlohmann::json& level) {
        for (auto& child : level["children"])
            if (child["name"] == "Stations")
                child["children"].push_back(
                    {{"template", "points/ProcessingMachine"}, {"name", "Machine"}, {"position", {10, 0, -10}}});
    });
}
}  // namespace

TEST(ConveyorPointView, ProcessesRawItemsOneAtATimeAndHandsOverEveryProduct) {
    testing_support::TempDataDir data;
    AddMachine(data);
    StationsScene g(data.Dir());
    auto* machine = g.LevelRoot()->GetComponentInChildren<ConveyorPointView>();
    ASSERT_NE(machine, nullptr);
    ASSERT_NE(machine->Cycle(), nullptr);
    auto& items = g.Get<CollectableItemsFactory>();
    IStorage* in = machine->InputStorage();
    IStorage* out = machine->OutputStorage();
    auto* inZone = machine->Owner()->Find("In")->GetComponent<InteractiveView>();
    auto* outZone = machine->Owner()->Find("Out")->GetComponent<InteractiveView>();

    // An empty input: stepping in does nothing.
    g.StepOn(*inZone);
    g.Seconds(4);
    EXPECT_EQ(machine->CurrentItem(), nullptr);
    EXPECT_EQ(items.GetItemCountFromStorage(out, GameParamType::Ammo), 0);
    g.StepOff();
    g.Frames(2);

    items.SpawnItem(in, GameParamType::Res1);
    items.SpawnItem(in, GameParamType::Res1);
    g.StepOn(*inZone);
    g.Seconds(0.9f);
    EXPECT_EQ(machine->CurrentItem(), nullptr);  // one second after the player steps in
    g.Seconds(0.2f);
    EXPECT_NE(machine->CurrentItem(), nullptr);
    // First product: the hop to the hatch, the clip's two cues, transit and slot.
    g.Seconds(3.5f);
    EXPECT_EQ(items.GetItemCountFromStorage(in, GameParamType::Res1), 1);
    EXPECT_EQ(items.GetItemCountFromStorage(out, GameParamType::Ammo), 1);
    // The first cycle waits Timer (3 s) before the next raw item; later ones follow at once.
    g.Seconds(7);
    EXPECT_EQ(items.GetItemCountFromStorage(in, GameParamType::Res1), 0);
    EXPECT_EQ(items.GetItemCountFromStorage(out, GameParamType::Ammo), 2);
    EXPECT_EQ(items.GetItemCountFromStorageNotMove(out, GameParamType::Ammo), 2);

    g.StepOn(*outZone);
    g.Seconds(1);
    EXPECT_EQ(items.GetItemCountFromStorage(out, GameParamType::Ammo), 0);
    EXPECT_EQ(items.GetItemCountFromStorage(g.player.get(), GameParamType::Ammo), 2);
}

// A player carrying raw items hands them over in the input zone, one after the other, and
// only those of the input's kind; one who steps out at once keeps the rest.
TEST(ConveyorPointView, APlayerInTheInputZoneHandsOverTheCarriedRawItems) {
    struct Case {
        const char* name;
        float stay;
        int handedOver;
    };
    for (const Case c : {Case{"stays", 3.0f, 3}, Case{"passes through", ConveyorPointView::FeedInterval * 0.5f, 1}}) {
        SCOPED_TRACE(c.name);
        testing_support::TempDataDir data;
        AddMachine(data);
        StationsScene g(data.Dir());
        auto* machine = g.LevelRoot()->GetComponentInChildren<ConveyorPointView>();
        ASSERT_NE(machine, nullptr);
        auto& items = g.Get<CollectableItemsFactory>();
        IStorage* in = machine->InputStorage();
        IStorage* out = machine->OutputStorage();
        IStorage* player = g.player.get();
        for (int i = 0; i < 3; ++i) items.SpawnItem(player, GameParamType::Res1);
        items.SpawnItem(player, GameParamType::Ammo);
        g.Frames(2);
        auto* inZone = machine->Owner()->Find("In")->GetComponent<InteractiveView>();
        g.StepOn(*inZone);
        g.Seconds(c.stay);
        g.StepOff();
        g.Seconds(1);
        EXPECT_EQ(items.GetItemCountFromStorage(player, GameParamType::Res1), 3 - c.handedOver);
        EXPECT_EQ(items.GetItemCountFromStorage(player, GameParamType::Ammo), 1);  // not the machine's kind
        // Every raw item handed over becomes a product: the first after the Timer, the rest at once.
        g.Seconds(3.0f + 3.0f * static_cast<float>(c.handedOver));
        EXPECT_EQ(items.GetItemCountFromStorage(in, GameParamType::Res1), 0);
        EXPECT_EQ(items.GetItemCountFromStorage(out, GameParamType::Ammo), c.handedOver);
    }
}
