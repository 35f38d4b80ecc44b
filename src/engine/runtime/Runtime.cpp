#include "engine/runtime/Runtime.h"

#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
// The ground a level may use: 120 m square in half-metre cells, which keeps path queries
// and crowd flow fields well inside a frame's budget.
NavGridSettings NavSettings() {
    NavGridSettings s;
    s.min = {-60.0f, 0.0f, -60.0f};
    s.max = {60.0f, 0.0f, 60.0f};
    s.cellSize = 0.5f;
    return s;
}
}  // namespace

Runtime::Runtime() { Build(); }

Runtime::~Runtime() { TearDown(); }

void Runtime::Build() {
    _scene = std::make_unique<Scene>();
    _physics = std::make_unique<PhysicsWorld>(*_scene);
    _nav = std::make_unique<NavWorld>(NavSettings());
    _anim = std::make_unique<AnimWorld>(*_scene);
    _ui = std::make_unique<UIEventSystem>(*_scene);
    _tweens.MakeCurrent();
}

void Runtime::ClearScene() {
    // Routines and tweens may point into scene objects: end them first. Then the objects,
    // while the worlds their components unregister from still exist.
    _routines.StopAll();
    _tweens.KillAll();
    _scene->DestroyAllNow();
}

void Runtime::TearDown() {
    ClearScene();
    _ui.reset();
    _anim.reset();
    _physics.reset();
    _nav.reset();
    _scene.reset();
}

void Runtime::Reset() {
    TearDown();
    _input.ReleaseAll();
    _pointerOnUI = false;
    Build();
}

void Runtime::Frame(float unscaledDelta, const std::function<void()>& update) {
    Time::BeginFrame(unscaledDelta);
    const float dt = Time::DeltaTime();
    const float udt = Time::UnscaledDeltaTime();
    _routines.Update(dt, udt);
    _physics->Step(dt);
    if (update) update();
    _tweens.Update(dt, udt);
    _nav->Step(dt);
    _anim->Step(dt, udt);
    Canvas::UpdateAll(*_scene);
    _scene->FlushDestroyed();
    _input.EndFrame();
    _audio.Update(udt);
}

// A press the interface takes is not the game's press (no joystick), but the pointer still
// moves there: whatever answers the press may ask where it happened.
void Runtime::PointerDown(float x, float y) {
    _pointerOnUI = _ui->PointerDown({x, y});
    if (_pointerOnUI)
        _input.PointerMove(x, y);
    else
        _input.PointerDown(x, y);
}

void Runtime::PointerMove(float x, float y) { _input.PointerMove(x, y); }

void Runtime::PointerUp(float x, float y) {
    if (_pointerOnUI) {
        _ui->PointerUp({x, y});
        _input.PointerMove(x, y);
    } else {
        _input.PointerUp(x, y);
    }
    _pointerOnUI = false;
}

}  // namespace engine
