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

template <typename Build>
void DrawFrames(benchmark::State& state, Build&& build, int width, int height) {
    rendertest::GlTestContext gl;
    if (!gl) {
        state.SkipWithError(gl.Reason().c_str());
        return;
    }
    engine::Screen::SetSize({static_cast<float>(width), static_cast<float>(height)});
    {
        render::RenderTarget target;
        render::Renderer renderer;
        if (!target.Create(width, height) || !renderer.Init(STACKADE_DATA_DIR)) {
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
            glFinish();
            cpu += renderer.LastFrame().cpuMilliseconds;
        }
        state.counters["shapes"] = renderer.LastFrame().shapeRenderers;
        state.counters["instances"] = renderer.LastFrame().instances;
        state.counters["drawCalls"] = renderer.LastFrame().drawCalls;
        state.counters["cpu_ms"] = cpu / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    }
    engine::Screen::SetSize(engine::Screen::DefaultSize);
}

}  // namespace

static void BM_RenderCrowd(benchmark::State& state) {
    int shapes = static_cast<int>(state.range(0));
    DrawFrames(state, [&](engine::Scene& s, render::Renderer&) { return rendertest::BuildCrowd(s, shapes); }, 540, 960);
}
BENCHMARK(BM_RenderCrowd)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_RenderDemoScene(benchmark::State& state) {
    int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    DrawFrames(state, [](engine::Scene& s, render::Renderer& r) { return rendertest::BuildDemoScene(s, r); }, w, h);
}
BENCHMARK(BM_RenderDemoScene)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime();
