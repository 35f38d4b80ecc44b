// Frame time of the renderer: the whole Draw of a scene into a 540 x 960 picture (a phone
// screen at half its pixels) including the GPU's work (glFinish), on whatever GL the
// machine has (Mesa llvmpipe under Xvfb in CI). Skipped without a display.
#include <benchmark/benchmark.h>

#include "../tests/render/DemoScene.h"
#include "../tests/render/GlTestContext.h"
#include "engine/time/Time.h"
#include "engine/ui/Screen.h"
#include "render/Gl.h"
#include "render/RenderTarget.h"

namespace {

// With `pipelined`, frames are only flushed, as a window's swap does, so the CPU may start
// the next frame while software GL still rasterises the last one: that is the frame rate a
// window gets. Without it each frame waits for the GPU to finish: the latency of one frame.
template <typename Build>
void DrawFrames(benchmark::State& state, Build&& build, int width, int height, bool pipelined) {
    rendertest::GlTestContext gl;
    if (!gl) {
        state.SkipWithError(gl.Reason().c_str());
        return;
    }
    engine::Screen::SetSize({static_cast<float>(width), static_cast<float>(height)});
    {
        render::RenderTarget target;
        render::Renderer renderer;
        if (!target.Create(width, height) || !renderer.Init(STACKADE_DATA_DIR, STACKADE_FONT_DIR)) {
            state.SkipWithError("no render target or renderer");
            return;
        }
        engine::Scene scene;
        engine::Camera* camera = build(scene, renderer);
        engine::Canvas::UpdateAll(scene);
        double cpu = 0;
        for (auto _ : state) {
            engine::Time::BeginFrame(1.0f / 60);
            renderer.Draw(scene, *camera, {static_cast<float>(width), static_cast<float>(height)});
            pipelined ? glFlush() : glFinish();
            cpu += renderer.LastFrame().cpuMilliseconds;
        }
        glFinish();
        state.counters["shapes"] = renderer.LastFrame().shapeRenderers;
        state.counters["instances"] = renderer.LastFrame().instances;
        state.counters["drawCalls"] = renderer.LastFrame().drawCalls;
        state.counters["casters"] = renderer.LastFrame().shadowCasters;
        state.counters["cpu_ms"] = cpu / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    }
    engine::Screen::SetSize(engine::Screen::DefaultSize);
}

}  // namespace

// Args: shapes, pipelined.
static void BM_RenderCrowd(benchmark::State& state) {
    int shapes = static_cast<int>(state.range(0));
    DrawFrames(state, [&](engine::Scene& s, render::Renderer&) { return rendertest::BuildCrowd(s, shapes); }, 540, 960,
               state.range(1) != 0);
}
BENCHMARK(BM_RenderCrowd)
    ->Args({500, 0})
    ->Args({2000, 0})
    ->Args({2000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Args: width, height, pipelined.
static void BM_RenderDemoScene(benchmark::State& state) {
    int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    DrawFrames(state, [](engine::Scene& s, render::Renderer& r) { return rendertest::BuildDemoScene(s, r); }, w, h,
               state.range(2) != 0);
}
BENCHMARK(BM_RenderDemoScene)
    ->Args({540, 960, 0})
    ->Args({540, 960, 1})
    ->Args({1080, 1920, 0})
    ->Args({1080, 1920, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
