#include "engine/audio/AudioSystem.h"

#include "engine/time/Time.h"

namespace engine {

AudioSystem::AudioSystem() : _pitchRandom(0xA0D10u) {}
AudioSystem::~AudioSystem() { _output.reset(); }

void AudioSystem::SetBank(std::shared_ptr<const SoundBank> bank) {
    _mixer.StopAll();
    _bank = std::move(bank);
    if (!_bank) return;
    AudioMixer fresh(_bank->MaxVoices());
    for (int g = 0; g < static_cast<int>(AudioGroup::Count); ++g) {
        const auto group = static_cast<AudioGroup>(g);
        fresh.SetMuted(group, _mixer.IsMuted(group));
        fresh.SetVolume(group, _mixer.Volume(group));
    }
    _mixer = std::move(fresh);
    _lastStart.assign(_bank->Clips().size(), -1e9);
}

int AudioSystem::Play(std::string_view name, float pitch, float volume) {
    if (!_bank) return -1;
    const int index = _bank->Find(name);
    if (index < 0) return -1;
    const AudioClip& clip = _bank->Clips()[static_cast<std::size_t>(index)];
    const double now = Time::UnscaledNow();
    double& last = _lastStart[static_cast<std::size_t>(index)];
    if (clip.minInterval > 0 && now - last < clip.minInterval) return -1;
    float p = pitch;
    if (clip.pitchJitter > 0) p *= 1.0f + _pitchRandom.Range(-clip.pitchJitter, clip.pitchJitter);
    const int handle = _mixer.Play(clip, volume, p);
    if (handle < 0) return -1;
    last = now;
    ++_playCount;
    _played.push_back({clip.name, clip.group, now});
    if (_played.size() > PlayedKept) _played.pop_front();
    return handle;
}

void AudioSystem::Update(float unscaledDelta) {
    if (_output) {
        _output->Pump(_mixer, unscaledDelta);
        return;
    }
    if (!_bank) return;
    _owed += static_cast<double>(unscaledDelta) * _bank->SampleRate();
    const int frames = static_cast<int>(_owed);
    _owed -= frames;
    if (frames > 0) _mixer.Advance(frames);
}

}  // namespace engine
