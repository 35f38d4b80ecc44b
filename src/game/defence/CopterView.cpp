/*
 * Flies the helicopter through its phases as a chain of tweens, each completion callback starting
 * the next step. A level load leads to StartLocalMoving and then Landed, which announces the
 * landing; ClimbPlayer later starts the departure. While aboard, the player is a child of the
 * helicopter, so moving the one moves both. One tween handle serves all the flights, so a new
 * flight replaces the last, and Release must run while the systems still exist.
 */
#include "game/defence/CopterView.h"

#include <nlohmann/json.hpp>

#include "engine/core/Container.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/base/GameEvents.h"
#include "game/core/AppEventProvider.h"
#include "game/core/GameSystem.h"
#include "game/core/LevelSystem.h"
#include "game/core/LevelView.h"
#include "game/defence/EnemiesWaveSystem.h"
#include "game/units/PlayerView.h"

namespace game {

namespace {
// Where the player sits in the cabin.
const engine::Vec3 SeatPosition{-0.5f, 0.68f, -0.7f};
}  // namespace

void CopterView::DescribeFields(engine::FieldVisitor& f) {
    f("_copterPropeller", _copterPropeller);
    f("_previewCam", _previewCam);
    f("startPos", startPos);
}

void CopterView::Construct(engine::Container& container) {
    _levels = container.Resolve<LevelSystem>();
    _player = container.Resolve<PlayerView>();
    _events = container.Resolve<AppEventProvider>();
    _game = container.Resolve<GameSystem>();
    _waves = container.Resolve<EnemiesWaveSystem>();
    if (_levels) {
        // The subscription is made even for a helicopter that is switched off, hence the test:
        // such a one must not seat the player.
        _loaded = _levels->OnLoadedLevel.Subscribe([this] {
            if (Owner()->ActiveInHierarchy()) StartLocalMoving();
        });
        _destroyed = _levels->OnDestroyLevel.Subscribe([this] { Release(); });
    }
}

// Only a helicopter that is switched on carries the player and holds back the waves.
void CopterView::OnEnable() {
    if (_waves) _waves->AttachCopter(this);
}

void CopterView::OnDisable() {
    if (_waves) _waves->DetachCopter(this);
}

void CopterView::Init() {
    // A second Init must not stack another spin on the running one.
    if (!_copterPropeller || _propellerTween) return;
    // 720 degrees in half a second is four turns a second; linear easing keeps the speed even
    // across the endless loops.
    _propellerTween = engine::Tween::LocalRotate(*_copterPropeller, {0.0f, 720.0f, 0.0f}, 0.5f,
                                                 engine::RotateMode::LocalAxisAdd)
                          .SetEase(engine::Ease::Linear)
                          .SetLoops(-1, engine::LoopType::Incremental);
}

void CopterView::Release() {
    // The flight callbacks use this object and the player, so the tweens stop before those
    // pointers are cleared.
    _moveTween.Kill();
    _propellerTween.Kill();
    _loaded.Reset();
    if (_waves) _waves->DetachCopter(this);
    // Once this is null, a later OnDisable does nothing instead of reaching for a wave system that
    // may be gone.
    _waves = nullptr;
    // A player still seated goes back to the scene instead of going down with the level.
    if (_player && _player->Owner()->Parent() == Owner()) _player->Owner()->SetParent(nullptr);
    _player = nullptr;
}

// The scene's own teardown may come after the systems: only handles that outlive their
// targets are dropped here.
void CopterView::OnDestroy() {
    _loaded.Reset();
    _destroyed.Reset();
}

void CopterView::Raise(int gameEvent) {
    if (!_events) return;
    // Without a game system the event carries level 0.
    const int level = _game ? _game->Level() : 0;
    _events->TriggerEvent(static_cast<GameEvents>(gameEvent), {level});
}

void CopterView::StartLocalMoving() {
    // An earlier flight would pull the helicopter away from the new route.
    _moveTween.Kill();
    engine::Transform& t = GetTransform();
    t.SetPosition(startPos);
    if (_player) {
        _player->Owner()->SetParent(Owner(), false);
        _player->GetTransform().SetLocalPosition(SeatPosition);
    }
    // Without a level or a spawn point the flight ends 3 units ahead of where it began, still
    // calls Landed and so still starts the waves.
    engine::Vec3 target = startPos;
    if (_levels && _levels->CurrentLevel() && _levels->CurrentLevel()->PlayerSpawnPoint())
        target = _levels->CurrentLevel()->PlayerSpawnPoint()->Position();
    target += engine::math::Forward * 3.0f;
    _phase = Phase::Landing;
    _moveTween = engine::Tween::Move(t, target, LandTime).OnComplete([this] { Landed(); });
}

void CopterView::Landed() {
    if (_events) _events->TriggerEvent(AppEventType::Tutorial, GameEvents::PlayerArrived);
    if (_previewCam) _previewCam->SetActive(false);
    if (_player) {
        // The player leaves the helicopter before the lift-off tween starts, or would be carried
        // up with it.
        _player->Owner()->SetParent(nullptr);
        _player->PlayerLanding();
    }
    _phase = Phase::Landed;
    engine::Transform& t = GetTransform();
    _moveTween = engine::Tween::MoveY(t, FlyAwayHeight, LiftTime).SetEase(engine::Ease::InSine);
    Raise(static_cast<int>(GameEvents::LevelStart));
    // Raised last, once the player stands free and the phase is Landed; the wave system answers by
    // starting its schedule or holding it until play begins.
    OnCopterDone.Raise();
}

void CopterView::ClimbPlayer() {
    if (_previewCam) _previewCam->SetActive(true);
    // The player is frozen before the pickup point is worked out, because that point is read once
    // and not followed.
    if (_player) _player->FreezeMoving();
    // Ends the climb after landing if it is still running.
    _moveTween.Kill();
    _phase = Phase::Leaving;
    engine::Transform& t = GetTransform();
    const engine::Vec3 pickup =
        (_player ? _player->GetTransform().Position() : t.Position()) + engine::math::Forward * 3.0f;
    _moveTween = engine::Tween::Move(t, pickup, PickupTime).OnComplete([this] {
        engine::Transform& self = GetTransform();
        if (_player) {
            _player->Owner()->SetParent(Owner(), true);
            engine::Tween::LocalJump(_player->GetTransform(), SeatPosition, 0.5f, 1, 0.5f)
                .SetEase(engine::Ease::Linear);
        }
        // Replaces the finished pickup tween in the shared handle, so Release can stop this flight
        // too. The goal is measured from startPos, not from the pickup point.
        _moveTween = engine::Tween::Move(self, startPos + engine::math::Right * FlyAwayDistance, LiftTime)
                         .SetEase(engine::Ease::InSine)
                         .OnComplete([this] { _phase = Phase::Left; });
        // Sent as the helicopter sets off with the player; the phase becomes Left only when the
        // flight is over.
        Raise(static_cast<int>(GameEvents::LevelFinish));
    });
}

nlohmann::json CopterView::Dump() const {
    switch (_phase) {
        case Phase::Landing: return "landing";
        case Phase::Landed: return "landed";
        case Phase::Leaving: return "leaving";
        case Phase::Left: return "left";
        default: return "idle";
    }
}

}  // namespace game
