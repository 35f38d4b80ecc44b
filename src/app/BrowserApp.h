#pragma once
// The game in a browser page (browser build only). The page (web/index.html and
// web/page.js) owns the canvas and its events; this class runs the game on the browser's
// animation frames, keeps the canvas at the screen's real pixel size, keeps the
// preferences in local storage and answers the page's calls (window.stackade).
//
//   app::RunBrowser(options);   // from main(): starts the game and hands the loop to the page
//
// Pointer positions arrive in CSS pixels from the canvas's top-left corner, as the page
// reads them; the game gets screen pixels with the origin at the bottom left.
//
// The game runs in the fixed steps of the headless runner (app::GameStepper). A page may
// hand over a script of timed inputs before the start (window.stackadeStart, see
// web/page.js); it plays by the game's clock as the desktop program's --script does.
#ifdef __EMSCRIPTEN__
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/Options.h"
#include "engine/core/Event.h"
#include "engine/math/Math.h"

namespace engine {
class Prefs;
}
namespace game {
class Game;
}
namespace render {
class Renderer;
}

namespace app {

class GameStepper;
class ScriptPlayer;
class SessionTools;

class BrowserApp {
public:
    enum class PointerPhase { Down = 0, Move = 1, Up = 2, Cancel = 3 };

    explicit BrowserApp(const Options& options);
    ~BrowserApp();
    BrowserApp(const BrowserApp&) = delete;
    BrowserApp& operator=(const BrowserApp&) = delete;

    // Opens the WebGL2 context and starts the game. False when either fails; the reason is
    // logged and told to the page.
    bool Start();
    bool Started() const { return _started; }
    const std::string& Error() const { return _error; }

    // One animation frame of the page at `nowMs` (page clock, milliseconds): the steps it
    // owes, then the drawing. Frames that come sooner than the target frame rate allows are
    // skipped.
    void AnimationFrame(double nowMs);

    // The primary pointer (mouse or first finger) in CSS pixels from the canvas's top-left.
    // Non-finite positions are ignored; a cancel forgets the press without clicking.
    void Pointer(PointerPhase phase, double cssX, double cssY);
    // A key by the page's name (KeyboardEvent.code: "KeyS", "ArrowLeft", "Space"); false for
    // a key the game does not know.
    bool Key(std::string_view name, bool down);
    // The page lost the focus or was hidden: nothing stays held.
    void ReleaseAll();

    // The state dump as JSON text ("null" before the start).
    std::string Dump() const;
    // Clicks an interface button by path; false with the reason logged.
    bool Click(std::string_view path);
    // The pointer and joystick as the game sees them, as JSON text (tests, tools).
    std::string InputState();
    // The session's inputs so far, as a recording for the headless runner's --replay.
    std::string Recording() const;

    // The game's preferences (null before the start); Flush writes pending changes.
    engine::Prefs* GetPrefs() const;
    void Flush();
    // The page is hidden or going away: the game saves when it is in Play.
    void SaveIfPlaying();

    // Screen pixels (origin bottom-left) of a CSS position on the canvas.
    engine::Vec2 ToScreen(double cssX, double cssY) const;
    long long FramesRun() const { return _framesRun; }

private:
    // Matches the canvas's pixel size to its size on the page times the device pixel ratio,
    // and tells the game's screen.
    void FitCanvas();
    // Draws the frame. Until the renderer is wired this clears to the ground colour; the
    // renderer's draw of the game's scene replaces the clear here.
    void Draw(int width, int height);

    Options _options;
    std::unique_ptr<game::Game> _game;
    std::unique_ptr<ScriptPlayer> _script;
    std::unique_ptr<GameStepper> _stepper;        // after the game and the script: goes first
    std::unique_ptr<SessionTools> _tools;         // after the stepper: goes before it
    std::unique_ptr<render::Renderer> _renderer;  // after the game: goes first
    // The canvas's WebGL2 context; 0 before the start.
    int _context = 0;
    bool _started = false;
    std::string _error;
    engine::Vec2 _cssSize{0.0f};
    int _pixelWidth = 0, _pixelHeight = 0;
    double _lastFrameMs = -1;  // when the last frame ran
    float _resolutionBudgetMs = 0;  // the world's frame budget, from the frame rate
    double _dueMs = 0;         // when the next frame may run
    long long _framesRun = 0;
    engine::ScopedSubscription _vibrate;
};

// Starts the game in the page and hands the loop to the browser; answers 1 when the game
// could not start (the page shows why).
int RunBrowser(const Options& options);

// Before the start only: the script the game plays from its first step, as JSON lines, and
// the game time after which it stops (none: runs on). False once the game runs.
bool SetStartScript(std::string text, std::optional<double> seconds);

// The running page's app, null before RunBrowser.
BrowserApp* CurrentBrowserApp();

}  // namespace app
#endif
