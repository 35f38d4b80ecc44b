#pragma once
// The desktop front end: a resizable window with an OpenGL ES 3.0 context that feeds the
// mouse and keyboard into engine::Input, runs the frame callback and draws the scene.
//
//   app::DesktopWindow window;               // declare it before the renderer: the renderer's
//   if (!window.Open()) return 1;            // GL objects must go while the context lives
//   render::Renderer renderer;
//   renderer.Init(dataFolder, fontFolder);
//   window.Run(runtime, renderer,
//              [&](float dt) { stepper.Frame(dt); },  // the game's steps (app::GameStepper)
//              [&] { return &camera; });            // returns when the window is closed
//
// Each frame: wait out the rest of the frame (engine::FrameLimiter at Time::TargetFrameRate),
// poll events, call the frame callback with the real frame time, draw through the camera the
// caller supplies (none: a blank frame) and show it.
//
// Input. The left mouse button is the primary pointer: the runtime hands a press to the
// interface when it lands on a button and to the floating joystick otherwise (drawn where it
// began); dragging steers, releasing lets go. Positions are framebuffer pixels from the
// bottom left, y up, like everything in the engine. Keys go by name (WASD and the arrows
// steer); losing the focus lets go of everything. The screen size (engine::Screen) follows
// the framebuffer.
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Math.h"

struct GLFWwindow;

namespace engine {
class Camera;
class Runtime;
}  // namespace engine

namespace render {
class Renderer;
}

namespace app {

class InputFeed;

class DesktopWindow {
public:
    // Input goes through the feed (which may record it) instead of straight to the runtime.
    void SetFeed(InputFeed* feed) { _feed = feed; }
    struct Options {
        int width = 540;  // window size in screen units; portrait like a phone
        int height = 960;
        std::string title = "Stackade";
        // Multisampled edges cost a software renderer a fifth of its frame (13 vs 17-21 ms at
        // 1280x720 on llvmpipe); the shading is flat enough to read well without them.
        int samples = 0;
        bool visible = true;
    };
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

    // Frames until the window is closed or RequestClose is called. Events feed `runtime`
    // only while Run is running.
    void Run(engine::Runtime& runtime, render::Renderer& renderer, const FrameCallback& frame,
             const CameraSource& camera);
    void RequestClose();

    // Time spent working per frame (the frame callback, drawing and showing; not the wait
    // of the frame limiter), over every frame Run has shown.
    struct Stats {
        long long frames = 0;
        double workMilliseconds = 0;  // callback + draw + swap
        double frameMilliseconds = 0; // the callback alone (the game's own work)
        std::vector<float> workTimes;  // each frame's work, for its median and 95th percentile
        float lowestScale = 1;         // the least share of the resolution the world was drawn at
    };
    const Stats& FrameStats() const { return _stats; }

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
    enum class Phase { Down, Move, Up };
    void Pointer(Phase phase);
    engine::Vec2 CursorInPixels() const;

    GLFWwindow* _window = nullptr;
    engine::Runtime* _runtime = nullptr;  // while Run runs
    InputFeed* _feed = nullptr;
    bool _pressed = false;
    std::string _screenshotPath;
    Stats _stats;
};

}  // namespace app
