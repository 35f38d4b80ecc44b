// The station registry on the real first level: discovery, life cycle, look-ups, paying
// from the player and the state dump.
#include <gtest/gtest.h>

#include "PointsTestSupport.h"
#include "game/items/CollectableItemsFactory.h"
#include "game/items/IPlayerStorage.h"
#include "game/items/PointStorageView.h"
#include "game/points/PointsFactory.h"
#include "game/root/Game.h"
#include "support/TempDataDir.h"

using namespace points_test;
using G = GameParamType;

namespace {

// Just enough of a player for money to leave it.
class TestPlayer : public engine::Component, public IPlayerStorage {
public:
    ItemStorageType StorageType() const override { return ItemStorageType::Tower; }
    void SetStorageType(ItemStorageType) override {}
    engine::Transform* Transform() const override { return &GetTransform(); }
    void SetTransform(engine::Transform*) override {}
    engine::Transform* ItemsContainer() const override { return &GetTransform(); }
    void SetItemsContainer(engine::Transform*) override {}
    engine::Transform* MoneyContainer() const override { return &GetTransform(); }
    void SetMoneyContainer(engine::Transform*) override {}
    int Columns() const override { return 1; }
    void SetColumns(int) override {}
    int Rows() const override { return 1; }
    void SetRows(int) override {}
    bool ItemIsFull() const override { return false; }
    void PlayGetMoneyParticle() override {}
};

}  // namespace

TEST(PointsFactory, TakesUpTheActiveStationsOfTheLevelInOrderAndForgetsThemWithIt) {
    GameScene g;
    auto& points = g.Get<PointsFactory>();
    const BalanceConfig& balance = g.Get<GameBalanceConfigs>().DefaultBalance();
    const int region = g.installer.Game().Level();
    const std::vector<BasePointView*>& list = points.GetPoints();

    // The shipped level: a money store, a station for sale with the line it sells, a source
    // of boxes, a generator, a reward point and a bin, then the west yard's stations and the
    // enemy generators.
    ASSERT_GE(list.size(), 7u);
    EXPECT_EQ(list[0]->Type(), PointType::MoneyStore);
    EXPECT_EQ(list[1]->Type(), PointType::BuyPoint);
    EXPECT_EQ(list[2]->Type(), PointType::Conveyor);
    EXPECT_EQ(list[3]->Type(), PointType::ItemSourcePoint);
    EXPECT_EQ(list[4]->Type(), PointType::BaseGenerator);
    EXPECT_EQ(list[5]->Type(), PointType::RewardPoint);
    EXPECT_EQ(list[6]->Type(), PointType::Trash);
    EXPECT_EQ(list[1]->ID(), 1);
    EXPECT_EQ(list[1]->Region(), region);
    EXPECT_EQ(list[1]->Config(), balance.FindPoint(PointType::BuyPoint));
    EXPECT_EQ(points.GetPoint(1, PointType::BuyPoint, region), list[1]);
    EXPECT_EQ(points.GetPoint(1, PointType::MoneyStore, region), nullptr);
    EXPECT_EQ(points.GetPoint(1, PointType::BuyPoint, region + 1), nullptr);

    // One more station under the level, and one on an inactive object, taken up on a restart
    // (of the one kind the level has none of).
    const std::size_t shipped = list.size();
    TestPoint& mine = AddPoint(g, g.LevelRoot(), "Mine").Kind(PointType::Pistol);
    engine::GameObject* off = g.runtime.GetScene().Create("Off", g.LevelRoot());
    off->SetActive(false);
    TestPoint& skipped = AddPoint(g, off, "Skipped").Kind(PointType::Pistol);
    g.Get<LevelSystem>().RestartLevel();

    ASSERT_EQ(list.size(), shipped + 1);
    EXPECT_EQ(list.back(), &mine);
    EXPECT_EQ(mine.ID(), static_cast<int>(list.size()) - 1);
    EXPECT_EQ(mine.Config(), balance.FindPoint(PointType::Pistol));
    EXPECT_EQ(mine.inits, 0);  // configured by the registry, which runs no engine hook
    EXPECT_FALSE(skipped.IsConfigured());
    EXPECT_EQ(g.installer.Container().Resolve<TestPoint>(), &mine);  // bound under its own class
    EXPECT_EQ(points.GetPointViewTypeOf(PointType::Pistol), &mine);
    EXPECT_EQ(points.GetPointsViewTypeOf(PointType::Pistol), std::vector<BasePointView*>{&mine});
    EXPECT_EQ(points.GetPointViewTypeOf(PointType::None), nullptr);

    const int plays = mine.plays;  // the first level starts playing as soon as it loads
    g.Get<LevelSystem>().PlayLevel();
    EXPECT_EQ(mine.plays, plays + 1);
    g.Frames(3);
    EXPECT_EQ(mine.ticks, 3);

    // A restart tears the stations down before configuring them again; destroying the level
    // tears each down once more, once (its OnDestroy, from the scene).
    g.Get<LevelSystem>().RestartLevel();
    EXPECT_EQ(mine.teardowns, 1);
    EXPECT_EQ(mine.inits, 0);
    g.Get<LevelSystem>().DestroyLevel();
    EXPECT_EQ(mine.teardowns, 2);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(g.installer.Container().Resolve<TestPoint>(), nullptr);
    EXPECT_EQ(g.installer.Container().Resolve<BasePointView>(), nullptr);
}

TEST(PointsFactory, ATemplateWritesEveryEditorValueOfAStation) {
    testing_support::TempDataDir data;
    data.EditJson("levels/Level1.json", [](nlohmann::json& level) {
        for (auto& child : level["children"])
            if (child["name"] == "Stations")
                child["children"].push_back(nlohmann::json::parse(R"({
                  "name": "Upgrade", "components": [{"type": "BasePointView", "_type": 3, "_startLevel": 1,
                    "_overrideConfig": true,
                    "_localConfig": {"Type": 3, "Prices": [{"Level": 0, "Prices": [{"ParamType": 1, "BaseValue": 5}]},
                                                           {"Level": 1, "Prices": [{"ParamType": 2, "BaseValue": 7}]}]},
                    "_dependency": true, "_dependencyList": [{"ref": "Stations/BuyStation"}],
                    "_autoBuy": false, "_dontDeactivate": false}]})"));
    });
    GameScene g(data.Dir());
    auto& points = g.Get<PointsFactory>();
    BasePointView* upgrade = nullptr;  // the level has an upgrade station of its own
    for (BasePointView* p : points.GetPointsViewTypeOf(PointType::UpgradePolicePoint))
        if (p->Owner()->Name() == "Upgrade") upgrade = p;
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(upgrade->Level(), 1);
    ASSERT_EQ(upgrade->Prices.size(), 1u);  // the level-0 price is below the start level
    EXPECT_EQ(upgrade->Prices[0].Type, G::Hard);
    EXPECT_FALSE(upgrade->Owner()->ActiveSelf());  // waits for the station for sale

    BasePointView* station = points.GetPointViewTypeOf(PointType::BuyPoint);
    station->Buy(G::Soft, station->Prices.at(0).Target);
    EXPECT_TRUE(upgrade->Owner()->ActiveSelf());
}

TEST(PointsFactory, PayingFromThePlayerBuysTheStation) {
    GameScene g;
    auto& points = g.Get<PointsFactory>();
    auto& items = g.Get<CollectableItemsFactory>();
    auto* player = g.runtime.GetScene().Create("Player")->AddComponent<TestPlayer>();
    items.SetPlayer(player);
    BasePointView* station = points.GetPointViewTypeOf(PointType::BuyPoint);
    ASSERT_NE(station, nullptr);
    auto* storage = station->Owner()->GetComponentInChildren<PointStorageView>();
    ASSERT_NE(storage, nullptr);
    const float price = station->Prices.at(0).Target;
    g.SetSoft(price + 20);
    int arrived = 0;
    auto sub = items.OnEndTransactionFromTo.Subscribe([&](CollectableItem*, IStorage*, IStorage* to) { arrived += to == storage; });

    // The drain a buy spot runs: one affordable step at a time, each flying as one coin.
    int steps = 0;
    while (!station->IsBought() && steps < 1000) {
        const PointPrice& due = station->Prices[0];
        const float step = station->SetSpendCurrenValue(due.Target - due.Current);
        points.BuyPoint(station, step, storage, G::Soft);
        station->Buy(G::Soft, step);
        ++steps;
    }
    EXPECT_TRUE(station->IsBought());
    EXPECT_EQ(station->Level(), 1);
    EXPECT_EQ(g.installer.Game().Currency(G::Soft), 20.0f);
    g.Frames(120);
    EXPECT_EQ(arrived, steps);
    EXPECT_EQ(items.GetItemCountFromStorage(storage, G::Soft), 0);  // paid coins vanish on arrival

    // The deferred form waits for the collect delay.
    points.BuyPoint(station, storage, G::Soft, 5);
    EXPECT_EQ(g.installer.Game().Currency(G::Soft), 20.0f);
    g.Frames(30);
    EXPECT_EQ(g.installer.Game().Currency(G::Soft), 15.0f);
}

TEST(PointsFactory, TheStateDumpListsTheStations) {
    testing_support::TempDir tmp;
    Game game({STACKADE_DATA_DIR, tmp / "prefs.json", {}});
    ASSERT_TRUE(game.Start());
    game.Frame(engine::Time::FixedStep);
    const nlohmann::json dump = game.Dump()["points"];
    const BasePointView* station = game.Installer()->Container().Resolve<PointsFactory>()->GetPoints().at(1);
    const engine::Vec3 at = station->GetTransform().Position();
    ASSERT_EQ(dump.size(), game.Installer()->Container().Resolve<PointsFactory>()->GetPoints().size());
    nlohmann::json common = dump[1];
    common.erase("player_inside");  // the buy spot's own field
    EXPECT_EQ(common, (nlohmann::json{{"id", 1},
                                       {"type", "BuyPoint"},
                                       {"position", {at.x, at.y, at.z}},
                                       {"level", 0},
                                       {"bought", false},
                                       {"remaining_money", 0},
                                       {"owed", station->Prices.at(0).Target},
                                       // Shown, and its 2 m pad is the outline to stand in.
                                       {"active", true},
                                       {"zone", {at.x - 1, at.z - 1, at.x + 1, at.z + 1}},
                                       {"zone_shown", true}}));
    EXPECT_EQ(dump[0]["type"], "MoneyStore");
    // The gate's zone is its repair zone, in front of it; a weapon not bought yet is hidden.
    for (const auto& p : dump) {
        if (p["type"] == "Gate") {
            ASSERT_TRUE(p.contains("zone")) << p.dump();
            EXPECT_LT(p["zone"][3].get<float>(), p["position"][2].get<float>()) << p.dump();
        }
        if (p["type"] == "ShootWeapon" && p["position"][0] == 5.0) {
            EXPECT_EQ(p["active"], false) << p.dump();
        }
    }
}
