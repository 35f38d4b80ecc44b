/*
 * Turns a JSON description of sounds into rendered clips. Load and Parse both go through Read,
 * which fills a Config, has Check test it and passes it to FromConfig, where each sound is
 * synthesised once. The order matters: FromConfig tests nothing itself and relies on Check for
 * ranges, group names and total length. A clip's place in the list is the index that Find answers.
 */
#include "engine/audio/SoundBank.h"

#include <cmath>

#include "engine/audio/Synth.h"
#include "engine/data/JsonReader.h"

namespace engine {

namespace {
// Both ends are included; NaN and infinity are refused.
bool Between(float v, float lo, float hi) { return std::isfinite(v) && v >= lo && v <= hi; }

// Builds the range text of the messages from the same kind of numbers the tests use. to_string
// writes six decimals, so the end is trimmed: "0.500000" becomes "0.5", and "20.000000" first
// "20." and then "20".
std::string Range(float lo, float hi) {
    auto text = [](float v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    };
    return "from " + text(lo) + " to " + text(hi);
}

// Sounds longer than this would be a slip (a tempo of 1, a length in milliseconds).
constexpr float MaxSeconds = 60.0f;
}  // namespace

// The loaded document is a temporary that lives until the full expression ends, so it outlasts
// Read's use of its reader.
SoundBank SoundBank::Load(const std::string& path) { return Read(JsonReader::LoadFile(path).Reader()); }

SoundBank SoundBank::Parse(const std::string& text, const std::string& fileName) {
    // Held in a local so that the document is there for as long as Read works with its reader.
    const JsonReader::Document doc = JsonReader::Parse(text, fileName);
    return Read(doc.Reader());
}

SoundBank SoundBank::Read(const JsonReader& reader) {
    JsonReader r = reader;
    Config config;
    r.ReadInto(config);
    // Check gets the reader besides the values, so a failure can be reported at the member's place
    // in the file.
    Check(reader, config);
    return FromConfig(config);
}

void SoundBank::Check(const JsonReader& reader, const Config& config) {
    if (config.SampleRate < 8000 || config.SampleRate > 96000)
        reader.Member("SampleRate").Fail("the sample rate must be from 8000 to 96000");
    if (config.MaxVoices < 1 || config.MaxVoices > 64) reader.Member("MaxVoices").Fail("must be from 1 to 64");
    const JsonReader sounds = reader.Member("Sounds");
    for (const auto& [name, s] : config.Sounds) {
        const JsonReader at = sounds.Member(name);
        // Ties a failed test to a member of this sound; needL below does the same for one layer.
        // The name passed must match the file's spelling, since it is looked up there.
        auto need = [&](bool ok, const char* member, const std::string& what) {
            if (!ok) at.Member(member).Fail(what);
        };
        need(s.Group == "Effects" || s.Group == "Music", "Group", "expected \"Effects\" or \"Music\"");
        need(Between(s.Volume, 0, 4), "Volume", "must be " + Range(0, 4));
        need(Between(s.Tempo, 20, 400), "Tempo", "must be " + Range(20, 400));
        need(Between(s.LoopBeats, 0, 512), "LoopBeats", "must be " + Range(0, 512));
        need(s.MaxVoices >= 1 && s.MaxVoices <= 64, "MaxVoices", "must be from 1 to 64");
        need(Between(s.MinInterval, 0, 10), "MinInterval", "must be " + Range(0, 10));
        need(Between(s.PitchJitter, 0, 0.5f), "PitchJitter", "must be " + Range(0, 0.5f));
        need(s.Priority >= 0 && s.Priority <= 10, "Priority", "must be from 0 to 10");
        need(!s.Layers.empty(), "Layers", "a sound needs at least one layer");
        const JsonReader layers = at.Member("Layers");
        for (std::size_t i = 0; i < s.Layers.size(); ++i) {
            const SynthLayer& l = s.Layers[i];
            const JsonReader lr = layers.Element(i);
            auto needL = [&](bool ok, const char* member, const std::string& what) {
                if (!ok) lr.Member(member).Fail(what);
            };
            needL(l.Wave == "sine" || l.Wave == "square" || l.Wave == "triangle" || l.Wave == "saw" || l.Wave == "noise",
                  "Wave", "expected \"sine\", \"square\", \"triangle\", \"saw\" or \"noise\"");
            needL(Between(l.Freq, 20, 20000), "Freq", "must be " + Range(20, 20000) + " Hz");
            // 0 lies outside the range but is allowed as a value of its own, as for LowPass and
            // HighPass below. Other values under 20 are refused.
            needL(l.FreqEnd == 0 || Between(l.FreqEnd, 20, 20000), "FreqEnd", "must be 0 or " + Range(20, 20000) + " Hz");
            needL(Between(l.Duty, 0.05f, 0.95f), "Duty", "must be " + Range(0.05f, 0.95f));
            needL(Between(l.Start, 0, MaxSeconds), "Start", "must be " + Range(0, MaxSeconds) + " seconds");
            needL(Between(l.Duration, 0, MaxSeconds), "Duration", "must be " + Range(0, MaxSeconds) + " seconds");
            // The three times share one range. The first element spells out the pair type, and the
            // bare braces after it take the same type.
            for (auto [v, m] : {std::pair{l.Attack, "Attack"}, {l.Decay, "Decay"}, {l.Release, "Release"}})
                needL(Between(v, 0, 10), m, "must be " + Range(0, 10) + " seconds");
            needL(Between(l.Sustain, 0, 1), "Sustain", "must be " + Range(0, 1));
            needL(Between(l.Volume, 0, 4), "Volume", "must be " + Range(0, 4));
            needL(l.LowPass == 0 || Between(l.LowPass, 20, 20000), "LowPass", "must be 0 or " + Range(20, 20000) + " Hz");
            needL(l.HighPass == 0 || Between(l.HighPass, 20, 20000), "HighPass", "must be 0 or " + Range(20, 20000) + " Hz");
            needL(Between(l.Vibrato, 0, 12), "Vibrato", "must be " + Range(0, 12) + " semitones");
            needL(Between(l.VibratoRate, 0, 50), "VibratoRate", "must be " + Range(0, 50) + " Hz");
            for (std::size_t n = 0; n < l.Notes.size(); ++n) {
                const glm::vec3& note = l.Notes[n];
                // The failure points at the single note by its index, not at the whole list.
                if (!Between(note.x, 0, 512) || !Between(note.y, 0, 127) || !Between(note.z, 0, 64))
                    lr.Member("Notes").Element(n).Fail("a note is [start beat 0 to 512, MIDI note 0 to 127, beats 0 to 64]");
            }
        }
        // The limits above hold for single values, not their sum: a Start of 60 and a Duration of
        // 60 both pass. Testing the whole length here, before FromConfig, keeps an overlong sound
        // from being rendered.
        if (Synth::Length(s) > MaxSeconds) at.Fail("the sound is longer than 60 seconds");
    }
}

SoundBank SoundBank::FromConfig(const Config& config) {
    SoundBank bank;
    bank._sampleRate = config.SampleRate;
    bank._maxVoices = config.MaxVoices;
    bank._clips.reserve(config.Sounds.size());
    // The map runs in name order, so the clips and their indices do too, whatever the order in the
    // file. Adding a sound can shift the indices of others, so an index holds for one bank only.
    for (const auto& [name, s] : config.Sounds) {
        AudioClip clip;
        clip.name = name;
        // Any name but "Music" becomes Effects; Check has already refused other names.
        clip.group = s.Group == "Music" ? AudioGroup::Music : AudioGroup::Effects;
        clip.samples = Synth::Render(s, config.SampleRate);
        clip.volume = s.Volume;
        clip.loop = s.Loop;
        clip.maxVoices = s.MaxVoices;
        clip.minInterval = s.MinInterval;
        clip.pitchJitter = s.PitchJitter;
        clip.priority = s.Priority;
        bank._clips.push_back(std::move(clip));
    }
    return bank;
}

// A plain search from the front with an exact, case-sensitive match. Names come from map keys, so
// there are no duplicates to choose between.
int SoundBank::Find(std::string_view name) const {
    for (std::size_t i = 0; i < _clips.size(); ++i)
        if (_clips[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
