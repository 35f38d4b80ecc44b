#pragma once
// The desktop front end: a resizable window with an OpenGL ES 3.0 context that feeds the
// mouse and keyboard into engine::Input, runs the frame callback and draws the scene.
//
//   app::DesktopWindow window;               // declare it before the renderer: the renderer's
//   if (!window.Open()) return 1;            // GL objects must go while the context lives
//   render::Renderer renderer;
//   renderer.Init(dataFolder);
//   window.Run(input, renderer, scene,
//              [&](float dt) { engine::Time::BeginFrame(dt); game.Tick(dt); },
//              [&] { return &camera; });     // returns when the window is closed
//
// Each frame: wait out the rest of the frame (engine::FrameLimiter at Time::TargetFrameRate),
// poll events, call the frame callback with the real frame time, lay out the canvases
// (Canvas::UpdateAll), draw through the camera the caller supplies (none: a blank frame),
// show it, then Input::EndFrame. The window does not touch the clock; the callback does.
//
// Input. The left mouse button is the primary pointer: a press anywhere is the floating
// joystick (drawn where it began), dragging steers, releasing lets go. Positions reach
// engine::Input in framebuffer pixels from the top-left, as Input expects; a pointer filter,
// if set, sees every press, move and release first (with both coordinate forms) and can
// keep a press for the interface. Keys go by name (WASD and the arrows steer); losing the
// focus lets go of everything. The screen size (engine::Screen) follows the framebuffer.
#include <functional>
#include <string>

#include "engine/math/Math.h"

struct GLFWwindow;

namespace engine {
class Camera;
class Input;
class Scene;
}  // namespace engine

namespace render {
class Renderer;
}

namespace app {

class DesktopWindow {
public:
    struct Options {
        int width = 540;  // window size in screen units; portrait like a phone
        int height = 960;
        std::string title = "Stackade";
        int samples = 4;  // multisampled edges; 0 for none (falls back to none if refused)
        bool visible = true;
    };
    struct PointerEvent {
        enum class Phase { Down = 0, Move = 1, Up = 2 };
        Phase phase = Phase::Down;
        engine::Vec2 window{0.0f};  // framebuffer pixels, origin top-left, y down (engine::Input)
        engine::Vec2 screen{0.0f};  // framebuffer pixels, origin bottom-left, y up (the interface)
    };
    // Answers true for a press the interface takes: that press, its moves and its release
    // then stay away from engine::Input (the joystick does not start under a button).
    using PointerFilter = std::function<bool(const PointerEvent&)>;
    using FrameCallback = std::function<void(float deltaTime)>;
    using CameraSource = std::function<const engine::Camera*()>;

    DesktopWindow() = default;
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // False, with one error line, when no window or no GLES 3.0 context can be had (no
    // display, an old driver).
    bool Open(const Options& options);
    bool Open() { return Open(Options{}); }
    bool IsOpen() const { return _window != nullptr; }

    // Frames until the window is closed or RequestClose is called. Events feed `input`
    // only while Run is running.
    void Run(engine::Input& input, render::Renderer& renderer, const engine::Scene& scene, const FrameCallback& frame,
             const CameraSource& camera);
    void RequestClose();

    void SetPointerFilter(PointerFilter filter) { _filter = std::move(filter); }
    // Saves the next frame drawn, just before it is shown, as a PNG (an error line if the
    // file cannot be written).
    void RequestScreenshot(std::string path) { _screenshotPath = std::move(path); }
    // Reads what has been drawn into the window so far this frame and saves it: for use
    // right after a draw, before the frame is shown.
    bool SaveScreenshot(const std::string& path) const;

    // The drawing surface in pixels (larger than the window on high-density screens).
    engine::Vec2 FramebufferSize() const;
    GLFWwindow* Handle() const { return _window; }

private:
    static DesktopWindow* From(GLFWwindow* w);
    void Pointer(PointerEvent::Phase phase);
    engine::Vec2 CursorInPixels() const;

    GLFWwindow* _window = nullptr;
    engine::Input* _input = nullptr;  // while Run runs
    PointerFilter _filter;
    bool _pressToInterface = false;  // the current press went to the filter
    bool _pressed = false;
    std::string _screenshotPath;
};

}  // namespace app
