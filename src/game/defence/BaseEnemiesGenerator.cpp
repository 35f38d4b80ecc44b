/*
 * Turns wave events into spawned enemies with two timers: one waits out the chosen group's delay,
 * the other calls Spawn over and over until the group is used up. Control runs from StartSpawn
 * through StartSpawnInternal to Spawn, which share the current group, the index of its sub-group
 * and the count left in that sub-group. SetConfig must come after Construct, because it builds the
 * timers and subscriptions from the systems resolved there. Release undoes both when the level is
 * destroyed.
 */
#include "game/defence/BaseEnemiesGenerator.h"

#include <limits>

#include "engine/core/Container.h"
#include "engine/core/Random.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Transform.h"
#include "game/core/GameFlags.h"
#include "game/core/LevelSystem.h"
#include "game/units/CameraLook.h"
#include "game/defence/AIEnemyBoss.h"
#include "game/defence/AIFactory.h"
#include "game/units/AIAssistant.h"
#include "game/defence/EnemiesWaveSystem.h"
#include "game/defence/GateView.h"
#include "game/economy/GameProgressFactory.h"
#include "game/points/PointsFactory.h"
#include "game/units/PlayerView.h"

namespace game {

void BaseEnemiesGenerator::DescribeFields(engine::FieldVisitor& f) {
    BasePointView::DescribeFields(f);
    f.Enum("_pointDirection", _pointDirection);
    f("_spawnPoints", _spawnPoints);
    f("_firstSpawnAssistantPoint", _firstSpawnAssistantPoint);
    f("_tutorCamLook", _tutorCamLook);
}

void BaseEnemiesGenerator::Construct(engine::Container& container) {
    BasePointView::Construct(container);
    _waves = container.Resolve<EnemiesWaveSystem>();
    _ai = container.Resolve<AIFactory>();
    _progresses = container.Resolve<GameProgressFactory>();
    _pointsFactory = container.Resolve<PointsFactory>();
    _player = container.Resolve<PlayerView>();
    _flags = container.Resolve<GameFlags>();
    // The timers go while the registry still exists; the scene's own teardown may destroy
    // this generator after the systems.
    if (auto* levels = container.Resolve<LevelSystem>())
        _levelDestroyed = levels->OnDestroyLevel.Subscribe([this] { Release(); });
}

// Safe to repeat as far as handlers go: the old subscriptions are dropped before new ones are
// made, so one wave start does not spawn a group twice.
void BaseEnemiesGenerator::SetConfig(const BasePointConfig* config) {
    BasePointView::SetConfig(config);
    Unsubscribe();
    if (_progresses) {
        // The 10 seconds are a placeholder that StartSpawn replaces with the group's own
        // SpawnDelay before playing the timer.
        _waveDelay = &_progresses->LoopedTimer(this, GameParamType::None, 10.0f);
        _waveDelayDone = _waveDelay->CompletedEvent.Subscribe([this] { StartSpawnInternal(); });
        _waveDelay->Pause();
        _delay = &_progresses->LoopedTimer(this, GameParamType::Timer, SpawnInterval);
        _delayDone = _delay->CompletedEvent.Subscribe([this] { Spawn(); });
        // Both timers stay paused until a wave brings a group for this direction.
        _delay->Pause();
    }
    if (_waves) {
        _waveStart = _waves->OnWaveStart.Subscribe([this](const WaveData* w) { StartSpawn(w); });
        _spawnAssistant = _waves->OnSpawnAssistant.Subscribe([this](const WaveData* w) { SpawnAssistant(w); });
    }
}

void BaseEnemiesGenerator::Unsubscribe() {
    _waveStart.Unsubscribe();
    _spawnAssistant.Unsubscribe();
    _waveDelayDone.Unsubscribe();
    _delayDone.Unsubscribe();
}

// Drops the timers held under this object as their owner, then the pointers to them. With
// _progresses null, a later SetConfig creates no timers, and Spawn and StartSpawnInternal return
// at once because the group is null.
void BaseEnemiesGenerator::Release() {
    Unsubscribe();
    if (_progresses) _progresses->RemoveProgresses(this);
    _progresses = nullptr;
    _waveDelay = _delay = nullptr;
    _currentWaveData = nullptr;
}

void BaseEnemiesGenerator::TearDown() {
    Unsubscribe();
    BasePointView::TearDown();
}

// Keeps a pointer into the caller's wave data rather than a copy, so that data must stay in place
// until the group has been spawned. A null wave, or one without a group for this direction, leaves
// the generator idle.
void BaseEnemiesGenerator::StartSpawn(const WaveData* wave) {
    _currentWaveData = nullptr;
    if (wave)
        for (const WaveEnemiesData& group : wave->EnemiesData)
            if (group.WaveDirection == _pointDirection) {
                // The search stops at the first match, so a second group with the same direction
                // in one wave is not spawned.
                _currentWaveData = &group;
                break;
            }
    // Done before the early return, so a generator with no group in this wave hides the assistants
    // too.
    if (_ai) _ai->HideAssistants();
    if (!_currentWaveData || _currentWaveData->Enemies.empty()) {
        _currentWaveData = nullptr;
        return;
    }
    // A delay of zero or less skips the timer and starts in the same call; a delay of 3 sets the
    // timer's target to 3.0 and spawning begins when it completes.
    if (_currentWaveData->SpawnDelay <= 0) {
        StartSpawnInternal();
    } else if (_waveDelay) {
        _waveDelay->SetTarget(static_cast<float>(_currentWaveData->SpawnDelay));
        _waveDelay->Play();
    }
}

// Reached directly from StartSpawn or from the delay timer. The group is tested again because a
// later StartSpawn may have cleared it while the timer was still counting.
void BaseEnemiesGenerator::StartSpawnInternal() {
    if (!_currentWaveData || _currentWaveData->Enemies.empty()) return;
    _enemyIndex = 0;
    _unitsSpawnCount = _currentWaveData->Enemies[0].Amount;
    // The delay timer is a looped one: left playing, it would complete again and restart the group
    // from its first sub-group.
    if (_waveDelay) _waveDelay->Pause();
    if (_delay) _delay->Play();
}

// The first gate, replaced only by a strictly nearer one.
GateView* BaseEnemiesGenerator::NearestGate() const {
    if (!_pointsFactory) return nullptr;
    const engine::Vec3 own = GetTransform().Position();
    GateView* nearest = nullptr;
    float best = 0.0f;
    for (BasePointView* point : _pointsFactory->GetPointsViewTypeOf(PointType::Gate)) {
        auto* gate = dynamic_cast<GateView*>(point);
        if (!gate) continue;
        const float d = glm::distance(own, gate->GetTransform().Position());
        // Testing for no gate yet lets the first one in whatever its distance, so the initial 0 in
        // best is not compared. With gates at 8, 5 and 5 the second replaces the first and the
        // third loses the tie.
        if (!nearest || d < best) {
            nearest = gate;
            best = d;
        }
    }
    return nearest;
}

// Makes one spawn attempt per timer completion. With sub-groups of 3 and 2, the third call brings
// the count to 0, moves to index 1 and loads 2; the fifth moves to index 2, which equals the size,
// and stops the timer.
void BaseEnemiesGenerator::Spawn() {
    if (!_currentWaveData || _enemyIndex >= static_cast<int>(_currentWaveData->Enemies.size()) || !_ai) {
        if (_delay) {
            _delay->Reset();
            _delay->Pause();
        }
        return;
    }
    const std::vector<EnemiesData>& subGroups = _currentWaveData->Enemies;
    const EnemiesData& sub = subGroups[static_cast<std::size_t>(_enemyIndex)];
    // EnemyBoss takes the boss path; any other unit type goes through SpawnEnemy.
    AIEnemyBase* enemy = sub.UnitType == UnitType::EnemyBoss ? static_cast<AIEnemyBase*>(_ai->SpawnEnemyBoss())
                                                             : _ai->SpawnEnemy();
    if (enemy) {
        engine::Vec3 at = GetTransform().Position();
        if (!_spawnPoints.empty()) {
            engine::Transform* p =
                _spawnPoints[static_cast<std::size_t>(engine::Random::Game().Range(0, static_cast<int>(_spawnPoints.size())))];
            // An empty list or a null entry leaves the enemy at the generator's own position.
            if (p) at = p->Position();
        }
        enemy->SetPosition(at);
        // The target is chosen from where the player is at this moment; this code does not revise
        // it later.
        enemy->StartAttack(_player && _player->IsPlayerOutside() ? TargetType::Player : TargetType::Gate);
        // From here the enemy counts among the wave's living targets, and its death can finish the
        // wave.
        if (_waves) _waves->AddTarget(enemy);
        if (GateView* gate = NearestGate()) gate->AddEnemie(enemy);
    }
    // A failed spawn uses up a place too, so a sub-group ends after its planned number of attempts
    // instead of retrying forever.
    if (--_unitsSpawnCount > 0) return;
    ++_enemyIndex;
    if (_enemyIndex >= static_cast<int>(subGroups.size())) {
        if (_delay) {
            _delay->Reset();
            _delay->Pause();
        }
    } else {
        _unitsSpawnCount = subGroups[static_cast<std::size_t>(_enemyIndex)].Amount;
    }
    // Reached just on the last attempt of a sub-group, since earlier ones return above.
    if (_waves && enemy) _waves->StartTrackEnemy(enemy);
}

// Each generator hears the event, but only one whose direction occurs in the finished wave goes on
// to spawn an assistant.
void BaseEnemiesGenerator::SpawnAssistant(const WaveData* wave) {
    if (_ai) _ai->ShowAssistants();
    if (!wave || !_flags || !_flags->Has(GameFlag::UnlockAsistant)) return;
    bool hasGroup = false;
    for (const WaveEnemiesData& group : wave->EnemiesData) hasGroup = hasGroup || group.WaveDirection == _pointDirection;
    if (!hasGroup || !_ai) return;
    AIAssistant* assistant = _ai->SpawnAssistant();
    if (!assistant) return;
    engine::Transform* at = _firstSpawnAssistantPoint;
    // The flag tells a first assistant from later ones. The first appears at its dedicated point
    // and sets the flag; later ones use a random spawn point, or the dedicated point if the list
    // is empty, and are initialised again.
    if (_flags->Has(GameFlag::SpawnTutorialAssistant)) {
        if (!_spawnPoints.empty())
            at = _spawnPoints[static_cast<std::size_t>(engine::Random::Game().Range(0, static_cast<int>(_spawnPoints.size())))];
        if (at) assistant->SetPosition(at->Position());
        assistant->ReInit();
    } else {
        _flags->Set(GameFlag::SpawnTutorialAssistant, true);
        if (at) assistant->SetPosition(at->Position());
    }
    if (_waves) _waves->StartTrackAsistant(assistant);
}

void BaseEnemiesGenerator::ViewOnEnemies() {
    if (_tutorCamLook) _tutorCamLook->Launch();
    // Resumes the wave delay timer, which the wave system leaves paused between waves unless its
    // automatic start applies.
    if (_waves) _waves->ContinueSpawn();
}

}  // namespace game
