/*
 * Plays sounds by name on two mixers at once: _timeline, moved on by the caller's time and
 * answering what is playing, and _mixer, which feeds the output. Play asks the timeline first and
 * pairs its handle with the mixer's, so that Stop can end both. Without a bank, Play refuses and
 * Update does nothing.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/time/Time.h"

namespace engine {

AudioSystem::AudioSystem() : _pitchRandom(0xA0D10u) {}
AudioSystem::~AudioSystem() { _output.reset(); }

void AudioSystem::SetBank(std::shared_ptr<const SoundBank> bank) {
    // The voices point into the old bank's clips, so they stop before it is let go.
    _mixer.StopAll();
    _timeline.StopAll();
    _voices.clear();
    _bank = std::move(bank);
    if (!_bank) return;
    // The voice count is fixed at construction, so new mixers replace the old ones and take over
    // their mutes and volumes.
    for (AudioMixer* m : {&_timeline, &_mixer}) {
        AudioMixer fresh(_bank->MaxVoices());
        for (int g = 0; g < static_cast<int>(AudioGroup::Count); ++g) {
            const auto group = static_cast<AudioGroup>(g);
            fresh.SetMuted(group, m->IsMuted(group));
            fresh.SetVolume(group, m->Volume(group));
        }
        *m = std::move(fresh);
    }
    // A start far in the past lets the first Play through even at clock 0.
    _lastStart.assign(_bank->Clips().size(), -1e9);
}

void AudioSystem::Stop(int handle) {
    _timeline.Stop(handle);
    for (auto it = _voices.begin(); it != _voices.end(); ++it)
        if (it->first == handle) {
            _mixer.Stop(it->second);
            _voices.erase(it);
            return;
        }
}

void AudioSystem::SetMuted(AudioGroup group, bool muted) {
    _timeline.SetMuted(group, muted);
    _mixer.SetMuted(group, muted);
}

void AudioSystem::SetVolume(AudioGroup group, float volume) {
    _timeline.SetVolume(group, volume);
    _mixer.SetVolume(group, volume);
}

int AudioSystem::Play(std::string_view name, float pitch, float volume) {
    if (!_bank) return -1;
    const int index = _bank->Find(name);
    if (index < 0) return -1;
    const AudioClip& clip = _bank->Clips()[static_cast<std::size_t>(index)];
    const double now = Time::UnscaledNow();
    double& last = _lastStart[static_cast<std::size_t>(index)];
    // Tested before the jitter is drawn, so a dropped repeat uses up no random number.
    if (clip.minInterval > 0 && now - last < clip.minInterval) return -1;
    float p = pitch;
    if (clip.pitchJitter > 0) p *= 1.0f + _pitchRandom.Range(-clip.pitchJitter, clip.pitchJitter);
    const int handle = _timeline.Play(clip, volume, p);
    if (handle < 0) return -1;
    const int sound = _mixer.Play(clip, volume, p);
    // The mixer may refuse what the timeline took; the sound then counts as playing but has no
    // pair.
    if (sound > 0) _voices.emplace_back(handle, sound);
    last = now;
    ++_playCount;
    _played.push_back({clip.name, clip.group, now});
    if (_played.size() > PlayedKept) _played.pop_front();
    return handle;
}

void AudioSystem::Update(float unscaledDelta) {
    if (!_bank) return;
    // The fraction is carried over: 1/64 s at 44100 is 689.0625 frames, so 689 now and 0.0625
    // kept.
    _owed += static_cast<double>(unscaledDelta) * _bank->SampleRate();
    const int frames = static_cast<int>(_owed);
    _owed -= frames;
    if (frames > 0) _timeline.Advance(frames);
    if (_output)
        _output->Pump(_mixer, unscaledDelta);
    else if (frames > 0)
        _mixer.Advance(frames);
    // Forget the pairs whose sound is over on either side.
    std::erase_if(_voices, [this](const std::pair<int, int>& v) {
        // A sound the output is still playing after its timeline voice ended is left to finish;
        // only the link goes.
        return !_timeline.IsPlaying(v.first) || !_mixer.IsPlaying(v.second);
    });
}

}  // namespace engine
