#pragma once
// Common base of every moving character (the player, visitors, staff, enemies): its kind,
// its parameters from the unit configuration, and its animator driven by the unit state.
//
//   unit->SetState(UnitState::Following, 0.5f);   // walk blend 0.5 ("Speed" 0.2 when 0)
//   unit->SmoothSetAnimatorFloat(BaseUnitView::AnimationFloat::MoveSpeed, 0.0f, 0.3f);
//   float speed = unit->Speed() ? unit->Speed()->Value : 0.0f;
//
// The animator's float "Speed" both picks the animation (idle 0, walk 1, attack 2, wait 3,
// seated 0.9) and blends walking; "Hand" raises the weapon arm (-1) or lowers it (0); the
// bool "Die" plays the death. A unit without an animator only keeps its state.
#include <cstdint>

#include "engine/math/Math.h"
#include "engine/tween/Tween.h"
#include "game/base/BaseView.h"
#include "game/base/UnitType.h"
#include "game/economy/IGameParam.h"
#include "game/economy/IGameProgress.h"
#include "game/units/UnitState.h"

namespace engine {
class Animator;
class Container;
}  // namespace engine

namespace game {

class GameBalanceConfigs;
class GameParam;
class GameParamFactory;
class GameProgressFactory;
class UIFactory;
struct UnitConfig;

class BaseUnitView : public BaseView, public IGameParam, public IGameProgress {
public:
    enum class AnimationFloat : std::int32_t { MoveSpeed = 0, Hand = 1 };

    // Animator parameter ids, hashed once.
    static const int SpeedId;
    static const int HandId;
    static const int DieId;
    static constexpr const char* AttackText = "Attack";

    // The balance, the parameter and timer registries and the interface factory.
    void Construct(engine::Container& container) override;
    // CreateParameters(); safe to run again (existing parameters keep their values).
    void Init() override;
    void Tick(float deltaTime) override {}
    // Nothing when `state` is the current one; otherwise stores it and drives the animator.
    virtual void SetState(UnitState state, float value = 0.0f);

    // The first configuration of this unit's kind in the balance; for each of its
    // parameters that this unit does not own yet, a saved parameter with the base value.
    // Without a configuration the unit gets no parameters and no Speed.
    void CreateParameters();

    // MoveSpeed is "Speed", Hand is "Hand"; other values write nothing and read 0.
    void SetAnimatorFloat(AnimationFloat animationFloat, float value);
    float GetAnimatorFloat(AnimationFloat animationFloat) const;
    // Linear tween from the current value over `time` seconds (empty handle when nothing is
    // tweened). A running tween of the same float is not stopped.
    engine::Tween SmoothSetAnimatorFloat(AnimationFloat animationFloat, float value, float time);
    void SetLayerWeight(int id, float weight);
    // Tween from the current weight with the tween library's default ease.
    void SetLayerWeight(int id, float weight, float time);
    float GetLayerWeight(int id) const;

    game::UnitType UnitType() const { return _unitType; }
    UnitState State() const { return _state; }
    // The unit's Speed parameter; none without a configuration.
    GameParam* Speed() const { return _speed; }
    // None when the balance has no entry for this kind.
    const game::UnitConfig* GetUnitConfig() const { return _unitConfig; }
    engine::Animator* GetAnimator() const { return _animator; }
    // Turns screen-relative directions so that "up" points away from the camera.
    const engine::Quat& CameraRotation() const { return _cameraRotation; }

    // _unitType.
    void DescribeFields(engine::FieldVisitor& f) override;

protected:
    // For units put together in code rather than by a template.
    void SetUnitType(game::UnitType type) { _unitType = type; }
    void SetAnimator(engine::Animator* animator) { _animator = animator; }
    void SetCameraRotation(const engine::Quat& rotation) { _cameraRotation = rotation; }
    const GameBalanceConfigs* Balance() const { return _balance; }
    GameParamFactory* Params() const { return _params; }
    GameProgressFactory* Progresses() const { return _progresses; }
    game::UIFactory* GetUIFactory() const { return _uiFactory; }

private:
    game::UnitType _unitType = game::UnitType::Player;
    const GameBalanceConfigs* _balance = nullptr;
    GameParamFactory* _params = nullptr;
    GameProgressFactory* _progresses = nullptr;
    game::UIFactory* _uiFactory = nullptr;
    engine::Animator* _animator = nullptr;
    engine::Quat _cameraRotation{1.0f, 0.0f, 0.0f, 0.0f};
    GameParam* _speed = nullptr;
    const game::UnitConfig* _unitConfig = nullptr;
    UnitState _state = UnitState::Idle;
};

}  // namespace game
