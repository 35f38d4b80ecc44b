/*
 * Turns a sound's layers into one buffer of mono float samples. Render sizes the buffer with
 * Length, then hands each note of each layer to RenderNote, which adds its samples onto what is
 * already there, so overlapping notes sum. Times come in as beats or seconds and end up as sample
 * indices. The sound's Loop decides whether samples past the end are dropped or wrapped round to
 * the start. The sound's own Volume is not applied here, only that of each layer.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {
constexpr float TwoPi = 6.28318531f;
constexpr int SineSize = 2048;

// A table read with linear steps: sin() per sample would be most of the start-up cost.
const std::array<float, SineSize + 1>& SineTable() {
    static const std::array<float, SineSize + 1> table = [] {
        std::array<float, SineSize + 1> t{};
        for (int i = 0; i <= SineSize; ++i) t[static_cast<std::size_t>(i)] = std::sin(TwoPi * i / SineSize);
        return t;
    }();
    return table;
}

// phase counts cycles and must lie from 0 up to, but not including, 1: 0.25 gives x = 512, a
// quarter of the wave. The table's extra last entry lets i + 1 be read when i is 2047.
float Sine(float phase) {
    const auto& t = SineTable();
    const float x = phase * SineSize;
    const int i = static_cast<int>(x);
    const float f = x - static_cast<float>(i);
    return t[static_cast<std::size_t>(i)] + (t[static_cast<std::size_t>(i) + 1] - t[static_cast<std::size_t>(i)]) * f;
}

enum class Wave { Sine, Square, Triangle, Saw, Noise };

Wave WaveOf(const std::string& name) {
    if (name == "square") return Wave::Square;
    if (name == "triangle") return Wave::Triangle;
    if (name == "saw") return Wave::Saw;
    if (name == "noise") return Wave::Noise;
    return Wave::Sine;
}

float MidiHz(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

// A tempo below 1 counts as 1, which keeps the division away from zero; 120 gives 0.5 seconds a
// beat.
float Beat(const SynthSound& s) { return 60.0f / std::max(s.Tempo, 1.0f); }

// Seconds a layer's notes run, release included.
float LayerLength(const SynthSound& s, const SynthLayer& l) {
    if (l.Notes.empty()) return l.Start + l.Duration + l.Release;
    float end = 0;
    // At Tempo 120 with Release 0.2, the note [0.25, 91, 0.5] ends at 0.75 * 0.5 + 0.2 = 0.575
    // seconds.
    for (const glm::vec3& n : l.Notes) end = std::max(end, (n.x + n.z) * Beat(s) + l.Release);
    return end;
}
}  // namespace

float Synth::Length(const SynthSound& sound) {
    if (sound.Loop && sound.LoopBeats > 0) return sound.LoopBeats * Beat(sound);
    float length = 0;
    for (const SynthLayer& l : sound.Layers) length = std::max(length, LayerLength(sound, l));
    return length;
}

std::vector<float> Synth::Render(const SynthSound& sound, int sampleRate) {
    const float length = Length(sound);
    // At least one sample, so RenderNote never takes a remainder by zero.
    std::vector<float> out(static_cast<std::size_t>(std::max(1.0f, std::ceil(length * sampleRate))), 0.0f);
    const bool fold = sound.Loop;
    std::uint32_t seed = 0x9E3779B9u;
    for (const SynthLayer& layer : sound.Layers) {
        // Listed notes sweep by the layer's ratio, not to FreqEnd itself: Freq 400 and FreqEnd 200
        // make each note fall an octave.
        const float ratio = layer.FreqEnd > 0 && layer.Freq > 0 ? layer.FreqEnd / layer.Freq : 1.0f;
        if (layer.Notes.empty()) {
            RenderNote(layer, layer.Freq, layer.Freq * ratio, layer.Start, layer.Duration, sampleRate, seed++, out, fold);
            continue;
        }
        for (const glm::vec3& n : layer.Notes) {
            const float f = MidiHz(n.y);
            RenderNote(layer, f, f * ratio, n.x * Beat(sound), n.z * Beat(sound), sampleRate, seed++, out, fold);
        }
    }
    return out;
}

void Synth::RenderNote(const SynthLayer& l, float freq, float freqEnd, float start, float hold, int sampleRate,
                       std::uint32_t seed, std::vector<float>& out, bool fold) {
    const Wave wave = WaveOf(l.Wave);
    const float dt = 1.0f / static_cast<float>(sampleRate);
    const int first = static_cast<int>(start * sampleRate);
    const int count = static_cast<int>((hold + l.Release) * sampleRate);
    const int size = static_cast<int>(out.size());
    // One-pole filters, two in a row for a gentler slope than one gives.
    const float lpA = l.LowPass > 0 ? 1.0f - std::exp(-TwoPi * l.LowPass * dt) : 1.0f;
    const float hpA = l.HighPass > 0 ? 1.0f - std::exp(-TwoPi * l.HighPass * dt) : 0.0f;
    float lp1 = 0, lp2 = 0, hp = 0;
    float phase = 0;
    // An xorshift state of zero would stay zero for good, so the lowest bit is set.
    std::uint32_t noise = seed | 1u;
    const float sweep = freqEnd > 0 && freq > 0 ? std::log2(freqEnd / freq) : 0.0f;
    const float attack = std::max(l.Attack, 0.0005f), decay = std::max(l.Decay, 0.0005f);
    const float release = std::max(l.Release, 0.0005f);
    const float sustain = std::clamp(l.Sustain, 0.0f, 1.0f);
    // Every curve is stepped by multiplication: exp() per sample would be most of the cost.
    const int holdSamples = std::max(1, static_cast<int>(hold * sampleRate));
    const int attackSamples = std::max(1, static_cast<int>(attack * sampleRate));
    // After the whole Decay about 6% of the way down to the sustain level is left, exp(-1 / 0.35).
    const float decayStep = std::exp(-dt / (decay * 0.35f));
    // Equal factors per sample make equal musical steps; over the hold they multiply up to freqEnd
    // / freq, and the release keeps the last pitch.
    const float sweepStep = std::exp2(sweep / static_cast<float>(holdSamples));
    const float vibratoDepth = l.Vibrato / 12.0f * 0.693147f;  // semitones to a factor, near 1
    float fall = 1.0f, level = 0, releaseFrom = -1, sweepFactor = 1.0f, vibratoPhase = 0;
    for (int i = 0; i < count; ++i) {
        const int at = first + i;
        if (at >= size && !fold) break;
        // Envelope: rise, fall to the sustain level, hold, then let go from wherever it is.
        if (i < holdSamples) {
            if (i < attackSamples) {
                level = static_cast<float>(i) / static_cast<float>(attackSamples);
            } else {
                level = sustain + (1.0f - sustain) * fall;
                fall *= decayStep;
            }
            sweepFactor *= sweepStep;
        } else {
            // Taken once, at the first released sample; -1 marks it as not taken yet, since a
            // level is never negative.
            if (releaseFrom < 0) releaseFrom = level;
            const float r = 1.0f - static_cast<float>(i - holdSamples) * dt / release;
            level = r > 0 ? releaseFrom * r * r : 0.0f;
        }
        float f = freq * sweepFactor;
        if (vibratoDepth != 0) {
            f *= 1.0f + vibratoDepth * Sine(vibratoPhase);
            vibratoPhase += l.VibratoRate * dt;
            vibratoPhase -= static_cast<float>(static_cast<int>(vibratoPhase));
        }
        float s;
        switch (wave) {
            case Wave::Square: s = phase < l.Duty ? 1.0f : -1.0f; break;
            case Wave::Triangle: s = phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase; break;
            case Wave::Saw: s = 2.0f * phase - 1.0f; break;
            case Wave::Noise:
                noise ^= noise << 13;
                noise ^= noise >> 17;
                noise ^= noise << 5;
                s = static_cast<float>(noise) * (2.0f / 4294967296.0f) - 1.0f;
                break;
            default: s = Sine(phase); break;
        }
        phase += f * dt;
        // Drops whole cycles, as Sine's table index needs a phase below 1.
        phase -= static_cast<float>(static_cast<int>(phase));
        lp1 += lpA * (s - lp1);
        lp2 += lpA * (lp1 - lp2);
        float y = l.LowPass > 0 ? lp2 : s;
        // The high-pass is what remains once a low-passed copy is taken away.
        if (hpA > 0) {
            hp += hpA * (y - hp);
            y -= hp;
        }
        // A looping note may wrap more than once: with size 100, at = 250 lands on 50.
        const int index = at < size ? at : at % size;
        out[static_cast<std::size_t>(index)] += y * level * l.Volume;
    }
}

}  // namespace engine
