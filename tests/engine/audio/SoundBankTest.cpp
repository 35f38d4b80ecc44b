// The shipped sounds render at start, each audible and within full scale; a sound file with
// a slip is refused with the file and the member named.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundBank.h"
#include "engine/audio/Synth.h"
#include "engine/data/DataError.h"

using namespace engine;

// Runs the real data file through Load, so a name missing from it fails here as well as a bad
// sound. The peak is taken after the clip's own volume, as that product is what must stay within
// full scale, while the loudness is taken from the raw samples.
TEST(SoundBank, TheShippedSoundsAreAudibleAndNoneClips) {
    const SoundBank bank = SoundBank::Load(std::string(STACKADE_DATA_DIR) + "/audio/Sounds.json");
    EXPECT_EQ(bank.SampleRate(), 44100);
    for (const char* name : {"stack", "drop", "coin", "buy_tick", "buy_done", "shot", "hit", "enemy_die", "gate_hit",
                             "gate_break", "repair", "copter", "horn", "victory", "button", "window", "music"}) {
        const int index = bank.Find(name);
        // Must stop the test here: a negative index cast to size_t below would reach far outside
        // the clip list.
        ASSERT_GE(index, 0) << name;
        const AudioClip& clip = bank.Clips()[static_cast<std::size_t>(index)];
        float peak = 0;
        // Summed in double because a long clip adds up hundreds of thousands of tiny squares, and
        // a float total would start to lose them.
        double energy = 0;
        for (float s : clip.samples) {
            peak = std::max(peak, std::fabs(s * clip.volume));
            energy += static_cast<double>(s) * s;
        }
        const double rms = std::sqrt(energy / static_cast<double>(clip.samples.size()));
        EXPECT_LE(peak, 1.0f) << name;
        EXPECT_GT(rms, 0.01) << name << " is (nearly) silent";
    }
    // Effects are short; the loops are long enough not to tire the ear.
    EXPECT_LT(bank.Clips()[static_cast<std::size_t>(bank.Find("coin"))].samples.size(), 44100u / 2);
    // At the rate checked above, 44100 * 15 = 661500 samples is fifteen seconds of music; the coin
    // must stay under 22050 samples, half a second.
    EXPECT_GT(bank.Clips()[static_cast<std::size_t>(bank.Find("music"))].samples.size(), 44100u * 15);
}

TEST(SoundBank, ALoopingSoundHasNoSeam) {
    // A held tone that runs past the loop's end comes round to its start, so the last and
    // the first samples continue each other.
    SynthSound s;
    s.Loop = true;
    // Sixty beats a minute makes one beat one second, so a one-beat loop rendered at 8000 Hz is
    // exactly 8000 samples.
    s.Tempo = 60;
    s.LoopBeats = 1;
    SynthLayer l;
    l.Wave = "sine";
    l.Sustain = 1;
    l.Release = 0.3f;
    // Starts at beat 0.5 and lasts 0.7, so it ends at beat 1.2, past the one-beat loop.
    l.Notes = {{0.5f, 69, 0.7f}};
    s.Layers = {l};
    const auto samples = Synth::Render(s, 8000);
    ASSERT_EQ(samples.size(), 8000u);
    float start = 0;
    // The first 400 samples are 50 ms, long before the note begins at sample 4000, so any sound
    // here can come only from the folded tail. A peak over the stretch is used because a sine
    // passes through zero.
    for (int i = 0; i < 400; ++i) start = std::max(start, std::fabs(samples[static_cast<std::size_t>(i)]));
    EXPECT_GT(start, 0.5f) << "the tail folded onto the start";
}

TEST(SoundBank, ASlipInTheSoundFileIsRefusedNamingTheFileAndTheMember) {
    struct Case {
        const char* text;
        // Looked for anywhere in the message, so a fragment is enough and the wording after it
        // stays free.
        const char* expected;
    };
    // Each text holds one slip, which leaves no doubt about the member to be named. In the
    // long-note case a beat at tempo 20 lasts 3 seconds, so a note at beat 500 begins at 1500
    // seconds, well over the limit of 60. The last text breaks off, so just the file name is
    // expected.
    const Case cases[] = {
        {R"({"Sounds": {"coin": {"Layers": [{"Freq": -5}]}}})", "Sounds.coin.Layers[0].Freq: must be from 20 to 20000 Hz"},
        {R"({"Sounds": {"coin": {"Layers": [{"Wave": "sqare"}]}}})", "Sounds.coin.Layers[0].Wave: expected"},
        {R"({"Sounds": {"coin": {"Group": "Voice", "Layers": [{}]}}})", "Sounds.coin.Group: expected"},
        {R"({"Sounds": {"coin": {"Layers": []}}})", "Sounds.coin.Layers: a sound needs at least one layer"},
        {R"({"Sounds": {"coin": {"Layers": [{"Notes": [[0, 200, 1]]}]}}})", "Sounds.coin.Layers[0].Notes[0]: a note is"},
        {R"({"Sounds": {"coin": {"Layers": [{"Volum": 1}]}}})", "Volum"},
        {R"({"SampleRate": 3, "Sounds": {}})", "SampleRate: the sample rate must be from 8000 to 96000"},
        {R"({"Sounds": {"m": {"Tempo": 20, "Layers": [{"Notes": [[500, 60, 60]]}]}}})", "Sounds.m: the sound is longer than 60 seconds"},
        {R"({"Sounds": )", "Sounds.json"},
    };
    for (const Case& c : cases) {
        try {
            SoundBank::Parse(c.text, "data/audio/Sounds.json");
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const DataError& e) {
            const std::string line = e.what();
            EXPECT_NE(line.find("data/audio/Sounds.json"), std::string::npos) << line;
            EXPECT_NE(line.find(c.expected), std::string::npos) << line;
            // The message must fit on one line, even when the text is malformed JSON.
            EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        }
    }
}
