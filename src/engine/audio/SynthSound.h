#pragma once
// The parameters of one synthesised sound, as a designer writes them in the sound file:
// one or more layers, each an oscillator (or noise) with an envelope and a filter, played
// once or as a list of notes.
//
//   "coin": {"Volume": 0.5, "MaxVoices": 3, "PitchJitter": 0.04,
//            "Layers": [{"Wave": "sine", "Freq": 1568, "Duration": 0.05, "Release": 0.2,
//                        "Notes": [[0, 84, 0.25], [0.25, 91, 0.5]]}]}
//
// A note is [start beat, MIDI note, length in beats] at the sound's Tempo; a layer without
// notes plays one note of Freq (sweeping to FreqEnd) from Start for Duration seconds.
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct SynthLayer {
    std::string Wave = "sine";  // sine, square, triangle, saw, noise
    float Freq = 440.0f;        // Hz
    float FreqEnd = 0.0f;       // Hz at the end of the note; 0 keeps Freq
    float Duty = 0.5f;          // square waves: the share of the period that is high
    float Start = 0.0f;         // seconds (single notes)
    float Duration = 0.1f;      // seconds the note is held (single notes)
    float Attack = 0.005f, Decay = 0.05f, Sustain = 0.6f, Release = 0.1f;  // seconds, level 0..1
    float Volume = 1.0f;
    float LowPass = 0.0f;   // Hz; 0 leaves the sound unfiltered
    float HighPass = 0.0f;  // Hz; 0 leaves the sound unfiltered
    float Vibrato = 0.0f;   // depth in semitones
    float VibratoRate = 5.0f;
    std::vector<glm::vec3> Notes;

    template <class V>
    void Visit(V& v) {
        v("Wave", Wave);
        v("Freq", Freq);
        v("FreqEnd", FreqEnd);
        v("Duty", Duty);
        v("Start", Start);
        v("Duration", Duration);
        v("Attack", Attack);
        v("Decay", Decay);
        v("Sustain", Sustain);
        v("Release", Release);
        v("Volume", Volume);
        v("LowPass", LowPass);
        v("HighPass", HighPass);
        v("Vibrato", Vibrato);
        v("VibratoRate", VibratoRate);
        v("Notes", Notes);
    }
};

struct SynthSound {
    std::string Group = "Effects";  // Effects or Music
    float Volume = 1.0f;
    bool Loop = false;
    float Tempo = 120.0f;     // beats a minute, for notes
    float LoopBeats = 0.0f;   // a looping sound's length in beats; 0: as long as its notes
    int MaxVoices = 4;        // voices of this sound at once; the oldest gives way
    float MinInterval = 0.0f; // seconds: a repeat sooner than this is dropped
    float PitchJitter = 0.0f; // each play is pitched by up to this share up or down
    int Priority = 1;         // a voice is taken only from sounds of this priority or lower
    std::vector<SynthLayer> Layers;

    template <class V>
    void Visit(V& v) {
        v("Group", Group);
        v("Volume", Volume);
        v("Loop", Loop);
        v("Tempo", Tempo);
        v("LoopBeats", LoopBeats);
        v("MaxVoices", MaxVoices);
        v("MinInterval", MinInterval);
        v("PitchJitter", PitchJitter);
        v("Priority", Priority);
        v("Layers", Layers);
    }
};

}  // namespace engine
