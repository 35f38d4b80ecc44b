#pragma once
// Runs the loading steps one after the other and reports progress; when the last step ends
// the game is loaded. Steps that end at once chain inside StartLoader. The composition root
// hands over the steps; the interface answers OnLoadedGame (the loading window closes).
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "game/core/BaseComponent.h"

namespace game {

class LoadingSystem {
public:
    enum class LoaderState : int { GameLoading = 0, LevelLoading = 1 };

    engine::Event<> OnLoadedGame;
    engine::Event<float> OnUpdateProgress;

    // A game load runs `gameSteps` and then `levelStep`; a level load runs `levelStep` only.
    LoadingSystem(std::vector<BaseComponent*> gameSteps, BaseComponent* levelStep)
        : _gameSteps(std::move(gameSteps)), _levelStep(levelStep) {}
    ~LoadingSystem();

    void StartLoader(LoaderState state);
    void Loading() { StartLoader(LoaderState::GameLoading); }

    float Progress() const { return _loadingProgress; }
    bool Running() const { return _currentStep != nullptr; }
    const BaseComponent* CurrentStep() const { return _currentStep; }

private:
    void RunNextStep();
    void OnStepEnd();

    std::vector<BaseComponent*> _gameSteps;
    BaseComponent* _levelStep;
    LoaderState _state = LoaderState::GameLoading;
    std::vector<BaseComponent*> _steps;
    BaseComponent* _currentStep = nullptr;
    engine::Subscription _stepEnd;
    float _loadingProgress = 0;
};

}  // namespace game
