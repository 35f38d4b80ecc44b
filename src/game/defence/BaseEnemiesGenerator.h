#pragma once
// A station at one map edge: spawns the enemy groups of each wave that come from its
// direction, one enemy per frame, and the rescued assistant after a wave.
//
// On a wave start it picks the wave's first group of its direction; after the group's
// SpawnDelay it spawns the sub-groups one after another at random spawn points, sends each
// enemy to the gates (or to the player while the player is outside), registers it with the
// wave system and with the gate nearest to the generator, and announces the last enemy of
// each sub-group (OnStartTrackingEnemy).
#include <vector>

#include "engine/core/Event.h"
#include "game/base/WaveDirection.h"
#include "game/economy/IGameProgress.h"
#include "game/economy/WaveData.h"
#include "game/points/BasePointView.h"

namespace game {

class AIEnemyBase;
class AIFactory;
class CameraLook;
class EnemiesWaveSystem;
class GameFlags;
class GateView;
class GameProgress;
class GameProgressFactory;
class PlayerView;
class PointsFactory;

class BaseEnemiesGenerator : public BasePointView, public IGameProgress {
public:
    static constexpr float SpawnInterval = 0.01f;

    void Construct(engine::Container& container) override;
    void SetConfig(const BasePointConfig* config) override;
    void TearDown() override;

    void StartSpawn(const WaveData* wave);
    void SpawnAssistant(const WaveData* wave);
    // Tutorial: the camera looks at the spawn side (when a look is set), then the waiting
    // wave continues.
    void ViewOnEnemies();

    WaveDirection Direction() const { return _pointDirection; }
    const WaveEnemiesData* CurrentGroup() const { return _currentWaveData; }
    int UnitsLeftInSubGroup() const { return _unitsSpawnCount; }

    void DescribeFields(engine::FieldVisitor& f) override;

private:
    GateView* NearestGate() const;
    void StartSpawnInternal();
    void Spawn();
    void Unsubscribe();
    void Release();

    WaveDirection _pointDirection = WaveDirection::UpCenter;
    std::vector<engine::Transform*> _spawnPoints;
    engine::Transform* _firstSpawnAssistantPoint = nullptr;
    CameraLook* _tutorCamLook = nullptr;

    EnemiesWaveSystem* _waves = nullptr;
    AIFactory* _ai = nullptr;
    GameProgressFactory* _progresses = nullptr;
    PointsFactory* _pointsFactory = nullptr;
    PlayerView* _player = nullptr;
    GameFlags* _flags = nullptr;

    GameProgress* _waveDelay = nullptr;
    GameProgress* _delay = nullptr;
    const WaveEnemiesData* _currentWaveData = nullptr;
    int _enemyIndex = 0;
    int _unitsSpawnCount = 0;
    engine::Subscription _waveStart, _spawnAssistant, _waveDelayDone, _delayDone;
    engine::ScopedSubscription _levelDestroyed;
};

}  // namespace game
