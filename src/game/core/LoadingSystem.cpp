/*
 * Drives the steps as a chain of callbacks: RunNextStep starts the first step in the list, and its
 * OnEnd leads to OnStepEnd, which removes it and starts the next. OnLoadedGame follows once the
 * list is empty.
 */
#include "game/core/LoadingSystem.h"

#include <algorithm>

namespace game {

LoadingSystem::~LoadingSystem() { _stepEnd.Unsubscribe(); }

void LoadingSystem::StartLoader(LoaderState state) {
    _state = state;
    _steps.clear();
    // A level load has one step, so its only progress report is 1.
    if (state == LoaderState::GameLoading) _steps = _gameSteps;
    _steps.push_back(_levelStep);
    RunNextStep();
}

void LoadingSystem::RunNextStep() {
    _currentStep = _steps.front();
    // Subscribed before Start, since a step may end inside it and that signal would otherwise be
    // lost.
    _stepEnd = _currentStep->OnEnd.Subscribe([this] { OnStepEnd(); });
    _currentStep->Start();
}

void LoadingSystem::OnStepEnd() {
    // The finished step is still first in the list, so a game load reports
    // 1/6, 1/5, 1/4, 1/3, 1/2 and 1.
    auto pos = std::find(_steps.begin(), _steps.end(), _currentStep) - _steps.begin();
    _loadingProgress = static_cast<float>(pos + 1) / static_cast<float>(_steps.size());
    OnUpdateProgress.Raise(_loadingProgress);

    // The handle holds one subscription at a time, so it is released before the next step takes
    // it.
    _stepEnd.Unsubscribe();
    _steps.erase(_steps.begin() + pos);
    _currentStep = nullptr;

    if (!_steps.empty()) {
        RunNextStep();
        return;
    }
    OnLoadedGame.Raise();
}

}  // namespace game
