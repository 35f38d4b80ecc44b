/*
 * Holds the game state and the saved numbers for level, money, waves and play minutes. The
 * constructor only subscribes to the loader; Construct then resolves the factories, and Init uses
 * them to create the parameters, so the three must run in that order. Before Init the plain
 * getters fall back to defaults, but changing the level or money, or asking whether money
 * suffices, needs the parameters to exist. From then on the loader's end switches the state to
 * Play, and a looping timer drives the analytics events.
 */
#include "game/core/GameSystem.h"

#include "engine/core/Container.h"
#include "game/core/AppEventProvider.h"
#include "game/core/GameFlags.h"
#include "game/core/LevelSystem.h"
#include "game/core/LevelView.h"
#include "game/core/LoadingSystem.h"
#include "game/economy/GameBalanceConfigs.h"
#include "game/economy/GameParam.h"
#include "game/economy/GameParamFactory.h"
#include "game/economy/GameProgress.h"
#include "game/economy/GameProgressFactory.h"
#include "game/economy/ProjectSettings.h"

namespace game {

const char* GameStateName(GameSystem::GameState state) {
    switch (state) {
        case GameSystem::GameState::Loading: return "Loading";
        case GameSystem::GameState::Play: return "Play";
        case GameSystem::GameState::Pause: return "Pause";
    }
    return "Unknown";
}

GameSystem::GameSystem(LoadingSystem& loader, LevelSystem& levels) : _levels(levels) {
    _loadedGame = loader.OnLoadedGame.Subscribe([this] { OnLoadedGame(); });
    // Loading counts as paused too, since GamePaused is true for everything but Play; the debug
    // keys, for one, stay off until loading ends.
    _state = GameState::Loading;
}

void GameSystem::Construct(engine::Container& c) {
    _projectSettings = c.Resolve<ProjectSettings>();
    _flags = c.Resolve<GameFlags>();
    _balance = c.Resolve<GameBalanceConfigs>();
    _params = c.Resolve<GameParamFactory>();
    _progresses = c.Resolve<GameProgressFactory>();
    _eventProvider = c.Resolve<AppEventProvider>();
}

void GameSystem::Init() {
    const BalanceConfig& balance = _balance->DefaultBalance();
    // Saved parameters: when they exist already (a reload), these are returned unchanged.
    _params->CreateParam(this, GameParamType::DailyQuestsRewardReceived, 0, true);
    _level = &_params->CreateParam(this, GameParamType::Level, 1, true);
    _soft = &_params->CreateParam(this, GameParamType::Soft, balance.StartSoft, true);
    _hard = &_params->CreateParam(this, GameParamType::Hard, 0, true);
    _levelTimer = &_params->CreateParam(this, GameParamType::Timer, 1, true);
    _currentWaveOnLevel = &_params->CreateParam(this, GameParamType::CurrentWaveOnLevel,
                                                static_cast<float>(balance.CurrentWaveOnLevel), true);

    // The Timer key is used twice: in the parameter factory it names the saved minute count, here
    // the running 60-second loop that advances it.
    _timer = &_progresses->LoopedTimer(this, GameParamType::Timer, 60);
    _timerDone = _timer->CompletedEvent.Subscribe([this] { OnCompleteTimer(); });
}

int GameSystem::Level() const {
    if (_projectSettings && _projectSettings->DevBuild) {
        // A development build may run a level placed by hand, whatever number is saved, so the id
        // comes from the level object itself. It is 0 while no level is loaded.
        const LevelView* level = _levels.CurrentLevel();
        return level ? level->Id() : 0;
    }
    return _level ? static_cast<int>(_level->Value) : 1;
}

// Changes only the saved number; the running level stays until LevelSystem::LoadNextLevel reads
// the new one.
void GameSystem::IncLevel() { _level->Change(+1); }
// The wave system reports its waves; before Init there is no count to keep.
void GameSystem::IncrementWaveOnLevel() {
    if (_currentWaveOnLevel) _currentWaveOnLevel->Change(+1);
}
void GameSystem::ResetWaveOnLevel() {
    if (_currentWaveOnLevel) _currentWaveOnLevel->SetValue(0, true);
}
// Overwrites the wave counter, not the level or the money. Unlike the two methods above, it needs
// Init to have run.
void GameSystem::SetValue(int value) { _currentWaveOnLevel->SetValue(static_cast<float>(value), true); }

void GameSystem::AddCurrency(GameParamType type, float value) {
    // Types other than Hard and Soft fall through both tests and change nothing.
    if (type == GameParamType::Hard) _hard->Change(value);
    if (type == GameParamType::Soft) _soft->Change(value);
}

void GameSystem::SpendCurrency(GameParamType type, float value, SpendCurrencyPlace) {
    // No clamp and no check: every caller asks IsEnoughCurrency first.
    if (type == GameParamType::Hard) _hard->Change(-value);
    if (type == GameParamType::Soft) _soft->Change(-value);
}

bool GameSystem::IsEnoughCurrency(GameParamType type, float needed) const {
    // Having exactly the price is enough: 100 needed with 100 held is true. A type that is not a
    // currency is never affordable.
    if (type == GameParamType::Hard) return needed <= _hard->Value;
    if (type == GameParamType::Soft) return needed <= _soft->Value;
    return false;
}

float GameSystem::Currency(GameParamType type) const {
    if (type == GameParamType::Hard) return _hard ? _hard->Value : 0;
    if (type == GameParamType::Soft) return _soft ? _soft->Value : 0;
    return 0;
}

float GameSystem::WaveOnLevel() const { return _currentWaveOnLevel ? _currentWaveOnLevel->Value : 0; }
// Counts from 1 in a new game, so 0 means that Init has not run yet.
float GameSystem::PlayMinute() const { return _levelTimer ? _levelTimer->Value : 0; }

void GameSystem::OnLoadedGame() {
    // One shot: the loader raises this event after later level loads as well, and those must not
    // override a state set in the meantime.
    _loadedGame.Reset();
    _state = GameState::Play;
}

void GameSystem::OnCompleteTimer() {
    // The finished minute is reported before the count moves on and the new one after it: at 1,
    // LevelFinish carries 1, the count becomes 2, and LevelStart carries 2. Swapping these lines
    // would shift the numbers.
    _eventProvider->TriggerEvent(AppEventType::Analytics, GameEvents::LevelFinish, {_levelTimer->Value});
    _levelTimer->Change(+1);
    _eventProvider->TriggerEvent(AppEventType::Analytics, GameEvents::LevelStart, {_levelTimer->Value});
}

}  // namespace game
