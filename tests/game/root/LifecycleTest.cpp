// The engine runs the life-cycle hooks of the game's components, each once per life: a
// station built with its level, a unit handed out by a pool and a window of the scene, on
// the real game.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "../points/PointsTestSupport.h"
#include "engine/scene/Component.h"
#include "game/core/UpgradePlayerSystem.h"
#include "game/defence/AIEnemyBase.h"
#include "game/defence/AIFactory.h"
#include "game/points/PointsFactory.h"
#include "game/trucks/UpgradeTruckSystem.h"
#include "game/ui/SettingsWindow.h"
#include "game/ui/WindowsSystem.h"
#include "game/units/AIPoliceSystem.h"

using namespace points_test;
using engine::ComponentHook;
using H = ComponentHook;

namespace {

// Every hook the engine runs, counted per component, from before the game is built.
class HookCounts {
public:
    HookCounts() {
        engine::Component::ObserveHooks([this](const engine::Component& c, ComponentHook hook) { ++_counts[&c][hook]; });
    }
    ~HookCounts() { engine::Component::ObserveHooks({}); }

    // {Construct, Init, Reset, OnEnable, OnDisable, OnDestroy} so far.
    std::vector<int> Of(const engine::Component* c) const {
        std::vector<int> out;
        for (ComponentHook h : {H::Construct, H::Init, H::Reset, H::OnEnable, H::OnDisable, H::OnDestroy}) {
            auto it = _counts.find(c);
            int n = 0;
            if (it != _counts.end())
                if (auto hit = it->second.find(h); hit != it->second.end()) n = hit->second;
            out.push_back(n);
        }
        return out;
    }

private:
    std::map<const engine::Component*, std::map<ComponentHook, int>> _counts;
};

using Counts = std::vector<int>;  // Construct, Init, Reset, OnEnable, OnDisable, OnDestroy

}  // namespace

TEST(Lifecycle, AStationOfTheLevelGetsEachHookOncePerLifeThroughRestartsAndTheLevelsEnd) {
    HookCounts hooks;
    auto g = std::make_unique<GameScene>();
    BasePointView* station = g->Get<PointsFactory>().GetPointViewTypeOf(PointType::BuyPoint);
    ASSERT_NE(station, nullptr);
    ASSERT_TRUE(station->IsConfigured());
    EXPECT_EQ(hooks.Of(station), (Counts{1, 1, 0, 1, 0, 0}));

    // A restart keeps the level object: the station is configured again in the same life.
    g->Get<LevelSystem>().RestartLevel();
    g->Frames(2);
    EXPECT_TRUE(station->IsConfigured());
    EXPECT_EQ(hooks.Of(station), (Counts{1, 1, 0, 1, 0, 0}));

    // The level's end is the station's: OnDestroy, once.
    g->Get<LevelSystem>().DestroyLevel();
    g->Frames(1);
    EXPECT_EQ(hooks.Of(station)[5], 1);
    EXPECT_EQ(hooks.Of(station)[0], 1);
    EXPECT_EQ(hooks.Of(station)[1], 1);
}

TEST(Lifecycle, APooledUnitIsBuiltOnceAndReArmedOncePerHandOut) {
    HookCounts hooks;
    auto g = std::make_unique<GameScene>();
    auto& factory = g->Get<AIFactory>();
    AIEnemyBase* enemy = factory.SpawnEnemy();
    ASSERT_NE(enemy, nullptr);
    // Built when the pool filled up (Construct, Init), then handed out: Reset, OnEnable.
    EXPECT_EQ(hooks.Of(enemy), (Counts{1, 1, 1, 1, 0, 0}));
    g->Frames(3);

    factory.RemoveBaseEnemy(enemy);
    EXPECT_EQ(hooks.Of(enemy), (Counts{1, 1, 1, 1, 1, 0}));

    // The next hand-out of the same object: one more Reset and OnEnable, nothing rebuilt.
    AIEnemyBase* again = nullptr;
    for (int i = 0; i < 200 && again != enemy; ++i) again = factory.SpawnEnemy();
    ASSERT_EQ(again, enemy);
    EXPECT_EQ(hooks.Of(enemy), (Counts{1, 1, 2, 2, 1, 0}));

    // A unit out in the level when the game goes is switched off and destroyed with the
    // scene, once.
    g.reset();
    EXPECT_EQ(hooks.Of(enemy), (Counts{1, 1, 2, 2, 2, 1}));
}

TEST(Lifecycle, AWindowIsBuiltOnceAndEnabledOncePerOpening) {
    HookCounts hooks;
    auto g = std::make_unique<GameScene>();
    auto& windows = g->Get<WindowsSystem>();
    auto* settings = windows.GetWindow<SettingsWindow>();
    ASSERT_NE(settings, nullptr);
    const Counts built = hooks.Of(settings);
    EXPECT_EQ(built[0], 1);
    EXPECT_EQ(built[1], 1);
    EXPECT_EQ(built[2], 0);
    EXPECT_EQ(built[5], 0);
    const int enables = built[3];

    for (int opening = 1; opening <= 2; ++opening) {
        windows.OpenWindow<SettingsWindow>();
        g->Frames(30);
        EXPECT_EQ(hooks.Of(settings)[3], enables + opening);
        windows.CloseWindow<SettingsWindow>();
        g->Frames(30);
    }
    EXPECT_EQ(hooks.Of(settings)[0], 1);
    EXPECT_EQ(hooks.Of(settings)[1], 1);

    g.reset();
    EXPECT_EQ(hooks.Of(settings)[5], 1);
}

// The systems' hooks are the container's: the upgrade systems append level 1 of every
// table of the balance in their Init, so a second Init would show as a doubled list.
TEST(Lifecycle, TheSystemsAreInitialisedOnceAGameThroughRestartsAndTheNextLevel) {
    auto g = std::make_unique<GameScene>();
    const BalanceConfig& balance = g->Get<GameBalanceConfigs>().DefaultBalance();
    const auto sizes = [&g] {
        return std::vector<std::size_t>{g->Get<UpgradePlayerSystem>().UpgradableParams().size(),
                                        g->Get<AIPoliceSystem>().UpgradableParams().size(),
                                        g->Get<UpgradeTruckSystem>().UpgradableParams().size()};
    };
    const std::vector<std::size_t> tables = {balance.UpgradePlayerParamConfig.size(),
                                             balance.UpgradePoliceParamConfig.size(),
                                             balance.UpgradeTruckParamConfig.size()};
    ASSERT_GT(tables[0], 0u);
    EXPECT_EQ(sizes(), tables);

    g->Get<LevelSystem>().RestartLevel();
    g->Frames(2);
    EXPECT_EQ(sizes(), tables);

    g->Get<LevelSystem>().DestroyLevel();
    g->Get<LevelSystem>().LoadNextLevel();
    g->Frames(2);
    EXPECT_EQ(sizes(), tables);
}
