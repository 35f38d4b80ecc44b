// The first level's truck road: its buy spot moves the road to its second place, once and
// for good, and the truck stations appear with their own buy spot.
#include <gtest/gtest.h>

#include <algorithm>

#include "StationsTestSupport.h"
#include "game/base/GameFlag.h"
#include "game/core/GameFlags.h"
#include "game/points/BuyPointView.h"
#include "game/points/InteractiveView.h"
#include "game/trucks/TruckGenerator.h"
#include "game/trucks/TruckParkPoint.h"
#include "game/trucks/TruckRepairPoint.h"

using namespace points_test;

namespace {

BuyPointView* Spot(StationsScene& g, const char* name) {
    engine::GameObject* o = g.LevelRoot()->Find(std::string("Stations/") + name);
    return o ? o->GetComponent<BuyPointView>() : nullptr;
}

void Pay(StationsScene& g, BuyPointView& spot) {
    g.SetSoft(1000);
    g.StepOn(*spot.Owner()->Find("Zone")->GetComponent<InteractiveView>());
    g.Seconds(4);
    g.StepOff();
    g.Seconds(0.5f);
}

TEST(TruckRoad, TheRoadSpotMovesTheRoadOnceAndTheStationsFollow) {
    StationsScene g;
    auto* generator = g.Station<TruckGenerator>(PointType::TruckGenerator);
    BuyPointView* road = Spot(g, "RoadBuy");
    BuyPointView* stations = Spot(g, "TruckStations");
    ASSERT_TRUE(generator && road && stations);
    const engine::Vec3 first = generator->Road()->GetTransform().Position();
    const engine::Vec3 second = generator->Owner()->Find("SecondPlace")->GetTransform().Position();
    auto* park = g.LevelRoot()->GetComponentInChildren<TruckParkPoint>(true);
    auto* repair = g.LevelRoot()->GetComponentInChildren<TruckRepairPoint>(true);
    ASSERT_TRUE(park && repair);
    EXPECT_FALSE(park->Owner()->ActiveInHierarchy());  // until its spot is bought

    Pay(g, *road);
    ASSERT_TRUE(road->IsBought());
    const engine::Vec3 moved = generator->Road()->GetTransform().Position();
    EXPECT_NEAR(moved.z, second.z, 1e-4f);
    EXPECT_NE(moved.z, first.z);
    // Restored from the save as well: still the second place, and the flag set once.
    road->CompleteBuy(false);
    EXPECT_NEAR(generator->Road()->GetTransform().Position().z, second.z, 1e-4f);
    const auto& flags = g.Get<GameFlags>().GetAllFlags();
    EXPECT_EQ(std::count(flags.begin(), flags.end(), GameFlag::ChangeRoad), 1);

    Pay(g, *stations);
    ASSERT_TRUE(stations->IsBought());
    EXPECT_TRUE(park->Owner()->ActiveInHierarchy());
    EXPECT_TRUE(park->IsBought());
    EXPECT_TRUE(repair->Owner()->ActiveInHierarchy());
}

}  // namespace
