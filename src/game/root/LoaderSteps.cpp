/*
 * Implements the loader's steps, which share the scene container and each report completion
 * through End. Most finish inside Start, while the analytics and level steps wait for an event.
 * Their order matters: the balance is chosen before the player's parameters are created, and the
 * save is loaded after the systems are initialised.
 */
#include "game/root/LoaderSteps.h"

#include "game/core/AppEventProvider.h"
#include "game/core/LevelSystem.h"
#include "game/core/SceneData.h"
#include "game/economy/GameBalanceConfigs.h"
#include "game/save/SaveSystem.h"
#include "game/services/AnalyticsSystem.h"
#include "game/ui/UIFactory.h"
#include "game/ui/WindowsSystem.h"
#include "game/units/PlayerView.h"

namespace game {

void AnalyticsComponent::Start() {
    auto* analytics = _c.Resolve<AnalyticsSystem>();
    // Subscribed before Connect, so a report raised during that call is not missed.
    _connected = analytics->OnConnected.Subscribe([this] {
        // Dropped before End, so a later report cannot end this step twice.
        _connected.Reset();
        End();
    });
    analytics->Connect();
}

void GameBalanceInitializeComponent::Start() {
    _c.Resolve<GameBalanceConfigs>()->SetDefaultBalance();
    End();
}

void InitGameUI::Start() {
    auto* windows = _c.Resolve<WindowsSystem>();
    auto* scene = _c.Resolve<SceneData>();
    // Without a SceneData the windows are still initialised, with a null interface root.
    windows->InitWindows(scene ? scene->UI() : nullptr);
    windows->InitGamePlayElements();
    windows->UpdateLocalization();
    _c.Resolve<UIFactory>()->FindBadges();
    End();
}

void InitGameSystems::Start() {
    _c.InitAll();
    if (auto* player = _c.Resolve<PlayerView>()) player->CreateParameters();  // the balance is set now
    End();
}

void SaveLoaderComponent::Start() {
    _c.Resolve<SaveSystem>()->Load();
    _c.Resolve<AppEventProvider>()->TriggerEvent(AppEventType::Tutorial, GameEvents::SaveLoaded);
    End();
}

void LevelLoaderComponent::Start() {
    auto* levels = _c.Resolve<LevelSystem>();
    // Subscribed afresh on each Start, since this step runs again for every level load.
    _loaded = levels->OnLoadedLevel.Subscribe([this] {
        _loaded.Reset();
        End();
    });
    // If the level reports within this call, End has already run when GameStart is reached.
    levels->LoadNextLevel();
    levels->GameStart();
}

}  // namespace game
