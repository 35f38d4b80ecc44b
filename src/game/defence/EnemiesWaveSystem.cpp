/*
 * Runs a level's waves as a cycle of delay, running wave and finish, driven by timers and by the
 * deaths of registered targets. SetupWaves copies the wave list, StartSchedule builds the timers,
 * and StartWave and WaveFinish then hand over to each other until the list ends. After that a
 * repeating check waits for the last enemy and declares victory. The schedule needs both the
 * landing, where there is a helicopter, and the level's play event, in either order. Pointers to
 * the current, next and measured wave point into the copied list.
 */
#include "game/defence/EnemiesWaveSystem.h"

#include <algorithm>

#include "engine/core/Container.h"
#include "engine/log/Log.h"
#include "game/base/GameEvents.h"
#include "game/base/IAttackTarget.h"
#include "game/core/AppEventProvider.h"
#include "game/core/GameFlags.h"
#include "game/core/GameSystem.h"
#include "game/core/LevelSystem.h"
#include "game/core/LevelView.h"
#include "game/defence/CopterView.h"
#include "game/economy/GameBalanceConfigs.h"
#include "game/economy/GameProgressFactory.h"
#include "game/ui/VictoryWindow.h"
#include "game/ui/WindowsSystem.h"
#include "game/units/BaseUnitView.h"

namespace game {

EnemiesWaveSystem::~EnemiesWaveSystem() {
    // The handlers capture this object, and a target may live longer than it does.
    for (engine::Subscription& s : _targetSubscriptions) s.Unsubscribe();
}

void EnemiesWaveSystem::Construct(engine::Container& container) {
    _progresses = container.Resolve<GameProgressFactory>();
    _flags = container.Resolve<GameFlags>();
    _balance = container.Resolve<GameBalanceConfigs>();
    _game = container.Resolve<GameSystem>();
    _events = container.Resolve<AppEventProvider>();
    _windows = container.Resolve<WindowsSystem>();
    _levels = container.Resolve<LevelSystem>();
    if (_levels) {
        // The waves are set up before the landing is reported, because StartSchedule reads the
        // list they fill.
        _allInited = _levels->OnAllInited.Subscribe([this] {
            SetupWaves();
            // A level without a helicopter starts its waves at once.
            if (!_copter) OnLanded();
        });
        _playLevel = _levels->OnPlayLevel.Subscribe([this] {
            _levelPlaying = true;
            // The landing came first, so the schedule it asked for starts now; clearing the note
            // keeps a repeated play event from starting it again.
            if (_landedBeforePlay) {
                _landedBeforePlay = false;
                StartSchedule();
            }
        });
        _levelDestroyed = _levels->OnDestroyLevel.Subscribe([this] {
            _levelPlaying = _landedBeforePlay = false;
            ClearTargets();
        });
    }
}

// A level that waits on the main window for its play button keeps its waves back until then:
// nobody is there to defend the gate yet.
void EnemiesWaveSystem::OnLanded() {
    if (_levelPlaying) StartSchedule();
    else _landedBeforePlay = true;
}

void EnemiesWaveSystem::AttachCopter(CopterView* copter) {
    _copter = copter;
    // Drops the link to an earlier helicopter, whose landing must not start this schedule.
    _copterDone.Reset();
    if (copter) _copterDone = copter->OnCopterDone.Subscribe([this] { OnLanded(); });
}

void EnemiesWaveSystem::DetachCopter(CopterView* copter) {
    // A helicopter that detaches late must not cut off the one that has since taken its place.
    if (_copter != copter) return;
    _copterDone.Reset();
    _copter = nullptr;
}

void EnemiesWaveSystem::SetupWaves() {
    if (!_balance || !_game) return;
    SetupWaves(LevelWaves(), static_cast<int>(_game->WaveOnLevel()));
}

const std::vector<WaveData>& EnemiesWaveSystem::LevelWaves() const {
    // Static, so that the returned reference stays valid when there are no waves to give.
    static const std::vector<WaveData> none;
    if (!_balance || !_game) return none;
    const auto& levels = _balance->DefaultBalance().WavesData;
    // By the level template's id: past the last template the last one replays, waves and all.
    const LevelView* level = _levels ? _levels->CurrentLevel() : nullptr;
    // Levels are numbered from 1 and the list from 0: level 3 reads index 2. A number outside the
    // list gives no waves.
    const int index = (level ? level->Id() : _game->Level()) - 1;
    if (index >= 0 && index < static_cast<int>(levels.size())) return levels[static_cast<std::size_t>(index)].WavesOnLevel;
    return none;
}

void EnemiesWaveSystem::SetupWaves(const std::vector<WaveData>& waves, int startWave) {
    _wavesData = waves;
    // These pointed into the old contents of _wavesData, which the assignment above has replaced.
    _currentWaveData = _nextWaveData = _needWaveData = nullptr;
    _running = false;
    _victory = false;
    _currWave = startWave;
    // An index just past the end replays the last wave: with 5 waves, 5 becomes 4. With an empty
    // list 0 becomes -1, which WaveAt turns into null.
    if (_currWave == static_cast<int>(_wavesData.size())) _currWave = _currWave - 1;
    engine::Log::Info("Start wave {0}, MaxAsistance {1}", _currWave, _maxAsistance);
}

// The pointer is good until the next SetupWaves replaces the list.
const WaveData* EnemiesWaveSystem::WaveAt(int index) const {
    if (index < 0 || index >= static_cast<int>(_wavesData.size())) return nullptr;
    return &_wavesData[static_cast<std::size_t>(index)];
}

void EnemiesWaveSystem::StartSchedule() {
    if (!_progresses) return;
    // Each Id is overwritten with the wave's own index, which is what makes Id + 1 a valid way to
    // look up the next wave.
    for (std::size_t i = 0; i < _wavesData.size(); ++i) _wavesData[i].Id = static_cast<int>(i);
    // A saved index beyond the schedule (another balance) leaves the level without waves.
    _currentWaveData = _needWaveData = WaveAt(_currWave);
    if (!_currentWaveData) return;
    _victory = false;

    _waveDelayProgress = &_progresses->Timer(this, GameParamType::None, _currentWaveData->Delay);
    _waveDelayProgress->SetTarget(_currentWaveData->Delay);
    // Clearing first keeps a restarted schedule from reporting progress through two handlers.
    _waveDelayProgress->UpdatedEvent.Clear();
    _waveDelayProgress->UpdatedEvent.Listen([this] { OnDelayWave.Raise(_waveDelayProgress->ProgressValue()); });
    _startWaveSub.Unsubscribe();
    _startWaveSub = _waveDelayProgress->CompletedEvent.Subscribe([this] { StartWave(); });
    _waveDelayProgress->Play();

    _waveTime = &_progresses->Timer(this, GameParamType::Timer, static_cast<float>(_currentWaveData->WaveDuration));
    _waveTime->UpdatedEvent.Clear();
    _waveTime->UpdatedEvent.Listen([this] { OnDelayUpdate.Raise(FillProcess(), static_cast<int>(_waveTargets.size())); });
    SubscribeWaveFinish();
    // The duration starts to count in StartWave, not during the delay before it.
    _waveTime->Pause();

    // Polls for the last enemy, and stays paused until no further wave is left.
    _winProgress = &_progresses->LoopedTimer(this, GameParamType::TakeItemTimer, WinCheckInterval);
    _winProgress->CompletedEvent.Clear();
    _winProgress->CompletedEvent.Listen([this] { CheckLastEnemy(); });
    _winProgress->Reset();
    _winProgress->Pause();

    OnWaveSystemInited.Raise();

    _asistantTrackProgress =
        &_progresses->LoopedTimer(this, GameParamType::CheckRewardTimer, AsistantTrackInterval);
    _asistantTrackProgress->CompletedEvent.Clear();
    _asistantTrackProgress->CompletedEvent.Listen([this] { StartTrackingAsistant(); });
    _asistantTrackProgress->Pause();
    _asistantTrackProgress->Reset();
}

void EnemiesWaveSystem::SubscribeWaveFinish() {
    // Dropping the old subscription first keeps one timer completion from finishing two waves.
    UnsubscribeWaveFinish();
    if (_waveTime) _waveFinishSub = _waveTime->CompletedEvent.Subscribe([this] { WaveFinish(); });
}

void EnemiesWaveSystem::UnsubscribeWaveFinish() { _waveFinishSub.Unsubscribe(); }

void EnemiesWaveSystem::ContinueSpawn() {
    if (_waveDelayProgress) _waveDelayProgress->Play();
}

// Without the CanSpawnEnemies flag the wave does not begin: the delay is rewound and paused, and
// ContinueSpawn has to play it again to get back here.
void EnemiesWaveSystem::StartWave() {
    _canShowAsistants = false;
    if (!_flags || !_flags->Has(GameFlag::CanSpawnEnemies)) {
        _waveDelayProgress->Reset();
        _waveDelayProgress->Pause();
        return;
    }
    _running = true;
    // The generators choose their groups inside this call, before the wave's duration starts to
    // count.
    OnWaveStart.Raise(_currentWaveData);
    if (_waveTime) _waveTime->Play();
    if (!_currentWaveData) return;
    _nextWaveData = WaveAt(_currentWaveData->Id + 1);
    if (!_nextWaveData) return;
    // It is the next wave's DelayType that decides how this one ends. With waveEnded the duration
    // no longer counts and the last target's death finishes the wave; with time the duration can
    // finish it as well. The last wave has no successor, so it keeps the subscription as it
    // stands.
    switch (_nextWaveData->DelayType) {
        case WaveDelayType::waveEnded: UnsubscribeWaveFinish(); break;
        case WaveDelayType::time: SubscribeWaveFinish(); break;
        default: break;
    }
}

// Called by the duration timer or by the death of the last target. The listeners get the finished
// wave and its successor before the current pointer moves on.
void EnemiesWaveSystem::WaveFinish() {
    _running = false;
    _canShowAsistants = true;
    OnWaveFinish.Raise(_currentWaveData, _nextWaveData);
    // Each finished wave spends one from this allowance, and at 0 no more assistants are asked
    // for.
    if (_maxAsistance > 0) {
        --_maxAsistance;
        OnSpawnAssistant.Raise(_currentWaveData);
    }
    _currentWaveData = _currentWaveData ? WaveAt(_currentWaveData->Id + 1) : nullptr;
    // After the last wave the current pointer is null, but this one stays, so FillProcess can go
    // on measuring that wave.
    if (_currentWaveData) _needWaveData = _currentWaveData;
    if (_waveTime) {
        _waveTime->Reset();
        _waveTime->Pause();
    }
    OnWaveEnd.Raise();
    if (_game) _game->IncrementWaveOnLevel();
    if (!_waveDelayProgress) return;
    if (_currentWaveData) {
        _waveDelayProgress->SetTarget(_currentWaveData->Delay);
        _startWaveSub.Unsubscribe();
        _startWaveSub = _waveDelayProgress->CompletedEvent.Subscribe([this] { StartWave(); });
        // The next delay runs by itself only with both flags set; otherwise it waits, rewound, for
        // ContinueSpawn.
        const bool automatic =
            _flags && _flags->Has(GameFlag::BuyHelper) && _flags->Has(GameFlag::AsistantStartWorking);
        _waveDelayProgress->Reset();
        if (automatic) _waveDelayProgress->Play();
        else _waveDelayProgress->Pause();
    } else {
        // No wave is left, yet enemies may still be alive, so the victory check starts polling.
        if (_winProgress) _winProgress->Play();
        _waveDelayProgress->Pause();
    }
}

void EnemiesWaveSystem::AddTarget(IAttackTarget* target) {
    // A target listed twice would need two deaths, while its entry is removed just once.
    if (!target || std::find(_waveTargets.begin(), _waveTargets.end(), target) != _waveTargets.end()) return;
    // The two lists grow and shrink together: entry i of one belongs to entry i of the other,
    // which OnTargetDie relies on.
    _waveTargets.push_back(target);
    _targetSubscriptions.push_back(target->OnDie.Subscribe([this](IAttackTarget* t) { OnTargetDie(t); }));
}

void EnemiesWaveSystem::ClearTargets() {
    // The enemies go back to their pools with the level: a pointer kept here could be an
    // enemy of the next level, counted before it is ever added.
    for (engine::Subscription& s : _targetSubscriptions) s.Unsubscribe();
    _targetSubscriptions.clear();
    _waveTargets.clear();
}

void EnemiesWaveSystem::OnTargetDie(IAttackTarget* target) {
    auto it = std::find(_waveTargets.begin(), _waveTargets.end(), target);
    if (it == _waveTargets.end()) return;
    const auto index = static_cast<std::size_t>(it - _waveTargets.begin());
    _targetSubscriptions[index].Unsubscribe();
    _targetSubscriptions.erase(_targetSubscriptions.begin() + static_cast<std::ptrdiff_t>(index));
    _waveTargets.erase(it);
    // Raised after the removal, so listeners see the remaining targets without the dead one.
    OnEnemyDie.Raise(target);
    if (!_waveTargets.empty()) return;
    if (_nextWaveData) {
        // Stragglers of a wave that already ended by time must not finish the next wave
        // before it has started.
        if (!_running) return;
        if (_events) _events->TriggerEvent(AppEventType::Tutorial, GameEvents::DefeatAllEnemies);
        WaveFinish();
    } else if (_winProgress) {
        _winProgress->Play();
    }
}

void EnemiesWaveSystem::CheckLastEnemy() {
    // The timer is a looped one, so while enemies remain this returns and is tried again at the
    // next interval.
    if (!_waveTargets.empty()) return;
    _winProgress->Reset();
    _winProgress->Pause();
    // Set before OnReload drops the timers, so that WaveState says finished rather than none.
    _victory = true;
    OnAllWavesEnded.Raise();
    if (_game) _game->ResetWaveOnLevel();
    _maxAsistance = StartMaxAsistance;
    // Comes after the rewind above, because it sets _winProgress to null.
    OnReload();
    if (_copter) _copter->ClimbPlayer();
    // The loop walks a copy of the stack, since closing windows may change the stack itself.
    if (_windows) {
        // The level is over: a window the player still has open (an upgrade station's) gives
        // way, or the victory window would find the slot taken and the level never move on.
        for (BaseWindow* w : std::vector<BaseWindow*>(_windows->Stack())) _windows->CloseWindow(w);
        _windows->OpenWindow<VictoryWindow>({std::any(VictoryReward)});
    }
}

void EnemiesWaveSystem::StartTrackAsistant(BaseUnitView* assistant) {
    _trackedAsistant = assistant;
    if (_asistantTrackProgress) _asistantTrackProgress->Play();
}

// Waits, interval by interval, until no target is left, then announces the assistant if one is
// still held and the allowance is not spent, and stops its own timer.
void EnemiesWaveSystem::StartTrackingAsistant() {
    if (!_waveTargets.empty()) return;
    if (_maxAsistance > 0 && _trackedAsistant) OnStartTrackingAsistant.Raise(_trackedAsistant.Get());
    _asistantTrackProgress->Reset();
    _asistantTrackProgress->Pause();
}

void EnemiesWaveSystem::OnReload() {
    _startWaveSub.Unsubscribe();
    _waveFinishSub.Unsubscribe();
    // Ends the timers owned by this object; the pointers to them are cleared together on the next
    // line.
    if (_progresses) _progresses->RemoveProgresses(this);
    _waveDelayProgress = _waveTime = _winProgress = _asistantTrackProgress = nullptr;
    _running = false;
    // Drops the listeners too, so a generator has to subscribe again, as its SetConfig does, to
    // hear the next waves.
    OnWaveFinish.Clear();
    OnWaveStart.Clear();
}

// Gives the share of the wave that is not alive now: sub-groups of 6 and 4 make 10, and with 4
// targets left the result is 0.6. A wave with no enemies gives 0 instead of dividing by zero.
float EnemiesWaveSystem::FillProcess() const {
    if (!_needWaveData) return 0.0f;
    int total = 0;
    for (const WaveEnemiesData& group : _needWaveData->EnemiesData)
        for (const EnemiesData& sub : group.Enemies) total += sub.Amount;
    if (total == 0) return 0.0f;
    return 1.0f - static_cast<float>(_waveTargets.size()) / static_cast<float>(total);
}

// The order of the tests matters: victory comes first because the timers are already gone by then,
// and a null current wave counts as finished only once a schedule exists.
const char* EnemiesWaveSystem::WaveState() const {
    if (_victory) return "finished";
    if (!_waveDelayProgress) return "none";
    if (_running) return "running";
    if (!_currentWaveData) return "finished";
    return "delay";
}

}  // namespace game
