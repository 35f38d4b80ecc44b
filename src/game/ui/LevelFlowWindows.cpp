/*
 * Maps three loading and level events to window calls, resolving the window system afresh in each
 * handler and doing nothing if it is absent. The handlers capture this, so the subscriptions are
 * kept as members.
 */
#include "game/ui/LevelFlowWindows.h"

#include "engine/core/Container.h"
#include "game/core/GameFlags.h"
#include "game/core/LevelSystem.h"
#include "game/core/LoadingSystem.h"
#include "game/ui/GameWindow.h"
#include "game/ui/LoadingWindow.h"
#include "game/ui/WindowsSystem.h"

namespace game {

LevelFlowWindows::LevelFlowWindows(engine::Container& container, LoadingSystem& loader, LevelSystem& levels)
    : _container(container) {
    _loadedGame = loader.OnLoadedGame.Subscribe([this] { OnLoadedGame(); });
    _loadedLevel = levels.OnLoadedLevel.Subscribe([this] { OnLoadedLevel(); });
    _playLevel = levels.OnPlayLevel.Subscribe([this] { OnPlayLevel(); });
}

void LevelFlowWindows::OnLoadedGame() {
    if (auto* windows = _container.Resolve<WindowsSystem>()) windows->CloseWindow<LoadingWindow>();
}

void LevelFlowWindows::OnLoadedLevel() {
    auto* flags = _container.Resolve<GameFlags>();
    auto* windows = _container.Resolve<WindowsSystem>();
    // Before the tutorial is finished the window waits for OnPlayLevel, which has no such
    // condition. Afterwards both events ask for it.
    if (flags && flags->Has(GameFlag::TutorialFinished) && windows) windows->OpenWindow<GameWindow>();
}

void LevelFlowWindows::OnPlayLevel() {
    if (auto* windows = _container.Resolve<WindowsSystem>()) windows->OpenWindow<GameWindow>();
}

}  // namespace game
