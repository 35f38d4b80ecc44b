#pragma once
// Runs the loading steps one after the other and reports progress; when the last step ends
// the game is loaded. Steps that end at once chain inside StartLoader.
#include <vector>

#include "engine/core/Event.h"
#include "game/core/BaseComponent.h"

namespace engine {
class Container;
}

namespace game {

class WindowsSystem;

class LoadingSystem {
public:
    enum class LoaderState : int { GameLoading = 0, LevelLoading = 1 };

    engine::Event<> OnLoadedGame;
    engine::Event<float> OnUpdateProgress;

    // Binds the loader steps in the container as single instances.
    explicit LoadingSystem(engine::Container& container);
    ~LoadingSystem();

    void StartLoader(LoaderState state);
    void Loading() { StartLoader(LoaderState::GameLoading); }

    float Progress() const { return _loadingProgress; }
    bool Running() const { return _currentStep != nullptr; }
    const BaseComponent* CurrentStep() const { return _currentStep; }

private:
    void RunNextStep();
    void OnStepEnd();

    engine::Container& _container;
    LoaderState _state = LoaderState::GameLoading;
    std::vector<BaseComponent*> _steps;
    BaseComponent* _currentStep = nullptr;
    engine::Subscription _stepEnd;
    float _loadingProgress = 0;
};

}  // namespace game
