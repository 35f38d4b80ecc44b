#pragma once
// The view of the compound. Normally its rig follows the player. Two scripted flights take
// the view elsewhere for a moment, with the player's input off:
//
//   camera.TutorialMoveTo(spawnArea, true);  // flies there, waits, flies back by itself
//   camera.MoveTo(cameraPoint);              // flies there and stays ...
//   camera.ReturnCamera();                   // ... until asked back
//
// Both remember the view they leave (position, rotation, field of view) and return to it,
// then follow the player again with input on. A flight started during another one stops
// that one and remembers the view of that moment.
//
// WorldToScreen gives where a world point shows on the screen, for the interface.
#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Camera;
class Container;
class Transform;
}  // namespace engine

namespace game {

class AppEventProvider;
class GameBalanceConfigs;
class PlayerInputSystem;
class PlayerView;
class VirtualCamera;
struct CameraMoveConfig;

class GameCamera : public engine::Component {
public:
    // A flight or a return has ended.
    engine::Event<> CameraMoved;

    // The balance, the input system and the event bus; the player is looked up when first
    // needed (it is built in the same scene).
    void Construct(engine::Container& container) override;

    // The rig's follow target (and, with lookAt, its look-at target); none clears it.
    void Follow(engine::Transform* target, bool lookAt = false);
    void LookAt(engine::Transform* target);

    // Tutorial look with the tutorial flight settings: input off, a flight to `target`
    // (turning to its rotation with `rotate`), the tutorial events, then the way back
    // after BackDelay. Nothing for a null target.
    void TutorialMoveTo(engine::Transform* target, bool rotate);
    void TutorialReturnCamera();
    // Flight to a camera point with the camera-point settings; it stays there.
    void MoveTo(engine::Transform* cameraPoint);
    void ReturnCamera();
    // A flight or a return is running.
    bool IsMoving() const { return _sequence.IsActive(); }

    game::VirtualCamera* GetVirtualCamera() const { return _virtualCamera; }
    // The rendering camera among the children.
    engine::Camera* MainCamera() const { return _camera; }
    // Screen pixels (origin bottom left, y up) of a world point on the current screen; z is
    // the depth in front of the camera (negative: behind it).
    engine::Vec3 WorldToScreen(const engine::Vec3& world) const;

    // The view remembered by the last flight.
    const engine::Vec3& LastPosition() const { return _lastPosition; }
    const engine::Vec3& LastRotation() const { return _lastRotation; }
    float LastFOV() const { return _lastFOV; }

    // _virtualCamera.
    void DescribeFields(engine::FieldVisitor& f) override;

private:
    void RememberView();
    engine::Sequence FlyTo(const engine::Vec3& position, const engine::Vec3* euler, float fov,
                           const CameraMoveConfig& config, bool inBackRotation);
    const CameraMoveConfig& TutorialConfig() const;
    const CameraMoveConfig& MoveConfig() const;
    PlayerView* Player();
    void FollowPlayer();
    void InputOff();
    void InputOn();

    game::VirtualCamera* _virtualCamera = nullptr;
    engine::Camera* _camera = nullptr;
    engine::Container* _container = nullptr;
    const GameBalanceConfigs* _balance = nullptr;
    PlayerInputSystem* _playerInputSystem = nullptr;
    PlayerView* _playerView = nullptr;
    AppEventProvider* _appEventProvider = nullptr;
    engine::Vec3 _lastPosition{0.0f};
    engine::Vec3 _lastRotation{0.0f};
    float _lastFOV = 0.0f;
    engine::Sequence _sequence;
};

}  // namespace game
