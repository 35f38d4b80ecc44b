/*
 * Opens a GLFW window with an OpenGL ES context and turns its events into game input. Open
 * installs the callbacks, which find their object through the window's user pointer and run when
 * Run polls events. An event goes to the feed if one is set, otherwise straight to the runtime or
 * the screen size. Run lends the runtime to the callbacks for as long as it loops; outside it,
 * pointer, key and focus events are dropped, while size changes still count. Each pass polls,
 * calls the game, draws, saves a requested screenshot, swaps and records timings.
 */
#include "app/DesktopWindow.h"

#include <algorithm>
#include <chrono>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "app/InputFeed.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/runtime/Runtime.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Screen.h"
#include "render/Gl.h"
#include "render/RenderTarget.h"
#include "render/Renderer.h"

namespace app {

namespace {

// Caps the stored samples at 65536, about 18 minutes at 60 frames a second. The totals keep
// counting after that, but the median and percentile then describe the earlier frames alone.
constexpr std::size_t MaxTimedFrames = 1 << 16;

// The three ranges need Key's letters, digits and function keys to be consecutive and in GLFW's
// order: D is GLFW_KEY_A + 3, so it becomes Key::A + 3. The key callback ignores whatever ends up
// as Unknown.
engine::Key KeyOf(int glfwKey) {
    using engine::Key;
    if (glfwKey >= GLFW_KEY_A && glfwKey <= GLFW_KEY_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (glfwKey - GLFW_KEY_A));
    if (glfwKey >= GLFW_KEY_0 && glfwKey <= GLFW_KEY_9)
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (glfwKey - GLFW_KEY_0));
    if (glfwKey >= GLFW_KEY_F1 && glfwKey <= GLFW_KEY_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (glfwKey - GLFW_KEY_F1));
    switch (glfwKey) {
        case GLFW_KEY_SPACE: return Key::Space;
        case GLFW_KEY_ENTER:
        case GLFW_KEY_KP_ENTER: return Key::Enter;
        case GLFW_KEY_ESCAPE: return Key::Escape;
        case GLFW_KEY_TAB: return Key::Tab;
        case GLFW_KEY_BACKSPACE: return Key::Backspace;
        case GLFW_KEY_LEFT: return Key::Left;
        case GLFW_KEY_RIGHT: return Key::Right;
        case GLFW_KEY_UP: return Key::Up;
        case GLFW_KEY_DOWN: return Key::Down;
        case GLFW_KEY_LEFT_SHIFT: return Key::LeftShift;
        case GLFW_KEY_RIGHT_SHIFT: return Key::RightShift;
        case GLFW_KEY_LEFT_CONTROL: return Key::LeftControl;
        case GLFW_KEY_RIGHT_CONTROL: return Key::RightControl;
        case GLFW_KEY_LEFT_ALT: return Key::LeftAlt;
        case GLFW_KEY_RIGHT_ALT: return Key::RightAlt;
        default: return Key::Unknown;
    }
}

// GLFW's error callback is a plain function pointer that can capture nothing, so the latest text
// is kept in a static for Open to print.
std::string& LastGlfwError() {
    static std::string e;
    return e;
}

// Hints stay set between calls in GLFW, so each attempt starts from the defaults. Answers null on
// failure, with the reason left in LastGlfwError.
GLFWwindow* TryCreate(const DesktopWindow::Options& o, int samples, int contextApi) {
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, contextApi);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, o.visible ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_SAMPLES, samples);
    return glfwCreateWindow(o.width, o.height, o.title.c_str(), nullptr, nullptr);
}

}  // namespace

// glfwTerminate shuts GLFW down for the whole process, so no other GLFW window may still be in
// use. After a failed Open there is nothing to do: _window is null and Open has already cleaned
// up.
DesktopWindow::~DesktopWindow() {
    if (_window) {
        glfwDestroyWindow(_window);
        glfwTerminate();
    }
}

DesktopWindow* DesktopWindow::From(GLFWwindow* w) { return static_cast<DesktopWindow*>(glfwGetWindowUserPointer(w)); }

bool DesktopWindow::Open(const Options& options) {
    if (_window) return true;
    // Set before glfwInit, which GLFW allows, so that a failing init leaves its reason too.
    glfwSetErrorCallback([](int, const char* text) { LastGlfwError() = text ? text : ""; });
    if (!glfwInit()) {
        engine::Log::Error("Cannot open a window: no display ({0})", LastGlfwError());
        return false;
    }
    // The native context API first, EGL when it offers no ES 3.0 context; no multisampling
    // when a driver refuses. Both give the same ES 3.0 (what the browser's WebGL2 is), but
    // on X11 Mesa's software renderer hands a GLX window's frames to the server through
    // shared memory (MIT-SHM), where its EGL sends each one over the socket: several
    // milliseconds a frame at 1280x720.
    for (int api : {GLFW_NATIVE_CONTEXT_API, GLFW_EGL_CONTEXT_API}) {
        // With 4 samples asked for, up to four attempts are made: native with 4, native with 0,
        // EGL with 4, EGL with 0. With 0 samples there are two.
        _window = TryCreate(options, options.samples, api);
        if (!_window && options.samples > 0) _window = TryCreate(options, 0, api);
        if (_window) break;
    }
    if (!_window) {
        engine::Log::Error("Cannot open a window: no OpenGL ES 3.0 context ({0})", LastGlfwError());
        // The destructor terminates GLFW only when there is a window, so this path has to do it
        // here.
        glfwTerminate();
        return false;
    }
    glfwMakeContextCurrent(_window);
    glfwSwapInterval(0);  // the frame limiter paces the loop
    // Must come before the callbacks are installed, since each of them goes through From. The
    // address stays valid because the class cannot be copied or moved.
    glfwSetWindowUserPointer(_window, this);
    // The size callback reports changes, so the starting size is set by hand.
    engine::Screen::SetSize(FramebufferSize());

    glfwSetFramebufferSizeCallback(_window, [](GLFWwindow* w, int width, int height) {
        const engine::Vec2 size{static_cast<float>(width), static_cast<float>(height)};
        if (InputFeed* feed = From(w)->_feed)
            feed->Apply({InputEvent::Kind::Screen, size.x, size.y, {}});
        else
            engine::Screen::SetSize(size);
    });
    glfwSetMouseButtonCallback(_window, [](GLFWwindow* w, int button, int action, int) {
        if (button != GLFW_MOUSE_BUTTON_LEFT) return;
        if (action == GLFW_PRESS) From(w)->Pointer(Phase::Down);
        else if (action == GLFW_RELEASE) From(w)->Pointer(Phase::Up);
    });
    glfwSetCursorPosCallback(_window, [](GLFWwindow* w, double, double) { From(w)->Pointer(Phase::Move); });
    glfwSetKeyCallback(_window, [](GLFWwindow* w, int key, int, int action, int) {
        DesktopWindow* self = From(w);
        engine::Key k = KeyOf(key);
        // Repeats are dropped, so a held key counts as one press until its release.
        if (!self->_runtime || k == engine::Key::Unknown || action == GLFW_REPEAT) return;
        if (self->_feed) {
            self->_feed->Apply({action == GLFW_PRESS ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, 0, 0,
                                std::string(engine::KeyName(k))});
            return;
        }
        engine::Input& input = self->_runtime->GetInput();
        action == GLFW_PRESS ? input.KeyDown(k) : input.KeyUp(k);
    });
    glfwSetWindowFocusCallback(_window, [](GLFWwindow* w, int focused) {
        DesktopWindow* self = From(w);
        if (focused || !self->_runtime) return;
        // A key or button let go elsewhere never reports its release here.
        if (self->_feed) {
            self->_feed->Apply({InputEvent::Kind::ReleaseAll, 0, 0, {}});
        } else {
            self->_runtime->GetInput().ReleaseAll();
            self->_runtime->UI().CancelPresses();
        }
        // Without this, moves and the release after the focus returns would be sent for a press
        // that has already been let go.
        self->_pressed = false;
    });
    return true;
}

engine::Vec2 DesktopWindow::FramebufferSize() const {
    if (!_window) return engine::Vec2(0.0f);
    int w = 0, h = 0;
    glfwGetFramebufferSize(_window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// For a 540x960 window with a 1080x1920 framebuffer both factors are 2, so a cursor at (100, 50)
// gives (200, 100), still counted from the top left. A window side of 0 uses the factor 1 instead
// of dividing by zero.
engine::Vec2 DesktopWindow::CursorInPixels() const {
    double x = 0, y = 0;
    glfwGetCursorPos(_window, &x, &y);
    int ww = 0, wh = 0;
    glfwGetWindowSize(_window, &ww, &wh);
    engine::Vec2 fb = FramebufferSize();
    // Cursor positions are in screen units; on a high-density screen pixels are smaller.
    float sx = ww > 0 ? fb.x / static_cast<float>(ww) : 1.0f, sy = wh > 0 ? fb.y / static_cast<float>(wh) : 1.0f;
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

// Button events carry no position, so presses, moves and releases all read the cursor here. The
// flip turns y = 100 in a framebuffer 1920 high into 1820.
void DesktopWindow::Pointer(Phase phase) {
    if (!_runtime) return;
    engine::Vec2 p = CursorInPixels();
    p.y = FramebufferSize().y - p.y;  // windows count y downwards from the top
    auto send = [&](InputEvent::Kind kind) {
        if (_feed) {
            _feed->Apply({kind, p.x, p.y, {}});
            return;
        }
        if (kind == InputEvent::Kind::PointerDown) _runtime->PointerDown(p.x, p.y);
        else if (kind == InputEvent::Kind::PointerMove) _runtime->PointerMove(p.x, p.y);
        else _runtime->PointerUp(p.x, p.y);
    };
    // Moves and releases are passed on only while a press is open: hovering sends nothing, and a
    // release whose press was cancelled by a focus loss is dropped.
    switch (phase) {
        case Phase::Down:
            _pressed = true;
            send(InputEvent::Kind::PointerDown);
            break;
        case Phase::Move:
            if (_pressed) send(InputEvent::Kind::PointerMove);
            break;
        case Phase::Up:
            if (_pressed) send(InputEvent::Kind::PointerUp);
            _pressed = false;
            break;
    }
}

// Only raises a flag that Run tests at the top of its loop, so the current frame is still drawn
// and shown.
void DesktopWindow::RequestClose() {
    if (_window) glfwSetWindowShouldClose(_window, GLFW_TRUE);
}

// Framebuffer 0 is bound first so that the pixels come from the window and not from an offscreen
// target. After a swap the back buffer's contents are undefined, hence the need to call this
// before it.
bool DesktopWindow::SaveScreenshot(const std::string& path) const {
    engine::Vec2 size = FramebufferSize();
    int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return render::SavePng(path, w, h, render::ReadFramebuffer(w, h));
}

void DesktopWindow::Run(engine::Runtime& runtime, render::Renderer& renderer, const FrameCallback& frame,
                        const CameraSource& camera) {
    if (!_window) return;
    _runtime = &runtime;
    engine::FrameLimiter limiter;
    _stats.workTimes.reserve(MaxTimedFrames);
    // A frame far over the budget shows as a stutter even when most are on time: the slow
    // frames are held under a quarter more than the budget as well.
    render::ResolutionScale::Settings pace = renderer.Resolution().GetSettings();
    // A budget of 12 ms gives a tail budget of 15 ms; the renderer's other pacing settings are
    // kept.
    pace.tailBudgetMilliseconds = 1.25f * pace.budgetMilliseconds;
    renderer.Resolution().SetSettings(pace);
    while (!glfwWindowShouldClose(_window)) {
        // The wait comes before t0, so idle time never counts as work or lowers the resolution.
        float dt = limiter.EndFrame();
        const auto t0 = std::chrono::steady_clock::now();
        // The callbacks run inside this call, so the game steps below already see this frame's
        // input.
        glfwPollEvents();
        if (frame) frame(dt);
        const auto t1 = std::chrono::steady_clock::now();

        engine::Vec2 size = FramebufferSize();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
        const engine::Camera* cam = camera ? camera() : nullptr;
        if (cam) {
            renderer.Draw(runtime.GetScene(), *cam, size, &runtime.GetInput().GetJoystick());
        } else {
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        if (!_screenshotPath.empty()) {
            SaveScreenshot(_screenshotPath);
            _screenshotPath.clear();
        }
        glfwSwapBuffers(_window);
        glFinish();  // count the drawing itself, not only its submission
        const auto t2 = std::chrono::steady_clock::now();
        const double work = std::chrono::duration<double, std::milli>(t2 - t0).count();
        // Software GL on a machine without a graphics card cannot hold the frame rate at
        // full resolution: the world is drawn smaller until it can.
        renderer.ReportFrameTime(work);
        ++_stats.frames;
        // t0 is taken before the poll, so this includes handling the events.
        _stats.frameMilliseconds += std::chrono::duration<double, std::milli>(t1 - t0).count();
        _stats.workMilliseconds += work;
        if (_stats.workTimes.size() < MaxTimedFrames) _stats.workTimes.push_back(static_cast<float>(work));
        _stats.lowestScale = std::min(_stats.lowestScale, renderer.LastFrame().resolutionScale);
    }
    // Later events must not reach a runtime that may be gone by then.
    _runtime = nullptr;
}

}  // namespace app
