/*
 * Links a unit to its entry in the balance and turns its state into animator writes.
 * CreateParameters finds the entry by _unitType, so Construct must have resolved the balance and
 * the registries before it runs. SetState and the direct float setters write to the same animator
 * parameters, so the latest write wins, and the direct setters leave the stored state alone.
 */
#include "game/units/BaseUnitView.h"

#include "engine/anim/Animator.h"
#include "engine/core/Container.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tween.h"
#include "game/economy/GameBalanceConfigs.h"
#include "game/economy/GameParam.h"
#include "game/economy/GameParamFactory.h"
#include "game/economy/GameProgressFactory.h"
#include "game/economy/UnitConfig.h"
#include "game/ui/UIFactory.h"

namespace game {

const int BaseUnitView::SpeedId = engine::Animator::StringToHash("Speed");
const int BaseUnitView::HandId = engine::Animator::StringToHash("Hand");
const int BaseUnitView::DieId = engine::Animator::StringToHash("Die");

namespace {
// Walking speed of a follower told 0: slow, but visibly walking.
constexpr float MinFollowSpeed = 0.2f;

int FloatId(BaseUnitView::AnimationFloat f) {
    switch (f) {
        case BaseUnitView::AnimationFloat::MoveSpeed: return BaseUnitView::SpeedId;
        case BaseUnitView::AnimationFloat::Hand: return BaseUnitView::HandId;
    }
    // Reached only by a value outside the enum. The callers ask Known first, so this 0 is not used
    // as a parameter id.
    return 0;
}

// Has to list the same values as FloatId; one added only there would be silently ignored by the
// float methods.
bool Known(BaseUnitView::AnimationFloat f) {
    return f == BaseUnitView::AnimationFloat::MoveSpeed || f == BaseUnitView::AnimationFloat::Hand;
}
}  // namespace

void BaseUnitView::Construct(engine::Container& c) {
    _balance = c.Resolve<GameBalanceConfigs>();
    _params = c.Resolve<GameParamFactory>();
    _progresses = c.Resolve<GameProgressFactory>();
    _uiFactory = c.Resolve<game::UIFactory>();
}

void BaseUnitView::Init() {
    CreateParameters();
    BaseView::Init();
}

void BaseUnitView::CreateParameters() {
    // Cleared first, so that a repeated run cannot keep an entry of an earlier kind.
    _unitConfig = nullptr;
    if (!_balance) return;
    for (const game::UnitConfig& u : _balance->DefaultBalance().Units) {
        if (u.UnitType == _unitType) {
            // Points into the balance's list instead of copying, so that list must stay in place
            // while the unit uses it.
            _unitConfig = &u;
            break;
        }
    }
    if (!_unitConfig || !_params) return;
    for (const ParamConfig& p : _unitConfig->ParamConfigs)
        if (!_params->GetParam(this, p.ParamType)) _params->CreateParam(this, p.ParamType, p.BaseValue, true);
    // Looked up after the loop, which may only just have created it.
    _speed = _params->GetParam(this, GameParamType::Speed);
}

void BaseUnitView::SetState(UnitState state, float value) {
    if (state == _state) return;
    _state = state;
    if (!_animator) return;
    switch (state) {
        case UnitState::Idle: _animator->SetFloat(SpeedId, value); break;
        case UnitState::Moving: _animator->SetFloat(SpeedId, 1.0f); break;
        case UnitState::MovingToCell: break;
        case UnitState::Following:
        case UnitState::Leaving: _animator->SetFloat(SpeedId, value == 0.0f ? MinFollowSpeed : value); break;
        case UnitState::Waiting: _animator->SetFloat(SpeedId, 3.0f); break;
        case UnitState::VisitorSeat: _animator->SetFloat(SpeedId, 0.9f); break;
        case UnitState::Attacking: _animator->SetFloat(SpeedId, 2.0f); break;
        // Shooting touches only the arm, so the legs keep the "Speed" of the state before.
        case UnitState::StartShooting: _animator->SetFloat(HandId, -1.0f); break;
        case UnitState::StopShooting: _animator->SetFloat(HandId, 0.0f); break;
        // Stays on through later states, since only Respawn switches it off.
        case UnitState::Die: _animator->SetBool(DieId, true); break;
        case UnitState::Respawn:
            _animator->SetBool(DieId, false);
            _animator->SetFloat(HandId, 0.0f);
            _animator->SetFloat(SpeedId, 0.0f);
            break;
    }
}

void BaseUnitView::SetAnimatorFloat(AnimationFloat animationFloat, float value) {
    if (_animator && Known(animationFloat)) _animator->SetFloat(FloatId(animationFloat), value);
}

float BaseUnitView::GetAnimatorFloat(AnimationFloat animationFloat) const {
    return _animator && Known(animationFloat) ? _animator->GetFloat(FloatId(animationFloat)) : 0.0f;
}

// The callbacks hold the animator and not the unit, so the animator has to exist for as long as
// the tween runs.
engine::Tween BaseUnitView::SmoothSetAnimatorFloat(AnimationFloat animationFloat, float value, float time) {
    if (!_animator || !Known(animationFloat)) return {};
    const int id = FloatId(animationFloat);
    engine::Animator* a = _animator;
    return engine::Tween::Float([a, id] { return a->GetFloat(id); }, [a, id](float v) { a->SetFloat(id, v); }, value,
                                time)
        .SetEase(engine::Ease::Linear)
        .SetTarget(a);
}

void BaseUnitView::SetLayerWeight(int id, float weight) {
    if (_animator) _animator->SetLayerWeight(id, weight);
}

// Hands back no tween, so the caller gets no handle to stop or chain it.
void BaseUnitView::SetLayerWeight(int id, float weight, float time) {
    if (!_animator) return;
    engine::Animator* a = _animator;
    engine::Tween::Float([a, id] { return a->GetLayerWeight(id); }, [a, id](float v) { a->SetLayerWeight(id, v); },
                         weight, time)
        .SetTarget(a);
}

float BaseUnitView::GetLayerWeight(int id) const { return _animator ? _animator->GetLayerWeight(id) : 0.0f; }

// The kind selects the balance entry, so it has to be filled in before CreateParameters runs.
void BaseUnitView::DescribeFields(engine::FieldVisitor& f) { f.Enum("_unitType", _unitType); }

}  // namespace game
