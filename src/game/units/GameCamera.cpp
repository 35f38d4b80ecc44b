/*
 * Moves the virtual camera's rig between following the player and scripted flights. A flight
 * switches input off, stores the current view and clears the follow and look-at targets; FlyTo
 * then tweens lens, position and rotation together. The way back flies to the stored view and,
 * once there, restores following and input. The tutorial flight starts its own way back on
 * arrival, while MoveTo holds the view until ReturnCamera is called. A single sequence is kept, so
 * a new flight kills the one before it.
 */
#include "game/units/GameCamera.h"

#include "engine/core/Container.h"
#include "engine/scene/Camera.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Screen.h"
#include "game/core/AppEventProvider.h"
#include "game/economy/GameBalanceConfigs.h"
#include "game/units/PlayerInputSystem.h"
#include "game/units/PlayerView.h"
#include "game/units/VirtualCamera.h"

namespace game {

using engine::Vec3;

void GameCamera::Construct(engine::Container& c) {
    _container = &c;
    _balance = c.Resolve<GameBalanceConfigs>();
    _playerInputSystem = c.Resolve<PlayerInputSystem>();
    _appEventProvider = c.Resolve<AppEventProvider>();
    _playerView = c.Resolve<PlayerView>();
    // A camera already set through the described field wins; the child search only fills a missing
    // one.
    if (!_virtualCamera) _virtualCamera = Owner()->GetComponentInChildren<game::VirtualCamera>(true);
    _camera = Owner()->GetComponentInChildren<engine::Camera>(true);
}

// Retries the lookup while the pointer is null, since the player may not have been there when
// Construct ran. The result can still be null.
PlayerView* GameCamera::Player() {
    if (!_playerView && _container) _playerView = _container->Resolve<PlayerView>();
    return _playerView;
}

void GameCamera::Follow(engine::Transform* target, bool lookAt) {
    if (!_virtualCamera) return;
    _virtualCamera->SetFollow(target);
    if (lookAt) _virtualCamera->SetLookAt(target);
}

void GameCamera::LookAt(engine::Transform* target) {
    if (_virtualCamera) _virtualCamera->SetLookAt(target);
}

void GameCamera::FollowPlayer() {
    PlayerView* player = Player();
    Follow(player ? &player->GetTransform() : nullptr, false);
}

void GameCamera::InputOff() {
    if (_playerInputSystem) _playerInputSystem->InputOff();
}

void GameCamera::InputOn() {
    if (_playerInputSystem) _playerInputSystem->InputOn();
}

// The static fallback keeps the returned reference valid after the call when there is no balance.
const CameraMoveConfig& GameCamera::TutorialConfig() const {
    static const CameraMoveConfig none;
    return _balance ? _balance->DefaultBalance().TutorialCameraMoveConfig : none;
}

const CameraMoveConfig& GameCamera::MoveConfig() const {
    static const CameraMoveConfig none;
    return _balance ? _balance->DefaultBalance().CameraMoveConfig : none;
}

// Callers check _virtualCamera first. The view has to be stored before FlyTo starts changing it.
void GameCamera::RememberView() {
    const engine::Transform& rig = _virtualCamera->GetTransform();
    _lastPosition = rig.Position();
    _lastRotation = rig.EulerAngles();  // each angle in [0, 360)
    _lastFOV = _virtualCamera->FieldOfView();
    // Clears both targets, so the rig has nothing to follow or face while the tweens write its
    // transform.
    Follow(nullptr, true);
}

engine::Sequence GameCamera::FlyTo(const Vec3& position, const Vec3* euler, float fov, const CameraMoveConfig& config,
                                   bool inBackRotation) {
    // Two running flights would write the same rig and lens.
    _sequence.Kill();
    engine::Transform& rig = _virtualCamera->GetTransform();
    game::VirtualCamera* lens = _virtualCamera;
    const float time = config.CameraMoveTime;
    engine::Sequence s = engine::Tween::NewSequence();
    s.Append(engine::Tween::Float([lens] { return lens->FieldOfView(); }, [lens](float v) { lens->SetFieldOfView(v); },
                                  fov, time)
                 .SetEase(config.Ease)
                 .SetTarget(lens));
    s.Join(engine::Tween::Move(rig, position, time).SetEase(config.Ease));
    // Without angles the rig keeps its rotation for the whole flight.
    if (euler)
        s.Join(engine::Tween::Rotate(rig, *euler, time, engine::RotateMode::Fast)
                   .SetEase(inBackRotation ? engine::Ease::InBack : config.Ease));
    s.SetTarget(this);
    _sequence = s;
    return s;
}

void GameCamera::TutorialMoveTo(engine::Transform* target, bool rotate) {
    if (!target || !_virtualCamera) return;
    const CameraMoveConfig& c = TutorialConfig();
    InputOff();
    RememberView();
    const Vec3 euler = target->EulerAngles();
    FlyTo(target->Position(), rotate ? &euler : nullptr, c.CameraFOV, c, true).OnComplete([this] {
        if (_appEventProvider) {
            _appEventProvider->TriggerEvent(AppEventType::Tutorial, GameEvents::TutorialCameraLookToEnemies);
            _appEventProvider->TriggerEvent(AppEventType::Tutorial, GameEvents::CameraMoved);
        }
        TutorialReturnCamera();
    });
}

void GameCamera::TutorialReturnCamera() {
    if (!_virtualCamera) return;
    const CameraMoveConfig& c = TutorialConfig();
    // The delay holds the rig at the target for BackDelay before the way back begins.
    FlyTo(_lastPosition, &_lastRotation, _lastFOV, c, false).SetDelay(c.BackDelay).OnComplete([this] {
        FollowPlayer();
        InputOn();
        CameraMoved.Raise();
        if (_appEventProvider) _appEventProvider->TriggerEvent(AppEventType::Tutorial, GameEvents::CameraMoved);
    });
}

void GameCamera::MoveTo(engine::Transform* cameraPoint) {
    if (!cameraPoint || !_virtualCamera) return;
    const CameraMoveConfig& m = MoveConfig();
    InputOff();
    RememberView();
    const Vec3 euler = cameraPoint->EulerAngles();
    // Input stays off after arrival; ReturnCamera is what turns it on again.
    FlyTo(cameraPoint->Position(), &euler, m.CameraFOV, m, false).OnComplete([this] { CameraMoved.Raise(); });
}

// Needs an earlier flight: until one has stored a view, the remembered position, angles and field
// of view are all zero.
void GameCamera::ReturnCamera() {
    if (!_virtualCamera) return;
    const CameraMoveConfig& m = MoveConfig();
    FlyTo(_lastPosition, &_lastRotation, _lastFOV, m, false).OnComplete([this] {
        FollowPlayer();
        InputOn();
        CameraMoved.Raise();
    });
}

Vec3 GameCamera::WorldToScreen(const Vec3& world) const {
    // Without a camera the depth is -1, which callers read as behind the camera.
    return _camera ? _camera->WorldToScreen(world, engine::Screen::Size()) : Vec3(0.0f, 0.0f, -1.0f);
}

void GameCamera::DescribeFields(engine::FieldVisitor& f) { f.Ref("_virtualCamera", _virtualCamera); }

}  // namespace game
