#pragma once
// The level's schedule of enemy waves: the pause before each wave, the wave's duration, when
// a wave counts as finished and when the level is won.
//
//   waves.SetupWaves();          // the level's waves and the starting index (all inited)
//   waves.StartSchedule();       // the helicopter has landed: the first delay runs
//   waves.AddTarget(enemy);      // each spawned enemy, until its OnDie
//
// Four timers drive it: the delay before a wave, the wave's duration, the victory check
// (every 0.5 s once the last wave has finished) and the announcement of the assistant that
// arrives after a wave. A wave starts only while the flag CanSpawnEnemies is set; otherwise it
// waits for ContinueSpawn, which runs the full delay again.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/WeakRef.h"
#include "game/economy/IGameProgress.h"
#include "game/economy/WaveData.h"

namespace engine {
class Container;
}

namespace game {

class AIEnemyBase;
class AppEventProvider;
class BaseUnitView;
class CopterView;
class GameBalanceConfigs;
class GameFlags;
class GameProgress;
class GameProgressFactory;
class GameSystem;
class LevelSystem;
class IAttackTarget;
class WindowsSystem;

class EnemiesWaveSystem : public IGameProgress {
public:
    static constexpr int StartMaxAsistance = 8;
    static constexpr float WinCheckInterval = 0.5f;
    static constexpr float AsistantTrackInterval = 0.2f;
    static constexpr float VictoryReward = 10.0f;

    engine::Event<const WaveData*> OnWaveStart;
    engine::Event<> OnWaveSystemInited;
    engine::Event<AIEnemyBase*> OnStartTrackingEnemy;
    // The assistant kind arrives with the staff; until then any unit.
    engine::Event<BaseUnitView*> OnStartTrackingAsistant;
    engine::Event<> OnWaveEnd;
    engine::Event<IAttackTarget*> OnEnemyDie;  // a tracked enemy of the wave died
    engine::Event<> OnAllWavesEnded;
    engine::Event<const WaveData*, const WaveData*> OnWaveFinish;
    // Fraction of the wave killed, enemies left.
    engine::Event<float, int> OnDelayUpdate;
    // Fraction of the delay elapsed.
    engine::Event<float> OnDelayWave;
    engine::Event<const WaveData*> OnSpawnAssistant;

    EnemiesWaveSystem() = default;
    EnemiesWaveSystem(const EnemiesWaveSystem&) = delete;
    EnemiesWaveSystem& operator=(const EnemiesWaveSystem&) = delete;
    ~EnemiesWaveSystem() override;

    // The timers, flags, balance, game system, event bus and windows; SetupWaves on the level
    // system's all-initialised event (and StartSchedule with it when the level has no helicopter).
    // StartSchedule waits for the level to play when the landing comes first.
    void Construct(engine::Container& container);
    // The helicopter of the level: its landing runs StartSchedule, victory lifts the player.
    void AttachCopter(CopterView* copter);
    void DetachCopter(CopterView* copter);

    // The level's waves from the balance and the saved wave index.
    void SetupWaves();
    // The current level's waves as the balance lists them (none when it lists none).
    const std::vector<WaveData>& LevelWaves() const;
    // The same with the schedule given directly (tools, fixtures).
    void SetupWaves(const std::vector<WaveData>& waves, int startWave);
    void StartSchedule();
    // The wave waiting for permission (or its delay) runs its delay again.
    void ContinueSpawn();
    void AddTarget(IAttackTarget* target);
    // Forgets every target (the level that spawned them is gone).
    void ClearTargets();
    void StartTrackEnemy(AIEnemyBase* enemy) { OnStartTrackingEnemy.Raise(enemy); }
    void StartTrackAsistant(BaseUnitView* assistant);
    // Removes the system's timers and drops the OnWaveFinish and OnWaveStart subscribers.
    void OnReload();

    int WavesOnLevel() const { return static_cast<int>(_wavesData.size()); }
    // 1 - registered targets / enemies of the wave the kill progress follows.
    float FillProcess() const;
    const WaveData* CurrentWave() const { return _currentWaveData; }
    const WaveData* NextWave() const { return _nextWaveData; }
    const std::vector<IAttackTarget*>& Targets() const { return _waveTargets; }
    bool CanShowAsistants() const { return _canShowAsistants; }
    int MaxAsistance() const { return _maxAsistance; }
    int CurrWave() const { return _currWave; }
    // "delay" (waiting for a wave), "running", "finished" (the last wave is over), or
    // "none" before the helicopter has landed.
    const char* WaveState() const;
    bool Victory() const { return _victory; }
    CopterView* Copter() const { return _copter; }

    GameProgress* WaveDelayProgress() const { return _waveDelayProgress; }
    GameProgress* WaveTime() const { return _waveTime; }
    GameProgress* WinProgress() const { return _winProgress; }

private:
    // The helicopter has landed (or the level has none): StartSchedule now, or once the level plays.
    void OnLanded();
    void StartWave();
    void WaveFinish();
    void OnTargetDie(IAttackTarget* target);
    void CheckLastEnemy();
    void StartTrackingAsistant();
    void SubscribeWaveFinish();
    void UnsubscribeWaveFinish();
    const WaveData* WaveAt(int index) const;

    GameProgressFactory* _progresses = nullptr;
    LevelSystem* _levels = nullptr;
    GameFlags* _flags = nullptr;
    const GameBalanceConfigs* _balance = nullptr;
    GameSystem* _game = nullptr;
    AppEventProvider* _events = nullptr;
    WindowsSystem* _windows = nullptr;
    CopterView* _copter = nullptr;

    std::vector<WaveData> _wavesData;
    const WaveData* _currentWaveData = nullptr;
    const WaveData* _nextWaveData = nullptr;
    const WaveData* _needWaveData = nullptr;
    std::vector<IAttackTarget*> _waveTargets;
    std::vector<engine::Subscription> _targetSubscriptions;  // parallel to _waveTargets
    engine::WeakRef<BaseUnitView> _trackedAsistant;
    bool _canShowAsistants = false;
    int _maxAsistance = StartMaxAsistance;
    int _currWave = 0;
    bool _running = false;
    bool _victory = false;

    GameProgress* _waveDelayProgress = nullptr;
    GameProgress* _waveTime = nullptr;
    GameProgress* _winProgress = nullptr;
    GameProgress* _asistantTrackProgress = nullptr;
    engine::Subscription _startWaveSub, _waveFinishSub;
    bool _levelPlaying = false;
    bool _landedBeforePlay = false;
    engine::ScopedSubscription _allInited, _copterDone, _playLevel, _levelDestroyed;
};

}  // namespace game
