// The game's sound: synthesising every sound of the shipped file at start (the goal: at
// most 50 ms), and mixing 32 voices (the goal: at most 0.3 ms per 10 ms of audio).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundBank.h"
#include "engine/data/JsonReader.h"

#ifndef STACKADE_DATA_DIR
#define STACKADE_DATA_DIR "data"
#endif

using namespace engine;

namespace {

const std::string SoundsPath = std::string(STACKADE_DATA_DIR) + "/audio/Sounds.json";

// The file read once; what is measured is checking and rendering every sound.
void BM_AudioSynthesiseAll(benchmark::State& state) {
    const JsonReader::Document doc = JsonReader::LoadFile(SoundsPath);
    for (auto _ : state) {
        SoundBank bank = SoundBank::Parse(doc.json.dump(), SoundsPath);
        benchmark::DoNotOptimize(bank.Clips().data());
    }
}
BENCHMARK(BM_AudioSynthesiseAll)->Unit(benchmark::kMillisecond);

// 32 voices of the game's own sounds at once, each at its own pitch, every one looping so
// the count holds for the whole run: one iteration is 10 ms of sound at the file's rate.
void BM_AudioMix32Voices(benchmark::State& state) {
    const SoundBank bank = SoundBank::Load(SoundsPath);
    std::vector<AudioClip> clips = bank.Clips();
    for (AudioClip& c : clips) {
        c.loop = true;
        c.maxVoices = 32;
        c.priority = 1;
    }
    AudioMixer mixer(32);
    for (int i = 0; i < 32; ++i)
        mixer.Play(clips[static_cast<std::size_t>(i) % clips.size()], 0.2f, 0.8f + 0.013f * static_cast<float>(i));
    const int frames = bank.SampleRate() / 100;
    std::vector<float> out(static_cast<std::size_t>(frames));
    for (auto _ : state) {
        mixer.Mix(out.data(), frames);
        benchmark::DoNotOptimize(out.data());
    }
    if (mixer.ActiveVoices() != 32) state.SkipWithError("voices ended during the run");
    state.SetItemsProcessed(state.iterations() * frames * 32);
}
BENCHMARK(BM_AudioMix32Voices)->Unit(benchmark::kMicrosecond);

}  // namespace
