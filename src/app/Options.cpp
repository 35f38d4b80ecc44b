/*
 * Turns the command line into an Options value and checks it before a run. ParseOptions goes
 * through the arguments once, left to right, and stops at the first bad one; rules that join two
 * options wait until the loop is over, so the order of the arguments does not matter to them.
 * CheckOptions then tries what parsing cannot judge: whether the --set values apply and whether
 * the preferences path can be used. Failures come back as text in `error`, and nothing is printed
 * here.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/data/DataError.h"
#include "engine/prefs/FilePrefsBackend.h"
#include "engine/prefs/UserDataFolder.h"
#include "game/root/ProjectInstaller.h"

namespace app {

namespace {
// Plain decimal text only: no plus sign, no spaces, no hexadecimal, nothing after.
template <typename T>
bool ParseNumber(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    // from_chars stops at the first character it cannot use and still reports success, so "12x" is
    // refused only by the comparison with `end`. An empty text or a number too large for T fails
    // through `ec`.
    auto r = std::from_chars(s.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}
// from_chars also reads "inf" and "nan" as doubles. A NaN would slip through a test such as s < 0
// || s > MaxSeconds, since both comparisons are false, so it is stopped here.
bool ParseDouble(const std::string& s, double& out) { return ParseNumber(s, out) && std::isfinite(out); }
}  // namespace

const char* UsageText() {
    return "usage: stackade [--headless] [--data DIR] [--prefs FILE] [--seed N] [--seconds S | --frames N]\n"
           "                [--script FILE] [--dump FILE] [--screenshot FILE] [--window WxH] [--set NAME=VALUE]...\n"
           "                [--autoplay [--levels N]] [--trace FILE] [--record FILE] [--replay FILE]\n"
           "                [--record-sound FILE.wav]\n";
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument as the value, whatever it looks like: "--dump --headless" names
        // a file "--headless". It moves `i` on, so the loop goes on after the value. On false,
        // `error` is already filled and the caller only has to return.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = "option " + a + " needs a value";
                return false;
            }
            out = argv[++i];
            // An empty file name would quietly mean "the default" (the user's own preferences).
            if (out.empty()) {
                error = "option " + a + " needs a value, got an empty one";
                return false;
            }
            return true;
        };
        std::string v;
#ifdef __EMSCRIPTEN__
        // The page leaves these out of its download: it is the game alone.
        if (a == "--headless" || a == "--autoplay" || a == "--levels" || a == "--trace" || a == "--replay") {
            error = "option " + a + " is for the desktop program; the page does not have it";
            return std::nullopt;
        }
#endif
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--data") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--prefs") {
            if (!value(o.prefsPath)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(o.scriptPath)) return std::nullopt;
        } else if (a == "--dump") {
            if (!value(o.dumpPath)) return std::nullopt;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--levels") {
            int n = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, n) || n < 1 || n > 1000) {
                error = "--levels needs a whole number from 1 to 1000, got \"" + v + "\"";
                return std::nullopt;
            }
            o.levels = n;
        } else if (a == "--trace") {
            if (!value(o.tracePath)) return std::nullopt;
        } else if (a == "--record") {
            if (!value(o.recordPath)) return std::nullopt;
        } else if (a == "--replay") {
            if (!value(o.replayPath)) return std::nullopt;
        } else if (a == "--window") {
            if (!value(v)) return std::nullopt;
            auto x = v.find('x');
            int w = 0, h = 0;
            // "360x640" splits at the first x into 360 and 640; "360x640x2" leaves "640x2" for the
            // height, which ParseNumber refuses. The npos test must come first: npos + 1 wraps to
            // 0, so "500" would otherwise read as 500 by 500.
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) ||
                w < 64 || h < 64 || w > 8192 || h > 8192) {
                error = "--window needs WIDTHxHEIGHT in pixels, got \"" + v + "\"";
                return std::nullopt;
            }
            o.windowWidth = w;
            o.windowHeight = h;
        } else if (a == "--record-sound") {
            if (!value(o.soundPath)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshotPath)) return std::nullopt;
        } else if (a == "--seed") {
            unsigned s = 0;
            if (!value(v)) return std::nullopt;
            // Parsing into an unsigned refuses "-1" and numbers too large for the type, where a
            // cast would wrap them to another seed.
            if (!ParseNumber(v, s)) {
                error = "--seed needs a whole number, got \"" + v + "\"";
                return std::nullopt;
            }
            o.seed = s;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseDouble(v, s) || s < 0 || s > MaxSeconds) {
                // The cast drops the decimals that to_string prints for a double: 1000000, not
                // 1000000.000000.
                error = "--seconds needs a number of seconds from 0 to " + std::to_string(static_cast<long long>(MaxSeconds)) +
                        ", got \"" + v + "\"";
                return std::nullopt;
            }
            o.seconds = s;
        } else if (a == "--frames") {
            long long n = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, n) || n < 0 || n > MaxFrames) {
                error = "--frames needs a whole number from 0 to " + std::to_string(MaxFrames) + ", got \"" + v + "\"";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--set") {
            if (!value(v)) return std::nullopt;
            auto eq = v.find('=');
            // The first = splits, so a value may hold more of them: "A=b=c" sets A to "b=c", and
            // "A=" sets it to an empty text. Only an empty name is refused.
            if (eq == std::string::npos || eq == 0) {
                error = "--set needs NAME=VALUE, got \"" + v + "\"";
                return std::nullopt;
            }
            // A name given twice keeps its last value.
            o.settings[v.substr(0, eq)] = v.substr(eq + 1);
        } else if (a == "--help" || a == "-h") {
            // No options with an empty `error` means help was asked for; the other failures here
            // fill in a text.
            error = "";
            return std::nullopt;
        } else {
            error = "unknown option \"" + a + "\"";
            return std::nullopt;
        }
    }
    if (o.levels && !o.autoplay) {
        error = "--levels needs --autoplay";
        return std::nullopt;
    }
    // The seed is tested for being given, not for its value, so --seed 0 clashes as well. With
    // several clashes, the first in the order below is the one named.
    if (!o.replayPath.empty()) {
        // A recording brings its own seed, settings, preferences and inputs.
        const char* clash = o.seed ? "--seed" : !o.settings.empty() ? "--set" : !o.prefsPath.empty() ? "--prefs"
                            : !o.scriptPath.empty() ? "--script" : o.autoplay ? "--autoplay" : !o.recordPath.empty() ? "--record" : nullptr;
        if (clash) {
            error = std::string("--replay takes its seed, settings, preferences and inputs from the recording; drop ") + clash;
            return std::nullopt;
        }
        if (!o.headless) {
            error = "--replay needs --headless";
            return std::nullopt;
        }
    }
    // Again presence counts, not value: --seconds 0 with --frames 0 is refused.
    if (o.seconds && o.frames) {
        error = "give --seconds or --frames, not both";
        return std::nullopt;
    }
    return o;
}

std::string PrefsFile(const Options& options) {
    if (!options.prefsPath.empty()) return options.prefsPath;
    return (engine::UserDataFolder() / "prefs.json").string();
}

bool CheckOptions(const Options& options, std::string& error) {
    try {
        // The settings are applied to a throwaway object only to see whether they throw a
        // DataError; other exceptions pass on to the caller.
        game::ProjectSettings scratch;
        game::ProjectInstaller::ApplySettings(scratch, options.settings);
    } catch (const engine::DataError& e) {
        error = e.what();
        return false;
    }
    // The path is resolved first, so the message names the real file even when --prefs was not
    // given.
    const std::string prefs = PrefsFile(options);
    std::string why;
    if (!engine::FilePrefsBackend::CheckPlace(prefs, why)) {
        error = "preferences " + prefs + ": " + why;
        return false;
    }
    return true;
}

}  // namespace app
