// Sounds by name: a repeat sooner than its sound allows is dropped, repeats vary in pitch,
// what played is remembered; the recording holds exactly the game time that passed.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavRecorder.h"
#include "engine/time/Time.h"
#include "support/TempDataDir.h"

using namespace engine;

namespace {
// Tick carries the minimum interval and coin the pitch jitter, so each rule is tested apart. Coin
// lasts 0.05 + 0.05 s, which is 800 frames at 8000 per second.
std::shared_ptr<const SoundBank> Bank() {
    return std::make_shared<const SoundBank>(SoundBank::Parse(R"({"SampleRate": 8000, "MaxVoices": 8, "Sounds": {
        "tick": {"MinInterval": 0.1, "MaxVoices": 8, "Layers": [{"Duration": 0.5}]},
        "coin": {"PitchJitter": 0.1, "MaxVoices": 8, "Layers": [{"Duration": 0.05, "Release": 0.05}]},
        "music": {"Group": "Music", "Loop": true, "Priority": 5, "Tempo": 60, "LoopBeats": 2, "Layers": [{"Notes": [[0, 60, 2]]}]}
    }})", "sounds.json"));
}

// Plays game time in frames of a sixtieth of a second, moving the clock before the audio is
// updated. It holds a reference, so the AudioSystem must outlive it.
struct Frames {
    AudioSystem& audio;
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame: 0.05 s runs 3 frames and 0.06 s runs 4.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
            Time::BeginFrame(Time::FixedStep);
            audio.Update(Time::FixedStep);
        }
    }
};
}  // namespace

TEST(AudioSystem, ARepeatTooSoonIsDroppedAndWhatPlayedIsRemembered) {
    Time::ResetClock();
    AudioSystem audio;
    audio.SetBank(Bank());
    Frames frames{audio};
    EXPECT_GT(audio.Play("tick"), 0);
    EXPECT_EQ(audio.Play("tick"), -1);
    frames.Run(0.05f);
    EXPECT_EQ(audio.Play("tick"), -1);
    frames.Run(0.06f);
    // Seven frames, about 0.117 s, have passed since the first tick. The attempt dropped at 0.05 s
    // did not restart the 0.1 s interval, or this one would be refused too.
    EXPECT_GT(audio.Play("tick"), 0);
    EXPECT_EQ(audio.Play("no such sound"), -1);

    audio.SetMuted(AudioGroup::Effects, true);
    // Long enough to clear the interval, so the refusal below comes from muting.
    frames.Run(0.2f);
    EXPECT_EQ(audio.Play("tick"), -1) << "a muted group plays nothing";
    // Refused plays are not remembered: six calls so far, two entries.
    ASSERT_EQ(audio.PlayedSounds().size(), 2u);
    EXPECT_EQ(audio.PlayedSounds()[0].name, "tick");
    EXPECT_NEAR(audio.PlayedSounds()[1].time, 0.117, 0.01);

    // Without a device the voices still end in real time.
    audio.SetMuted(AudioGroup::Effects, false);
    audio.Play("coin");
    // Muting ended the earlier tick, which would otherwise still sound, so the coin is the one
    // voice.
    EXPECT_EQ(audio.Timeline().ActiveVoices(), 1);
    frames.Run(0.2f);
    EXPECT_EQ(audio.Timeline().ActiveVoices(), 0);
}

TEST(AudioSystem, RepeatsOfASoundVaryInPitchWithinItsJitter) {
    Time::ResetClock();
    AudioSystem audio;
    audio.SetBank(Bank());
    // The length a voice lasts shows its pitch: count the frames until each ends.
    std::set<int> lengths;
    for (int i = 0; i < 6; ++i) {
        // The game clock stands still in this loop; coin can repeat at once because it sets no
        // MinInterval.
        audio.Play("coin");
        int n = 0;
        // The bound on n ends the loop with a failed check, rather than a hang, if a voice never
        // finishes.
        while (audio.Timeline().ActiveVoices() > 0 && n < 100000) {
            audio.Timeline().Advance(1);
            ++n;
        }
        // Higher pitch plays faster: 800 frames shrink to about 727 at 1.1 and stretch to about
        // 889 at 0.9. One frame either way allows for rounding.
        EXPECT_GE(n, static_cast<int>(800 / 1.1f) - 1);
        EXPECT_LE(n, static_cast<int>(800 / 0.9f) + 1);
        lengths.insert(n);
    }
    // Two of the six may match another by chance.
    EXPECT_GE(lengths.size(), 4u) << "the fiftieth coin is not the first one again";
}

TEST(AudioSystem, TheRecordingHoldsTheGameTimeThatPassed) {
    Time::ResetClock();
    testing_support::TempDir tmp;
    const std::string path = tmp / "run.wav";
    {
        // This block ends the AudioSystem, which has taken over the recorder, before the file is
        // read below.
        AudioSystem audio;
        audio.SetBank(Bank());
        std::string why;
        auto recorder = WavRecorder::Create(path, 8000, why);
        ASSERT_TRUE(recorder) << why;
        audio.SetOutput(std::move(recorder));
        audio.Play("music");
        Frames{audio}.Run(1.5f);
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A 44-byte header, then 1.5 s at 8000 samples per second, two bytes each.
    ASSERT_EQ(bytes.size(), 44u + 2 * 12000);
    EXPECT_EQ(std::string(bytes.data(), 4), "RIFF");
    EXPECT_EQ(std::string(bytes.data() + 8, 8), "WAVEfmt ");
    // Builds a little-endian number byte by byte. Going through unsigned char stops a byte of 0x80
    // or more from spreading its sign over the higher bits.
    const auto u32 = [&](int at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
    };
    // In a plain WAV header the sample rate is at byte 24 and the size of the sample data at byte
    // 40.
    EXPECT_EQ(u32(24), 8000u);
    EXPECT_EQ(u32(40), 24000u);
    int loud = 0;
    for (std::size_t i = 44; i + 1 < bytes.size(); i += 2) {
        // The low byte is made unsigned so that its sign cannot overwrite the high byte in the OR.
        const auto s = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) | (bytes[i + 1] << 8));
        if (std::abs(s) > 1000) ++loud;
    }
    EXPECT_GT(loud, 1000) << "the music is in it";

    std::string why;
    // A path whose folder does not exist yields no recorder, and the reason comes back through
    // why.
    EXPECT_FALSE(WavRecorder::Create((tmp / "no-such-folder") + "/x.wav", 8000, why));
    EXPECT_NE(why.find("cannot write the recording"), std::string::npos);
}
