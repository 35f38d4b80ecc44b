#pragma once
// The frame clock. One process runs one game, so the clock is global like the log.
// Scaled time stops when the time scale is 0; unscaled ("real") time never does.
#include <chrono>
#include <cstdint>

namespace engine {

class Time {
public:
    static constexpr float FixedStep = 1.0f / 60.0f;  // the headless clock's frame

    static float DeltaTime() { return S().delta; }
    static float UnscaledDeltaTime() { return S().unscaledDelta; }
    static float TimeScale() { return S().scale; }
    static void SetTimeScale(float scale) { S().scale = scale < 0 ? 0 : scale; }
    static double Now() { return S().now; }
    static double UnscaledNow() { return S().unscaledNow; }
    static std::uint64_t FrameCount() { return S().frames; }

    // Starts a frame that lasted `unscaledDelta` seconds of real time.
    static void BeginFrame(float unscaledDelta) {
        auto& s = S();
        s.unscaledDelta = unscaledDelta;
        s.delta = unscaledDelta * s.scale;
        s.unscaledNow += unscaledDelta;
        s.now += s.delta;
        ++s.frames;
    }

    // Frames per second the front end should not exceed; 0 or less means uncapped.
    static int TargetFrameRate() { return S().targetFrameRate; }
    static void SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }

    // Back to frame 0 with scale 1 (a new game, a test).
    static void ResetClock() { S() = State{}; }

private:
    struct State {
        float delta = 0, unscaledDelta = 0, scale = 1;
        double now = 0, unscaledNow = 0;
        std::uint64_t frames = 0;
        int targetFrameRate = 60;
    };
    static State& S() {
        static State s;
        return s;
    }
};

// Keeps a real-time loop at or below Time::TargetFrameRate by sleeping out the rest of
// each frame; answers the real length of the frame just ended.
class FrameLimiter {
public:
    FrameLimiter();
    float EndFrame();

private:
    std::chrono::steady_clock::time_point _last;
};

}  // namespace engine
