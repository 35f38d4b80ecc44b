#ifdef __EMSCRIPTEN__
#include "app/BrowserApp.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "app/GameStepper.h"
#include "app/SceneCamera.h"
#include "app/Script.h"
#include "app/WebAudioOutput.h"
#include "engine/core/Random.h"
#include "engine/data/FileReader.h"
#include "engine/input/Haptics.h"
#include "app/SessionTools.h"
#include "engine/core/Random.h"
#include "engine/input/Key.h"
#include "engine/log/Log.h"
#include "engine/prefs/LocalStoragePrefsBackend.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIEventSystem.h"
#include "game/root/Game.h"
#include "game/root/ProjectInstaller.h"
#include "render/Renderer.h"

namespace app {

namespace {
constexpr const char* CanvasSelector = "#canvas";
// Where the data folder is mounted in the page's file system (packed by the build).
constexpr const char* PageDataDir = "/data";
// The page's data is packed without the whitespace of its JSON; the build wrote here the version
// of the folder it was packed from, the one the desktop reports, so a recording replays there.
constexpr const char* PageDataVersion = "/data-version";
// Where a start script handed over by the page is kept for the script player.
constexpr const char* StartScriptPath = "/start-script.jsonl";
// Animation frames jitter around the display's period; a frame this close to its due time
// runs, so a 60 Hz display is not halved by the 60 fps cap.
constexpr double DueSlackMs = 2.0;

std::unique_ptr<BrowserApp> g_app;
std::optional<std::string> g_startScript;
std::optional<double> g_startSeconds;

// clang-format off
EM_JS(void, StackadePageLog, (int level, const char* text), {
    var t = UTF8ToString(text);
    if (Module['onLog']) Module['onLog'](level, t);
    else if (level >= 2) console.error(t);
    else if (level == 1) console.warn(t);
    else console.log(t);
});
EM_JS(void, StackadePageStarted, (), {
    if (Module['onGameStarted']) Module['onGameStarted']();
});
EM_JS(void, StackadePageFailed, (const char* text), {
    if (Module['onGameFailed']) Module['onGameFailed'](UTF8ToString(text));
});
// The light pulse of the game's haptic calls, where the browser can vibrate (the engine
// spaces the pulses already).
EM_JS(void, StackadePageVibrate, (), {
    if (Module['onVibrate']) Module['onVibrate']();
});
// The preferences text the game is about to start from (its save), for the recording; a
// null pointer when there is none.
EM_JS(int, StackadeStoredPrefsLength, (const char* key), {
    var t = null;
    try { t = window.localStorage.getItem(UTF8ToString(key)); } catch (e) {}
    return t === null ? -1 : lengthBytesUTF8(t);
});
EM_JS(void, StackadeStoredPrefsCopy, (const char* key, char* out, int size), {
    var t = null;
    try { t = window.localStorage.getItem(UTF8ToString(key)); } catch (e) {}
    stringToUTF8(t === null ? "" : t, out, size);
});
// clang-format on

void Loop() {
    if (g_app) g_app->AnimationFrame(emscripten_get_now());
}
}  // namespace

BrowserApp::BrowserApp(const Options& options) : _options(options) {}

BrowserApp::~BrowserApp() {
    _tools.reset();
    _stepper.reset();
    _game.reset();
    _renderer.reset();  // its GL objects go with the context
    if (_context > 0) emscripten_webgl_destroy_context(_context);
}

bool BrowserApp::Start() {
    auto fail = [this](std::string why) {
        _error = std::move(why);
        engine::Log::Error(_error);
        StackadePageFailed(_error.c_str());
        return false;
    };
    // Before the game starts, so the interface is laid out for this screen from the first frame.
    FitCanvas();
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;  // an opaque canvas composites faster on phones
    attributes.depth = true;
    attributes.stencil = true;
    attributes.antialias = false;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(CanvasSelector, &attributes);
    if (context <= 0) return fail("Cannot draw: this browser offers no WebGL2");
    _context = static_cast<int>(context);
    emscripten_webgl_make_context_current(context);

    std::vector<ScriptStep> steps;
    if (!_options.scriptPath.empty()) {
        std::string why;
        auto loaded = LoadScript(_options.scriptPath, why);
        if (!loaded) return fail(why);
        steps = std::move(*loaded);
    }
    const unsigned seed = _options.seed.value_or(engine::Random::DefaultSeed);
    engine::Random::SeedAll(seed);
    game::Game::Options go;
    const std::string dataDir = _options.dataDir.empty() ? PageDataDir : _options.dataDir;
    // Every session in the page is recorded in memory; stackade.recording() hands it out.
    RecordingHeader header = SessionTools::Header(_options, dataDir, seed);
    // The page walks no folder for it: the build stamped the version of the data it packed.
    std::string why;
    if (dataDir != PageDataDir)
        header.dataVersion = "unknown";
    else if (!engine::FileReader::Read(PageDataVersion, header.dataVersion, why))
        header.dataVersion = "unreadable";
    const char* key = engine::LocalStoragePrefsBackend::DefaultKey;
    if (const int length = StackadeStoredPrefsLength(key); length >= 0) {
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        StackadeStoredPrefsCopy(key, text.data(), length + 1);
        text.resize(static_cast<std::size_t>(length));
        header.prefs = std::move(text);
    }
    go.dataDir = dataDir;
    go.prefsPath = _options.prefsPath;
    go.settings = _options.settings;
    _game = std::make_unique<game::Game>(std::move(go), std::make_unique<engine::LocalStoragePrefsBackend>());
    if (!_game->Start()) {
        std::string why = _game->StartError();
        _game.reset();
        // Game::Start has logged the line already.
        _error = why;
        StackadePageFailed(_error.c_str());
        return false;
    }
    _script = std::make_unique<ScriptPlayer>(std::move(steps), _options.scriptPath);
    _script->AllowTeleport(_game->Project()->Configs().Project.DevBuild);
    _stepper = std::make_unique<GameStepper>(*_game, _script.get());
    if (_options.frames)
        _stepper->StopAfter(*_options.frames);
    else if (_options.seconds)
        _stepper->StopAfter(GameStepper::StepsIn(*_options.seconds));
    // The page unlocks the sound on the first touch, as browsers require (web/page.js).
    if (const engine::SoundBank* bank = _game->GetRuntime().Audio().Bank())
        if (auto out = WebAudioOutput::Open(bank->SampleRate())) _game->GetRuntime().Audio().SetOutput(std::move(out));
    _vibrate = engine::Haptics::PulseEvent().Subscribe([] { StackadePageVibrate(); });
    _tools = std::make_unique<SessionTools>(*_game, *_stepper, _script.get(), _options, header, nullptr,
                                            /*recordInMemory=*/true);
    _renderer = std::make_unique<render::Renderer>();
    if (!_renderer->Init(dataDir, dataDir + "/fonts")) {
        // The game still runs (and answers the page) without pictures.
        engine::Log::Error("The renderer could not start in this browser; the page shows no scene");
        _renderer.reset();
    }
    _started = true;
    StackadePageStarted();
    return true;
}

void BrowserApp::AnimationFrame(double nowMs) {
    if (!_started) return;
    const int fps = engine::Time::TargetFrameRate();
    if (_lastFrameMs >= 0 && fps > 0) {
        if (nowMs < _dueMs - DueSlackMs) return;
        const double period = 1000.0 / fps;
        // Due times advance by whole periods so that a 120 or 144 Hz display averages the
        // target rate; after a stall they start again from now.
        _dueMs = nowMs - _dueMs > period ? nowMs + period : _dueMs + period;
    } else if (fps > 0) {
        _dueMs = nowMs + 1000.0 / fps;
    }
    const double dt = _lastFrameMs < 0 ? engine::Time::FixedStep : (nowMs - _lastFrameMs) / 1000.0;
    // The browser draws later, out of reach: the time between frames that ran is what
    // tells a frame too heavy for the device (it misses the next animation frame).
    if (_renderer && _lastFrameMs >= 0 && fps > 0) {
        const float period = 1000.0f / static_cast<float>(fps);
        if (_resolutionBudgetMs != 1.25f * period) {
            _resolutionBudgetMs = 1.25f * period;
            render::ResolutionScale::Settings wanted;
            wanted.budgetMilliseconds = _resolutionBudgetMs;
            wanted.recoverBelow = 0.9f;  // a frame on time climbs; a missed one drops
            _renderer->Resolution().SetSettings(wanted);
        }
        _renderer->ReportFrameTime(nowMs - _lastFrameMs);
    }
    _lastFrameMs = nowMs;

    FitCanvas();
    _stepper->Frame(dt);
    Draw(_pixelWidth, _pixelHeight);
    ++_framesRun;
}

void BrowserApp::FitCanvas() {
    double cssW = 0, cssH = 0;
    if (emscripten_get_element_css_size(CanvasSelector, &cssW, &cssH) != EMSCRIPTEN_RESULT_SUCCESS) return;
    double ratio = emscripten_get_device_pixel_ratio();
    if (!(ratio > 0) || !std::isfinite(ratio)) ratio = 1;
    const int w = static_cast<int>(std::lround(std::max(cssW, 0.0) * ratio));
    const int h = static_cast<int>(std::lround(std::max(cssH, 0.0) * ratio));
    _cssSize = {static_cast<float>(cssW), static_cast<float>(cssH)};
    // A canvas that is not laid out yet (or hidden) reports 0: the last good size stays.
    if (w <= 0 || h <= 0 || (w == _pixelWidth && h == _pixelHeight)) return;
    emscripten_set_canvas_element_size(CanvasSelector, w, h);
    _pixelWidth = w;
    _pixelHeight = h;
    if (_tools)
        _tools->Feed().Apply({InputEvent::Kind::Screen, static_cast<float>(w), static_cast<float>(h), {}});
    else
        engine::Screen::SetSize({static_cast<float>(w), static_cast<float>(h)});
}

void BrowserApp::Draw(int width, int height) {
    glViewport(0, 0, width, height);
    engine::Runtime& rt = _game->GetRuntime();
    const engine::Camera* camera = SceneCamera(rt.GetScene());
    if (_renderer && camera) {
        _renderer->Draw(rt.GetScene(), *camera, {static_cast<float>(width), static_cast<float>(height)},
                        &rt.GetInput().GetJoystick());
        return;
    }
    glClearColor(0.55f, 0.75f, 0.55f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

engine::Vec2 BrowserApp::ToScreen(double cssX, double cssY) const {
    // The canvas may be scaled against its pixel size; the ratio of the two is exact where
    // the device pixel ratio alone would drift by the rounding of the size.
    const double sx = _cssSize.x > 0 ? _pixelWidth / static_cast<double>(_cssSize.x) : 1.0;
    const double sy = _cssSize.y > 0 ? _pixelHeight / static_cast<double>(_cssSize.y) : 1.0;
    return {static_cast<float>(cssX * sx), static_cast<float>(_pixelHeight - cssY * sy)};
}

void BrowserApp::Pointer(PointerPhase phase, double cssX, double cssY) {
    if (!_started || !std::isfinite(cssX) || !std::isfinite(cssY)) return;
    const engine::Vec2 p = ToScreen(cssX, cssY);
    using K = InputEvent::Kind;
    const K kind = phase == PointerPhase::Down ? K::PointerDown
                   : phase == PointerPhase::Move ? K::PointerMove
                   : phase == PointerPhase::Up   ? K::PointerUp
                                                 : K::PointerCancel;
    _tools->Feed().Apply({kind, p.x, p.y, {}});
}

bool BrowserApp::Key(std::string_view name, bool down) {
    if (!_started) return false;
    if (engine::KeyFromName(name) == engine::Key::Unknown) return false;
    return _tools->Feed().Apply({down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, 0, 0, std::string(name)});
}

void BrowserApp::ReleaseAll() {
    if (!_started) return;
    _tools->Feed().Apply({InputEvent::Kind::ReleaseAll, 0, 0, {}});
}

std::string BrowserApp::Dump() const { return _started ? _game->Dump().dump() : "null"; }

bool BrowserApp::Click(std::string_view path) {
    if (!_started) return false;
    std::string why;
    if (_tools->Feed().Apply({InputEvent::Kind::Click, 0, 0, std::string(path)}, why)) return true;
    engine::Log::Warning("click \"{0}\": {1}", std::string(path), why);
    return false;
}

std::string BrowserApp::Recording() const {
    return _tools && _tools->GetRecorder() ? _tools->GetRecorder()->Text() : std::string();
}

std::string BrowserApp::InputState() {
    if (!_started) return "null";
    engine::Input& in = _game->GetInput();
    const auto& pointer = in.GetPointer();
    const auto& stick = in.GetJoystick();
    nlohmann::json j;
    j["screen"] = {_pixelWidth, _pixelHeight};
    j["pointer"] = {{"x", pointer.Position().x}, {"y", pointer.Position().y}, {"held", pointer.IsHeld()}};
    j["joystick"] = {{"pressed", stick.IsPressed()},
                     {"direction", {stick.Direction().x, stick.Direction().y}},
                     {"centre", {stick.Centre().x, stick.Centre().y}}};
    j["move"] = {in.MoveDirection().x, in.MoveDirection().y};
    j["overUI"] = _game->GetRuntime().UI().IsPressOverUI();
    return j.dump();
}

engine::Prefs* BrowserApp::GetPrefs() const {
    return _started ? _game->Project()->Container().Resolve<engine::Prefs>() : nullptr;
}

void BrowserApp::Flush() {
    if (engine::Prefs* p = GetPrefs()) p->Save();
}

void BrowserApp::SaveIfPlaying() {
    if (_started) _game->SaveIfPlaying();
}

BrowserApp* CurrentBrowserApp() { return g_app.get(); }

bool SetStartScript(std::string text, std::optional<double> seconds) {
    if (g_app) return false;
    g_startScript = std::move(text);
    g_startSeconds = seconds;
    return true;
}

int RunBrowser(const Options& options) {
    engine::Log::SetSink([](engine::Log::Level level, std::string_view text) {
        std::string line(text);
        StackadePageLog(static_cast<int>(level), line.c_str());
    });
    Options o = options;
    if (g_startScript) {
        // The script player reads files; the page's own file system holds this one.
        if (std::FILE* f = std::fopen(StartScriptPath, "wb")) {
            std::fwrite(g_startScript->data(), 1, g_startScript->size(), f);
            std::fclose(f);
        }
        o.scriptPath = StartScriptPath;
        if (g_startSeconds) o.seconds = g_startSeconds;
    }
    g_app = std::make_unique<BrowserApp>(o);
    if (!g_app->Start()) return 1;
    // The browser calls back on each animation frame (fps 0); this call does not return.
    emscripten_set_main_loop(Loop, 0, 1);
    return 0;
}

}  // namespace app

// The page's calls (web/page.js wraps them as window.stackade). Every one tolerates being
// called before the start and any argument a page script can pass.
namespace {
std::string g_text;  // the last text answered to the page; the page copies it at once

const char* Answer(std::string text) {
    g_text = std::move(text);
    return g_text.c_str();
}
std::string_view Text(const char* s) { return s ? std::string_view(s) : std::string_view(); }
}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int stackade_started() {
    auto* a = app::CurrentBrowserApp();
    return a && a->Started() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* stackade_error() {
    auto* a = app::CurrentBrowserApp();
    return Answer(a ? a->Error() : std::string());
}

EMSCRIPTEN_KEEPALIVE void stackade_pointer(int phase, double x, double y) {
    auto* a = app::CurrentBrowserApp();
    if (!a || phase < 0 || phase > 3) return;
    a->Pointer(static_cast<app::BrowserApp::PointerPhase>(phase), x, y);
}

EMSCRIPTEN_KEEPALIVE int stackade_key(const char* name, int down) {
    auto* a = app::CurrentBrowserApp();
    return a && a->Key(Text(name), down != 0) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void stackade_release_all() {
    if (auto* a = app::CurrentBrowserApp()) a->ReleaseAll();
}

EMSCRIPTEN_KEEPALIVE const char* stackade_dump() {
    auto* a = app::CurrentBrowserApp();
    return Answer(a ? a->Dump() : std::string("null"));
}

EMSCRIPTEN_KEEPALIVE const char* stackade_input() {
    auto* a = app::CurrentBrowserApp();
    return Answer(a ? a->InputState() : std::string("null"));
}

// The session's inputs so far as a recording, which the headless runner's --replay plays.
EMSCRIPTEN_KEEPALIVE const char* stackade_recording() {
    auto* a = app::CurrentBrowserApp();
    return Answer(a ? a->Recording() : std::string());
}

EMSCRIPTEN_KEEPALIVE int stackade_click(const char* path) {
    auto* a = app::CurrentBrowserApp();
    return a && a->Click(Text(path)) ? 1 : 0;
}

// Before the start (the page calls it once its runtime is up): a script of timed inputs and
// the game seconds after which the game stops; seconds below 0 run on.
EMSCRIPTEN_KEEPALIVE int stackade_start_script(const char* text, double seconds) {
    std::optional<double> stop;
    if (std::isfinite(seconds) && seconds >= 0) stop = seconds;
    return app::SetStartScript(std::string(Text(text)), stop) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE double stackade_frames() {
    auto* a = app::CurrentBrowserApp();
    return a ? static_cast<double>(a->FramesRun()) : 0.0;
}

// Draws from a generator of `seed` in a fixed order (3 raw numbers, 5 integers in [0, 1000),
// 3 in [-5, 5), 3 values in [0, 1], 2 floats in [-2.5, 2.5]) as JSON text: the test
// compares them with what the native build draws.
EMSCRIPTEN_KEEPALIVE const char* stackade_random_sample(double seed) {
    engine::Random r(static_cast<std::uint32_t>(std::isfinite(seed) && seed >= 0 && seed < 4294967296.0 ? seed : 0));
    nlohmann::json j = nlohmann::json::array();
    for (int i = 0; i < 3; ++i) j.push_back(r.Next());
    for (int i = 0; i < 5; ++i) j.push_back(r.Range(0, 1000));
    for (int i = 0; i < 3; ++i) j.push_back(r.Range(-5, 5));
    for (int i = 0; i < 3; ++i) j.push_back(r.Value());
    for (int i = 0; i < 2; ++i) j.push_back(r.Range(-2.5f, 2.5f));
    return Answer(j.dump());
}

// Preferences by key, for tools and tests: a set is written out at once.
EMSCRIPTEN_KEEPALIVE const char* stackade_prefs_get(const char* key) {
    auto* a = app::CurrentBrowserApp();
    engine::Prefs* p = a ? a->GetPrefs() : nullptr;
    return Answer(p ? p->GetString(Text(key)) : std::string());
}

EMSCRIPTEN_KEEPALIVE int stackade_prefs_has(const char* key) {
    auto* a = app::CurrentBrowserApp();
    engine::Prefs* p = a ? a->GetPrefs() : nullptr;
    return p && p->HasKey(Text(key)) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int stackade_prefs_set(const char* key, const char* value) {
    auto* a = app::CurrentBrowserApp();
    engine::Prefs* p = a ? a->GetPrefs() : nullptr;
    if (!p || Text(key).empty()) return 0;
    p->SetString(Text(key), std::string(Text(value)));
    return p->Save() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void stackade_flush() {
    if (auto* a = app::CurrentBrowserApp()) a->Flush();
}

EMSCRIPTEN_KEEPALIVE void stackade_save() {
    if (auto* a = app::CurrentBrowserApp()) a->SaveIfPlaying();
}

}  // extern "C"
#endif
