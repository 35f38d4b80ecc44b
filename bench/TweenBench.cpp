// One frame of the tween manager with many live tweens (the goal: 10,000 in at most 1 ms),
// and the cost of starting and ending tweens in steady play.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/scene/Scene.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {

constexpr float Frame = 1.0f / 60.0f;

// Endless yoyo loops keep every tween alive for the whole measurement.
void BM_TweenFrame_Float(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TweenManager tweens;
    tweens.MakeCurrent();
    std::vector<float> values(n, 0.0f);
    for (int i = 0; i < n; ++i)
        Tween::Float([&values, i] { return values[i]; }, [&values, i](float v) { values[i] = v; }, 1.0f, 1.0f + i % 7)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    for (auto _ : state) {
        tweens.Update(Frame, Frame);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenFrame_Float)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Moves, rotations and scales on scene objects, a third each, some with children whose
// transforms go stale with every write.
void BM_TweenFrame_Transforms(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Scene scene;
    TweenManager tweens;
    tweens.MakeCurrent();
    for (int i = 0; i < n; ++i) {
        GameObject* o = scene.Create("item");
        if (i % 4 == 0) o->CreateChild("child");
        switch (i % 3) {
            case 0:
                Tween::LocalMove(o, Vec3(1.0f, 2.0f, 3.0f), 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
                break;
            case 1: Tween::LocalRotate(o, Vec3(0.0f, 180.0f, 0.0f), 0.7f).SetLoops(-1, LoopType::Yoyo); break;
            default: Tween::ScaleY(o, 1.5f, 1.0f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo); break;
        }
    }
    for (auto _ : state) tweens.Update(Frame, Frame);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenFrame_Transforms)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The item transfer shape: a sequence of a local jump joined by a rotation, per item.
void BM_TweenFrame_JumpSequences(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Scene scene;
    TweenManager tweens;
    tweens.MakeCurrent();
    for (int i = 0; i < n; ++i) {
        GameObject* o = scene.Create("item");
        Tween::NewSequence()
            .Append(Tween::LocalJump(o, Vec3(1.0f, 0.0f, 2.0f), 1.0f, 1, 1.0f).SetEase(Ease::Linear))
            .Join(Tween::LocalRotate(o, Vec3(0.0f), 1.0f))
            .SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) tweens.Update(Frame, Frame);
    state.SetItemsProcessed(state.iterations() * n * 2);  // two tweens per sequence
}
BENCHMARK(BM_TweenFrame_JumpSequences)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Steady churn: every frame 200 short tweens start and 200 end; the pool is warm, so this
// measures creation and reclaiming without growth.
void BM_TweenChurn(benchmark::State& state) {
    Scene scene;
    TweenManager tweens;
    tweens.MakeCurrent();
    std::vector<GameObject*> objects;
    for (int i = 0; i < 200; ++i) objects.push_back(scene.Create("item"));
    int completed = 0;
    auto frame = [&] {
        for (GameObject* o : objects)
            Tween::LocalMove(o, Vec3(1.0f), Frame).SetEase(Ease::Linear).OnComplete([&completed] { ++completed; });
        tweens.Update(Frame, Frame);
    };
    for (int i = 0; i < 10; ++i) frame();
    const std::size_t slots = tweens.Capacity();
    for (auto _ : state) frame();
    if (tweens.Capacity() != slots) state.SkipWithError("the tween pool grew in steady play");
    benchmark::DoNotOptimize(completed);
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_TweenChurn)->Unit(benchmark::kMicrosecond);

}  // namespace
