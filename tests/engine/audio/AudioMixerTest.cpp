// The mixer's voices: a cap per sound and in all, the oldest of the least important giving
// way, muted groups stopping at once, pitch as playback speed.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioMixer.h"

using namespace engine;

namespace {
AudioClip Clip(const char* name, int frames, float value, int maxVoices = 8, int priority = 1, bool loop = false,
               AudioGroup group = AudioGroup::Effects) {
    AudioClip c;
    c.name = name;
    c.samples.assign(static_cast<std::size_t>(frames), value);
    c.maxVoices = maxVoices;
    c.priority = priority;
    c.loop = loop;
    c.group = group;
    return c;
}

std::vector<std::string> Names(const AudioMixer& m) {
    std::vector<std::string> out;
    for (const AudioClip* c : m.PlayingClips()) out.push_back(c->name);
    return out;
}
}  // namespace

TEST(AudioMixer, AHundredCoinsAreAsManyVoicesAsTheCoinAllowsAndTheNewestPlay) {
    AudioMixer mixer(8);
    const AudioClip coin = Clip("coin", 1000, 0.01f, 3);
    std::vector<int> handles;
    for (int i = 0; i < 100; ++i) handles.push_back(mixer.Play(coin));
    EXPECT_EQ(mixer.ActiveVoices(), 3);
    // The last three starts are the ones still sounding.
    for (int i = 0; i < 97; ++i) EXPECT_FALSE(mixer.IsPlaying(handles[static_cast<std::size_t>(i)])) << i;
    for (int i = 97; i < 100; ++i) EXPECT_TRUE(mixer.IsPlaying(handles[static_cast<std::size_t>(i)])) << i;
}

TEST(AudioMixer, WhenEveryVoiceIsBusyTheOldestOfTheLeastImportantGivesWay) {
    AudioMixer mixer(4);
    const AudioClip music = Clip("music", 100000, 0.1f, 1, 5, true, AudioGroup::Music);
    const AudioClip rotor = Clip("rotor", 100000, 0.1f, 1, 1, true);
    const AudioClip shot = Clip("shot", 1000, 0.1f, 8, 1);
    const AudioClip horn = Clip("horn", 1000, 0.1f, 1, 3);
    mixer.Play(music);
    mixer.Play(rotor);
    mixer.Play(shot);
    mixer.Play(shot);
    EXPECT_EQ(mixer.ActiveVoices(), 4);

    // A third shot takes the older shot's voice, never the music or the looping rotor.
    mixer.Play(shot);
    EXPECT_EQ(Names(mixer), (std::vector<std::string>{"music", "rotor", "shot", "shot"}));
    // The horn outranks everything but the music: the oldest effect goes, the loop included.
    mixer.Play(horn);
    EXPECT_EQ(Names(mixer), (std::vector<std::string>{"music", "shot", "shot", "horn"}));
    // Shots cannot take the horn's or the music's voice, only each other's.
    EXPECT_GT(mixer.Play(shot), 0);
    EXPECT_EQ(Names(mixer), (std::vector<std::string>{"music", "shot", "horn", "shot"}));

    // Nothing below the music's rank ever stops it.
    AudioMixer full(1);
    full.Play(music);
    EXPECT_EQ(full.Play(horn), -1);
    EXPECT_EQ(Names(full), (std::vector<std::string>{"music"}));
}

TEST(AudioMixer, MutingAGroupStopsItsVoicesAtOnceAndRefusesNewOnesUntilUnmuted) {
    AudioMixer mixer(8);
    const AudioClip music = Clip("music", 1000, 0.25f, 1, 5, true, AudioGroup::Music);
    const AudioClip click = Clip("click", 1000, 0.5f);
    mixer.Play(music);
    mixer.Play(click);
    std::vector<float> out(64);

    mixer.SetMuted(AudioGroup::Effects, true);
    EXPECT_EQ(Names(mixer), std::vector<std::string>{"music"});
    EXPECT_EQ(mixer.Play(click), -1);
    mixer.Mix(out.data(), 64);
    EXPECT_FLOAT_EQ(out[10], 0.25f) << "only the music sounds";

    mixer.SetMuted(AudioGroup::Music, true);
    mixer.Mix(out.data(), 64);
    EXPECT_FLOAT_EQ(out[10], 0.0f);
    EXPECT_EQ(mixer.ActiveVoices(), 0);

    mixer.SetMuted(AudioGroup::Effects, false);
    EXPECT_GT(mixer.Play(click), 0);
    mixer.SetVolume(AudioGroup::Effects, 0.5f);
    mixer.Mix(out.data(), 64);
    EXPECT_FLOAT_EQ(out[10], 0.25f) << "the group's volume scales it";
}

TEST(AudioMixer, PitchIsSpeedAndTheSumIsHeldWithinFullScale) {
    const AudioClip tone = Clip("tone", 100, 0.6f);
    struct Case {
        float pitch;
        int framesUntilDone;
    };
    for (const Case c : {Case{1.0f, 100}, Case{2.0f, 50}, Case{0.5f, 200}}) {
        AudioMixer mixer(4);
        mixer.Play(tone, 1.0f, c.pitch);
        mixer.Advance(c.framesUntilDone - 1);
        EXPECT_EQ(mixer.ActiveVoices(), 1) << c.pitch;
        mixer.Advance(1);
        EXPECT_EQ(mixer.ActiveVoices(), 0) << c.pitch;
    }
    // Two loud voices together never go past full scale; a loop plays on past its end.
    AudioMixer mixer(4);
    const AudioClip loop = Clip("loop", 10, 0.6f, 1, 1, true);
    mixer.Play(tone);
    mixer.Play(loop);
    std::vector<float> out(300);
    mixer.Mix(out.data(), 300);
    EXPECT_FLOAT_EQ(out[5], 1.0f);
    EXPECT_FLOAT_EQ(out[150], 0.6f);
    EXPECT_FLOAT_EQ(out[299], 0.6f);
}
