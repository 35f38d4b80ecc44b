#pragma once
// The small core the scene root watches: the game state that gates the frame loop, the
// persistent core parameters (level, money, premium currency, wave counter, play minute),
// the currency operations every shop uses, and the one-minute play timer for analytics.
#include "engine/core/Event.h"
#include "game/base/ITickableSystem.h"
#include "game/economy/GameParamType.h"
#include "game/economy/IGameParam.h"
#include "game/economy/IGameProgress.h"

namespace engine {
class Container;
}

namespace game {

class AppEventProvider;
class GameBalanceConfigs;
class GameFlags;
class GameParam;
class GameParamFactory;
class GameProgress;
class GameProgressFactory;
class LevelSystem;
class LoadingSystem;
struct ProjectSettings;

enum class SpendCurrencyPlace : int { None = 0, HardReturnToGameWindow = 1 };

class GameSystem : public IGameParam, public IGameProgress, public ITickableSystem {
public:
    enum class GameState : int { Loading = 0, Play = 1, Pause = 2 };

    GameSystem(LoadingSystem& loader, LevelSystem& levels);
    // Field injection: the remaining collaborators, resolved once every system exists.
    void Construct(engine::Container& container);

    // The game's saved parameters and its minute timer (run by the container).
    void Init();

    int Level() const;
    bool GamePaused() const { return _state != GameState::Play; }
    GameState State() const { return _state; }
    void SetState(GameState state) { _state = state; }

    void IncLevel();
    void IncrementWaveOnLevel();
    void ResetWaveOnLevel();
    void SetValue(int value);

    void AddCurrency(GameParamType type, float value);
    void SpendCurrency(GameParamType type, float value, SpendCurrencyPlace place = SpendCurrencyPlace::None);
    bool IsEnoughCurrency(GameParamType type, float needed) const;
    float Currency(GameParamType type) const;
    float WaveOnLevel() const;
    float PlayMinute() const;

    // Bound under its own type only, so the loop never calls it.
    void Tick(float deltaTime) override {}

private:
    void OnLoadedGame();
    void OnCompleteTimer();

    const ProjectSettings* _projectSettings = nullptr;
    GameFlags* _flags = nullptr;
    const GameBalanceConfigs* _balance = nullptr;
    GameParamFactory* _params = nullptr;
    GameProgressFactory* _progresses = nullptr;
    AppEventProvider* _eventProvider = nullptr;
    LevelSystem& _levels;
    GameParam* _soft = nullptr;
    GameParam* _hard = nullptr;
    GameParam* _level = nullptr;
    GameParam* _currentWaveOnLevel = nullptr;
    GameParam* _levelTimer = nullptr;
    GameProgress* _timer = nullptr;
    GameState _state = GameState::Loading;
    engine::ScopedSubscription _loadedGame, _timerDone;
};

const char* GameStateName(GameSystem::GameState state);

}  // namespace game
