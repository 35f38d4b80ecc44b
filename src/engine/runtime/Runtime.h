#pragma once
// One game scene with the modules that advance it, and the order of a frame:
//
//   time -> routines -> physics (trigger callbacks) -> the game's update -> tweens ->
//   navigation -> animation and effects -> interface layout -> deferred destroys -> input edges
//   -> sound (the output takes what the frame played)
//
// The front end (window, browser, headless clock) feeds pointer and keys through the
// Runtime, so presses on the interface reach buttons and never the joystick.
#include <functional>
#include <memory>

#include "engine/anim/AnimWorld.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UIEventSystem.h"

namespace engine {

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Ends every routine and tween and destroys every scene object; the worlds stay.
    void ClearScene();
    // A fresh, empty scene with fresh worlds (a scene reload); the Runtime object stays, so
    // front ends keep their reference.
    void Reset();

    // Runs one frame that lasted `unscaledDelta` real seconds; `update` is the game's part.
    void Frame(float unscaledDelta, const std::function<void()>& update);

    void PointerDown(float x, float y);
    void PointerMove(float x, float y);
    void PointerUp(float x, float y);

    Scene& GetScene() { return *_scene; }
    Input& GetInput() { return _input; }
    RoutineRunner& Routines() { return _routines; }
    AnimWorld& Anim() { return *_anim; }
    PhysicsWorld& Physics() { return *_physics; }
    NavWorld& Nav() { return *_nav; }
    UIEventSystem& UI() { return *_ui; }
    TweenManager& Tweens() { return _tweens; }
    // Lives across scene reloads: the sounds and the device stay.
    AudioSystem& Audio() { return _audio; }

private:
    void Build();
    void TearDown();

    // Declared first so that it is destroyed last: the modules below point into it; its
    // objects are destroyed in ~Runtime before the modules go.
    std::unique_ptr<Scene> _scene;
    AudioSystem _audio;
    Input _input;
    RoutineRunner _routines;
    TweenManager _tweens;
    std::unique_ptr<PhysicsWorld> _physics;
    std::unique_ptr<NavWorld> _nav;
    std::unique_ptr<AnimWorld> _anim;
    std::unique_ptr<UIEventSystem> _ui;
    bool _pointerOnUI = false;
};

}  // namespace engine
