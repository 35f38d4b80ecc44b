#pragma once
// Every sound of a game, synthesised from the parameters of one sound file at start.
//
//   SoundBank bank = SoundBank::Load("data/audio/Sounds.json");   // DataError on bad data
//   int coin = bank.Find("coin");
//
// The file: {"SampleRate": 44100, "MaxVoices": 24, "Sounds": {"coin": {...}, ...}} (a
// sound's members in SynthSound.h). Values out of their ranges are refused with the name
// of the file and the member, so a slip of the designer's pen never reaches a speaker.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthSound.h"

namespace engine {

class JsonReader;

class SoundBank {
public:
    struct Config {
        int SampleRate = 44100;
        int MaxVoices = 24;
        std::map<std::string, SynthSound> Sounds;

        template <class V>
        void Visit(V& v) {
            v("SampleRate", SampleRate);
            v("MaxVoices", MaxVoices);
            v("Sounds", Sounds);
        }
    };

    static SoundBank Load(const std::string& path);
    static SoundBank Parse(const std::string& text, const std::string& fileName);
    // Renders already checked parameters.
    static SoundBank FromConfig(const Config& config);

    int SampleRate() const { return _sampleRate; }
    int MaxVoices() const { return _maxVoices; }
    const std::vector<AudioClip>& Clips() const { return _clips; }
    // The clip's index, or -1.
    int Find(std::string_view name) const;

private:
    static SoundBank Read(const JsonReader& reader);
    static void Check(const JsonReader& reader, const Config& config);

    int _sampleRate = 44100;
    int _maxVoices = 24;
    std::vector<AudioClip> _clips;
};

}  // namespace engine
