#pragma once
// The runtime's sound: the bank of synthesised sounds, the mixer, and the output the front
// end gave (a device, a file, or none at all, as headless). Plays sounds by name with a
// little pitch variation on repeats, drops a repeat that comes sooner than its sound
// allows, and remembers what it played for tests and the state dump.
//
//   audio.SetBank(std::make_shared<SoundBank>(SoundBank::Load(path)));
//   audio.Play("coin");                 // effects group, jittered pitch
//   audio.Play("buy_tick", 1.3f);       // pitched up by the caller
//   audio.SetMuted(AudioGroup::Music, true);
//
// What the game sees (a voice playing, what gave way, the state dump) follows the game's
// own clock on a timeline of voices, so it is the same headless, in the window and in the
// page, whatever the device does; the device's mixer only makes the sound of it.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/AudioGroup.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/IAudioOutput.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Random.h"

namespace engine {

class AudioSystem {
public:
    struct Played {
        std::string name;
        AudioGroup group;
        double time;  // unscaled seconds of the clock
    };
    static constexpr std::size_t PlayedKept = 64;

    AudioSystem();
    ~AudioSystem();

    void SetBank(std::shared_ptr<const SoundBank> bank);
    const SoundBank* Bank() const { return _bank.get(); }
    void SetOutput(std::unique_ptr<IAudioOutput> output) { _output = std::move(output); }
    IAudioOutput* Output() const { return _output.get(); }

    // A voice handle, or -1 when the sound is unknown, muted, too soon after its last start
    // or outranked by everything playing. `pitch` multiplies the sound's own jitter.
    int Play(std::string_view name, float pitch = 1.0f, float volume = 1.0f);
    void Stop(int handle);
    bool IsPlaying(int handle) const { return _timeline.IsPlaying(handle); }

    void SetMuted(AudioGroup group, bool muted);
    bool IsMuted(AudioGroup group) const { return _timeline.IsMuted(group); }
    void SetVolume(AudioGroup group, float volume);

    // Once a frame with the time that passed: moves the timeline on and feeds the output.
    void Update(float unscaledDelta);

    // The voices as the game's clock has them (what is playing, for tests and the dump).
    const AudioMixer& Timeline() const { return _timeline; }
    AudioMixer& Timeline() { return _timeline; }
    const std::deque<Played>& PlayedSounds() const { return _played; }
    std::uint64_t PlayCount() const { return _playCount; }

private:
    std::shared_ptr<const SoundBank> _bank;
    AudioMixer _timeline;  // advanced by the game's clock
    AudioMixer _mixer;     // what the output plays, at the device's pace
    std::vector<std::pair<int, int>> _voices;  // timeline handle, mixer handle
    std::unique_ptr<IAudioOutput> _output;
    std::vector<double> _lastStart;
    std::deque<Played> _played;
    std::uint64_t _playCount = 0;
    double _owed = 0;
    Random _pitchRandom;  // its own stream: sound never moves the game's or the looks' draws
};

}  // namespace engine
