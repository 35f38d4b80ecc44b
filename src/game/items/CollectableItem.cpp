/*
 * Carries one pooled item through its life: handed out with a look and a parent storage, moved,
 * collected by touch and faded away. HandOut resets what the previous use left and starts a
 * behaviour, which PlayBehavior runs as a tween sequence, or as an immediate change, depending on
 * the kind. Gliding is separate: the one-argument MoveTo sets a target and Tick steps towards it
 * until OnStop. A finished Jump turns the collider on, and an accepted touch turns it off again.
 */
#include "game/items/CollectableItem.h"

#include "engine/core/Container.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Sequence.h"
#include "game/economy/GameBalanceConfigs.h"
#include "game/items/IStorage.h"
#include "game/items/VisualView.h"

namespace game {

using engine::Tween;
using engine::Vec3;

void CollectableItem::DescribeFields(engine::FieldVisitor& f) {
    f.Ref("_viewConfig", _viewConfig);
    f("_itemConfig", _itemConfig);
    f.Ref("_boxCollider", _boxCollider);
}

void CollectableItem::Construct(engine::Container& container) { _balance = container.Resolve<GameBalanceConfigs>(); }

void CollectableItem::Init() {
    _currentItemConfig = _itemConfig;
    if (_boxCollider)
        _touch = _boxCollider->OnTriggerEnter.Subscribe([this](engine::Collider& other) { OnTouch(other); });
    // The subscription stays in place for the item's whole life; this flag decides whether a touch
    // counts.
    EnableCollider(false);
}

void CollectableItem::HandOut(IStorage* parent, ItemBehaviorType behavior, GameParamType type) {
    _despawnOnMoveEnd = false;
    GetTransform().SetLocalScale(Vec3(1.0f));
    _futurePosition = Vec3(0.0f);

    const VisualConfig* look = nullptr;
    if (_viewConfig) {
        _viewConfig->Refresh();
        _viewConfig->Show(type);
        look = _viewConfig->CurrentConfig();
    }
    // Used by the glide in Tick; without balance data the speed is 0 and a glide makes no
    // progress.
    _speed = _balance ? _balance->DefaultBalance().ConveyorSpeed : 0.0f;
    // The shown look may bring its own jump and drop values; otherwise the item's own are
    // restored, so an override from an earlier use does not linger.
    _currentItemConfig = look && look->OverrideItemConfig ? look->ItemConfig : _itemConfig;
    if (_viewConfig) _viewConfig->GetTransform().SetLocalPosition(Vec3(0.0f));
    _yScale = look ? look->YScale : 0.0f;
    if (look)
        if (engine::GameObject* o = _viewConfig->CurrentViewObject()) o->GetTransform().SetLocalScale(look->Scale);

    // Set before PlayBehavior, because a Jump starts from the parent's position.
    _parent = parent;
    _move = false;
    _currentBehavior = behavior;
    _type = type;
    EnableCollider(false);
    // A pooled item must not resume a glide or report a transfer of its previous life.
    _state = ItemState::None;
    _from = _to = nullptr;
    PlayBehavior(behavior, Vec3(0.0f), 0.0f);
}

void CollectableItem::PlayBehavior(ItemBehaviorType behaviorType, const Vec3& pos, float delay) {
    // Two motions on one transform fight each other; the new one wins.
    _sequence.Kill();
    _currentBehavior = behaviorType;
    engine::Transform& t = GetTransform();
    switch (behaviorType) {
        case ItemBehaviorType::Jump: {
            _move = true;
            // The drop starts at the storage, or where the item already is when there is no parent
            // transform.
            const Vec3 origin = _parent && _parent->Transform() ? _parent->Transform()->Position() : t.Position();
            t.SetPosition(origin);
            const float range = _currentItemConfig.DropRange;
            const float rx = engine::Random::Game().Range(-range, range);
            const float rz = engine::Random::Game().Range(-range, range);
            const int yaw = engine::Random::Game().Range(0, 360);
            // With a DropRange of 2 and an origin at x 5, the item lands at x between 3 and 7. The
            // landing height is DropHeight, whatever the origin's height.
            const Vec3 landing(origin.x + rx, DropHeight, origin.z + rz);
            _sequence = Tween::NewSequence()
                            .Append(Tween::Jump(t, landing, _currentItemConfig.JumpForce, 1, _currentItemConfig.JumpTime))
                            .Join(Tween::Rotate(t, Vec3(0.0f, static_cast<float>(yaw), 0.0f), _currentItemConfig.JumpTime))
                            .OnComplete([this] {
                                // Enabled only on landing, so the item cannot be collected in
                                // mid-air.
                                EnableCollider(true);
                                _move = false;
                                _currentBehavior = ItemBehaviorType::None;
                                OnMoved.Raise(this, _despawnOnMoveEnd);
                            });
            break;
        }
        case ItemBehaviorType::LocalMove:
            _futurePosition = pos;
            LocalMoveTo(pos, delay);
            break;
        case ItemBehaviorType::Move:
            _futurePosition = pos;
            MoveTo(pos, delay);
            break;
        case ItemBehaviorType::MoveJump: {
            _futurePosition = pos;
            _move = true;
            // The random yaw is just the starting pose: the joined rotation turns it back to zero,
            // so the item ends aligned with its parent.
            const int yaw = engine::Random::Look().Range(-360, 360);
            t.SetLocalEulerAngles(Vec3(0.0f, static_cast<float>(yaw), 0.0f));
            _sequence = Tween::NewSequence()
                            .Append(Tween::LocalJump(t, pos, _currentItemConfig.JumpForce, 1, _currentItemConfig.JumpTime)
                                        .SetEase(engine::Ease::Linear)
                                        .SetDelay(delay))
                            .Join(Tween::LocalRotate(t, Vec3(0.0f), _currentItemConfig.JumpTime))
                            .OnComplete([this] { Arrived(true); });
            break;
        }
        // Straightens the item at once and starts no tween, so no OnMoved follows.
        case ItemBehaviorType::Scale:
            t.SetLocalRotation(engine::math::Identity);
            break;
        case ItemBehaviorType::None:
            break;
    }
}

// Tweened move in world space. The duration is fixed, so a farther target means a faster item,
// unlike the glide, which has a fixed speed.
void CollectableItem::MoveTo(const Vec3& pos, float delay) {
    _sequence.Kill();
    _move = true;
    _sequence = Tween::NewSequence()
                    .Append(Tween::Move(GetTransform(), pos, MoveTime).SetEase(engine::Ease::Linear).SetDelay(delay))
                    .OnComplete([this] { Arrived(true); });
}

// Works in the parent's space and leaves _move as it found it, which is why Arrived gets false
// here.
void CollectableItem::LocalMoveTo(const Vec3& pos, float delay) {
    _sequence.Kill();
    _sequence = Tween::NewSequence()
                    .Append(Tween::LocalMove(GetTransform(), pos, LocalMoveTime).SetEase(engine::Ease::Linear).SetDelay(delay))
                    .OnComplete([this] { Arrived(false); });
}

void CollectableItem::Arrived(bool clearMove) {
    GetTransform().SetLocalRotation(engine::math::Identity);
    if (clearMove) _move = false;
    // Cleared before the event: a handler may send the item on at once.
    _currentBehavior = ItemBehaviorType::None;
    OnMoved.Raise(this, _despawnOnMoveEnd);
}

// Soft money tries the money container first, then the items container, then the storage's own
// transform; other kinds start at the items container. The look's ParamType decides the kind when
// a look is shown, and a null parent changes nothing.
void CollectableItem::SetItemParent(IStorage* parent) {
    if (!parent) return;
    _parent = parent;
    const VisualConfig* look = _viewConfig ? _viewConfig->CurrentConfig() : nullptr;
    const GameParamType shown = look ? look->ParamType : _type;
    // Only the player has a money container, so Soft money hangs apart from its stack there.
    engine::Transform* container = shown == GameParamType::Soft ? parent->MoneyContainer() : nullptr;
    if (!container) container = parent->ItemsContainer();
    if (!container) container = parent->Transform();
    if (container) Owner()->SetParent(container->Owner(), true);
}

void CollectableItem::EnableCollider(bool flag) {
    _colliderEnabled = flag;
    if (_boxCollider) _boxCollider->SetEnabled(flag);
}

void CollectableItem::OnTouch(engine::Collider& other) {
    if (other.Layer() != CollectLayer || !_colliderEnabled) return;
    // Turned off before the event, so a second collider entering cannot collect the same item
    // again.
    EnableCollider(false);
    OnCollected.Raise(this);
}

void CollectableItem::SetPosition(const Vec3& pos) { GetTransform().SetPosition(pos); }

void CollectableItem::SetLocalPosition(const Vec3& pos) { GetTransform().SetLocalPosition(pos); }

// Only records the target; the movement happens in Tick, and calling it again mid-glide redirects
// the item.
void CollectableItem::MoveTo(const Vec3& targetPosition) {
    _targetPosition = targetPosition;
    _state = ItemState::Move;
}

void CollectableItem::Tick(float deltaTime) {
    if (_state != ItemState::Move) return;
    engine::Transform& t = GetTransform();
    // At speed 2 and a deltaTime of 0.5 a step is 1 unit, so a target 2.5 units away is reached on
    // the third tick. MoveTowards does not overshoot.
    const Vec3 p = engine::math::MoveTowards(t.Position(), _targetPosition, _speed * deltaTime);
    t.SetPosition(p);
    if (glm::distance(p, _targetPosition) < 0.01f) {
        // Changed before the event, so a handler can start the next glide without it being
        // overwritten.
        _state = ItemState::Stop;
        OnStop.Raise(this);
    }
}

// Fades the SoftEffect look to transparent over AutoDestroyTime, then raises AutoDestroy; removing
// the item is left to the listeners. Without a view the same time passes with no fade.
void CollectableItem::StartAutoDestroy() {
    if (!_viewConfig) {
        Tween::DelayedCall(AutoDestroyTime, [this] { AutoDestroy.Raise(this); }).SetTarget(this);
        return;
    }
    _viewConfig->Show(GameParamType::SoftEffect);
    VisualView* view = _viewConfig;
    Tween::Float([view] { return view->Alpha(); }, [view](float a) { view->SetAlpha(a); }, 0.0f, AutoDestroyTime)
        .SetEase(engine::Ease::Linear)
        .SetTarget(this)
        .OnComplete([this] { AutoDestroy.Raise(this); });
}

}  // namespace game
