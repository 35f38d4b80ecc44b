#pragma once
// Mixes the playing voices into one mono stream. A fixed number of voices: when all are
// busy a new sound takes the oldest voice of a sound of its priority or lower, and each
// sound has its own cap (its oldest voice gives way), so a hundred coins at once are a
// few voices, not a hundred.
//
//   AudioMixer mixer(24);
//   int v = mixer.Play(clip, 1.0f, 1.12f);   // volume, pitch (playback speed)
//   mixer.Mix(buffer, 441);                  // 10 ms at 44.1 kHz, added into nothing
//   mixer.SetMuted(AudioGroup::Music, true); // its voices stop at once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioGroup.h"

namespace engine {

class AudioMixer {
public:
    explicit AudioMixer(int maxVoices = 24);

    // A voice for the clip, or -1 when every voice plays something more important or the
    // clip's group is muted. Answers a handle for Stop.
    int Play(const AudioClip& clip, float volume = 1.0f, float pitch = 1.0f);
    void Stop(int handle);
    void StopGroup(AudioGroup group);
    void StopAll();
    bool IsPlaying(int handle) const;

    void SetVolume(AudioGroup group, float volume);
    float Volume(AudioGroup group) const { return _groups[Index(group)].volume; }
    // Muting stops the group's voices and refuses new ones until unmuted.
    void SetMuted(AudioGroup group, bool muted);
    bool IsMuted(AudioGroup group) const { return _groups[Index(group)].muted; }

    // Writes `frames` samples (replacing what `out` held), limited to -1..1.
    void Mix(float* out, int frames);
    // Moves every voice on by `frames` without producing sound (no device to play into).
    void Advance(int frames);

    int MaxVoices() const { return static_cast<int>(_voices.size()); }
    int ActiveVoices() const;
    // The clips of the playing voices, oldest first (tests, the state dump).
    std::vector<const AudioClip*> PlayingClips() const;

private:
    struct Voice {
        const AudioClip* clip = nullptr;
        double position = 0;
        float step = 1;
        float gain = 1;
        std::uint32_t order = 0;  // start order: the smallest is the oldest
        int handle = -1;
    };
    struct Group {
        float volume = 1;
        bool muted = false;
    };
    static std::size_t Index(AudioGroup g) { return static_cast<std::size_t>(g); }
    Voice* Steal(const AudioClip& clip);
    // Moves a voice on, ending it past its clip's end unless the clip loops.
    static bool Step(Voice& v, double frames);

    std::vector<Voice> _voices;
    std::array<Group, static_cast<std::size_t>(AudioGroup::Count)> _groups{};
    std::uint32_t _order = 0;
    int _nextHandle = 1;
};

}  // namespace engine
