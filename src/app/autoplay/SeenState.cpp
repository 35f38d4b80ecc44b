#include "app/autoplay/SeenState.h"

#include <cmath>

#include "engine/time/Time.h"
#include "game/core/GameSystem.h"
#include "game/defence/AIFactory.h"
#include "game/defence/CopterView.h"
#include "game/defence/EnemiesWaveSystem.h"
#include "game/defence/GateView.h"
#include "game/points/PointsFactory.h"
#include "game/root/Game.h"
#include "game/root/GameInstaller.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/UpgradePoliceWindow.h"
#include "game/ui/WindowsSystem.h"
#include "game/units/PlayerView.h"

namespace app::autoplay {

nlohmann::json SeenState::Of(const game::Game& g) {
    using namespace game;
    nlohmann::json d;
    GameInstaller* installer = g.Installer();
    if (!installer) return d;
    GameSystem& game = installer->Game();
    auto& c = installer->Container();
    d["state"] = GameStateName(game.State());
    d["time"] = std::round(engine::Time::UnscaledNow() * 1000.0) / 1000.0;
    d["level"] = game.Level();
    d["soft"] = game.Currency(GameParamType::Soft);
    d["hard"] = game.Currency(GameParamType::Hard);
    d["wave"] = game.WaveOnLevel();
    auto& windows = d["windows"] = nlohmann::json::array();
    if (auto* w = c.Resolve<WindowsSystem>()) {
        for (const auto& name : w->OpenWindowNames()) windows.push_back(name);
        if (auto* upgrades = w->GetWindow<UpgradePoliceWindow>(); upgrades && upgrades->IsOpened())
            d["upgrade_window"] = upgrades->Dump();
    }
    auto* points = c.Resolve<PointsFactory>();
    if (points) d["points"] = points->Dump();
    auto& gates = d["gates"] = nlohmann::json::array();
    if (points)
        for (BasePointView* p : points->GetPointsViewTypeOf(PointType::Gate))
            if (auto* gate = dynamic_cast<GateView*>(p))
                gates.push_back(gate->Dump());
    if (auto* player = c.Resolve<PlayerView>()) d["player"] = player->Dump();
    if (auto* ai = c.Resolve<AIFactory>()) {
        d["enemies"] = ai->Dump();
        d["staff"] = ai->DumpStaff();
    }
    if (auto* waves = c.Resolve<EnemiesWaveSystem>()) {
        d["wave_state"] = waves->WaveState();
        d["victory"] = waves->Victory();
        d["copter"] = waves->Copter() ? waves->Copter()->Dump() : nlohmann::json("none");
    }
    if (auto* tutorial = c.Resolve<TutorialSystem>()) d["tutorial"] = tutorial->Dump();
    return d;
}

}  // namespace app::autoplay
