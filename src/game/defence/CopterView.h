#pragma once
// The helicopter: flies the player in when a level has loaded (its landing starts the
// waves) and lifts the player away after victory.
//
//   copter.StartLocalMoving();   // from startPos to the player's spawn point; OnCopterDone
//   copter.ClimbPlayer();        // victory: picks the player up and flies off to the right
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"
#include "game/base/BaseView.h"

namespace game {

class AppEventProvider;
class EnemiesWaveSystem;
class GameSystem;
class LevelSystem;
class PlayerView;

class CopterView : public BaseView {
public:
    enum class Phase { Idle, Landing, Landed, Leaving, Left };

    static constexpr float LandTime = 4.0f;
    static constexpr float LiftTime = 3.5f;
    static constexpr float PickupTime = 2.0f;
    static constexpr float FlyAwayHeight = 30.0f;
    static constexpr float FlyAwayDistance = 125.0f;

    engine::Event<> OnCopterDone;

    // The level system (StartLocalMoving on level load), the player, the event bus; joins
    // the wave system as the level's helicopter.
    void Construct(engine::Container& container) override;
    // The propeller's endless spin.
    void Init() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

    void StartLocalMoving();
    void ClimbPlayer();

    Phase GetPhase() const { return _phase; }
    // "idle", "landing", "landed", "leaving" or "left".
    nlohmann::json Dump() const;

    void DescribeFields(engine::FieldVisitor& f) override;

private:
    void Landed();
    // Level teardown, while the systems still exist.
    void Release();
    void Raise(int gameEvent);

    engine::Transform* _copterPropeller = nullptr;
    engine::GameObject* _previewCam = nullptr;
    engine::Vec3 startPos{-45.0f, 10.0f, 0.0f};
    engine::Tween _moveTween;
    engine::Tween _propellerTween;

    LevelSystem* _levels = nullptr;
    PlayerView* _player = nullptr;
    AppEventProvider* _events = nullptr;
    EnemiesWaveSystem* _waves = nullptr;
    GameSystem* _game = nullptr;
    engine::ScopedSubscription _loaded, _destroyed;
    Phase _phase = Phase::Idle;
};

}  // namespace game
