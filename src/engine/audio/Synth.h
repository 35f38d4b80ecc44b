#pragma once
// Renders a sound's parameters into samples: band-limited enough for short effects,
// cheap enough that every sound of the game renders at start in a few milliseconds.
//
//   std::vector<float> s = Synth::Render(sound, 44100);
//
// A looping sound's tail past its end is folded back onto its start, so the loop has no
// seam.
#include <cstdint>
#include <vector>

#include "engine/audio/SynthSound.h"

namespace engine {

class Synth {
public:
    static std::vector<float> Render(const SynthSound& sound, int sampleRate);
    // The sound's length in seconds before folding (the last note's end and release).
    static float Length(const SynthSound& sound);

private:
    static void RenderNote(const SynthLayer& layer, float freq, float freqEnd, float start, float hold,
                           int sampleRate, std::uint32_t seed, std::vector<float>& out, bool fold);
};

}  // namespace engine
