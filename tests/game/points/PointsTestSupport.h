#pragma once
// The real game scene with the first level loaded, and a station class whose editor values
// a test can set and whose hooks it counts.
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/core/GameSystem.h"
#include "game/core/InvokeSystem.h"
#include "game/core/LevelSystem.h"
#include "game/core/LevelView.h"
#include "game/economy/GameBalanceConfigs.h"
#include "game/economy/GameParam.h"
#include "game/economy/GameParamFactory.h"
#include "game/points/BasePointView.h"
#include "game/root/GameInstaller.h"
#include "game/root/ProjectInstaller.h"
#include "game/services/AnalyticsSystem.h"
#include "game/services/IAnalyticsAdapter.h"
#include "support/Landing.h"

namespace points_test {

using namespace game;

struct AnalyticsLog : IAnalyticsAdapter {
    explicit AnalyticsLog(std::vector<std::pair<GameEvents, EventArgs>>* s) : seen(s) {}
    void SendEvent(GameEvents e, const EventArgs& a) override { seen->emplace_back(e, a); }
    std::vector<std::pair<GameEvents, EventArgs>>* seen;
};

struct GameScene {
    // `land`: the player starts on the ground rather than in the helicopter.
    explicit GameScene(std::string dataDir = STACKADE_DATA_DIR, bool land = true)
        : project({std::move(dataDir), "", {}}), installer(project, runtime, [] {}) {
        engine::Time::ResetClock();
        // Deferred calls are process-wide: an earlier scene's calls must not reach this one.
        InvokeSystem::Clear();
        project.Analytics().AddAdapter(std::make_unique<AnalyticsLog>(&analytics));
        installer.InstallBindings();
        installer.Initialize();
        if (land) testing_support::LandNow(installer.Container());
    }
    template <typename T>
    T& Get() { return *installer.Container().Resolve<T>(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Frame(engine::Time::FixedStep, [this] { installer.Tick(); });
    }
    void SetSoft(float v) { Get<GameParamFactory>().GetParam<GameSystem>(GameParamType::Soft)->SetValue(v, true); }
    engine::GameObject* LevelRoot() { return Get<LevelSystem>().CurrentLevel()->Owner(); }

    ProjectInstaller project;
    engine::Runtime runtime;
    GameInstaller installer;
    std::vector<std::pair<GameEvents, EventArgs>> analytics;
};

class TestPoint : public BasePointView {
public:
    void Init() override { ++inits; }
    void OnTryActivate() override { ++tryActivate; }
    void OnTryDeactivate() override { ++tryDeactivate; }
    void UpdateInfo() override { ++updateInfo; }
    void Play() override { ++plays; }
    void Tick(float) override { ++ticks; }
    void Block() override { ++blocks; }
    void TearDown() override {
        ++teardowns;
        BasePointView::TearDown();
    }

    // Editor values, as a template would write them.
    TestPoint& Kind(PointType t) { _type = t; return *this; }
    TestPoint& StartLevel(int l) { _startLevel = l; return *this; }
    TestPoint& Local(BasePointConfig c) { _overrideConfig = true; _localConfig = std::move(c); return *this; }
    TestPoint& DependsOn(std::vector<BasePointView*> list) { _dependency = true; _dependencyList = std::move(list); return *this; }
    TestPoint& AutoBuy() { _autoBuy = true; return *this; }
    TestPoint& DontDeactivate() { _dontDeactivate = true; return *this; }
    void SetSpendMoneyValue(float v) { _spendMoneyValue = v; }

    int inits = 0, tryActivate = 0, tryDeactivate = 0, updateInfo = 0, plays = 0, ticks = 0, blocks = 0, teardowns = 0;
};

// A configuration whose prices are (level, kind, amount) triples.
inline BasePointConfig Priced(std::vector<std::tuple<int, GameParamType, float>> prices) {
    BasePointConfig c;
    for (auto& [level, type, amount] : prices) {
        if (c.Prices.empty() || c.Prices.back().Level != level) c.Prices.push_back({level, {}});
        c.Prices.back().Prices.push_back({type, amount});
    }
    return c;
}

// A station on its own object under `parent`, with its collaborators.
inline TestPoint& AddPoint(GameScene& g, engine::GameObject* parent, const std::string& name) {
    engine::GameObject* o = g.runtime.GetScene().Create(name, parent);
    auto* p = o->AddComponent<TestPoint>();
    p->Construct(g.installer.Container());
    return *p;
}

}  // namespace points_test
