/*
 * Plays clips through a fixed set of voices, where a null clip marks a free one. Play picks a
 * voice through Steal and fills it; Mix or Advance then moves it on and frees it at its clip's
 * end. Voices point at clips they don't own, so a clip must outlive its voices or be stopped
 * first. Volume and mute belong to groups, and Mix reads the group volume on each call, so a
 * change reaches sounds already playing.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

// At least one voice, whatever the caller asks for.
AudioMixer::AudioMixer(int maxVoices) : _voices(static_cast<std::size_t>(std::max(maxVoices, 1))) {}

// One pass finds three candidates, tried in order: the clip's own oldest voice when it is at its
// cap, even if others are free; a free voice; the oldest among the lowest priority that may be
// cut. With a cap of 4, the fifth coin restarts the first coin's voice. Null means nothing may
// give way.
AudioMixer::Voice* AudioMixer::Steal(const AudioClip& clip) {
    // The clip's own cap first: its oldest voice gives way.
    int same = 0;
    Voice* oldestSame = nullptr;
    Voice* free = nullptr;
    Voice* oldestLesser = nullptr;
    for (Voice& v : _voices) {
        if (!v.clip) {
            if (!free) free = &v;
            continue;
        }
        if (v.clip == &clip) {
            ++same;
            if (!oldestSame || v.order < oldestSame->order) oldestSame = &v;
        }
        // A looping sound (music, a rotor) is never cut for an effect of its own rank.
        const bool lesser = v.clip->priority < clip.priority || (v.clip->priority == clip.priority && !v.clip->loop);
        if (lesser && (!oldestLesser || v.clip->priority < oldestLesser->clip->priority ||
                       (v.clip->priority == oldestLesser->clip->priority && v.order < oldestLesser->order)))
            oldestLesser = &v;
    }
    if (oldestSame && same >= clip.maxVoices) return oldestSame;
    if (free) return free;
    return oldestLesser;
}

int AudioMixer::Play(const AudioClip& clip, float volume, float pitch) {
    // Tested before Steal, so a muted sound never cuts another. Refusing empty clips also keeps
    // the length above zero for Step's fmod.
    if (clip.samples.empty() || IsMuted(clip.group)) return -1;
    Voice* v = Steal(clip);
    if (!v) return -1;
    v->clip = &clip;
    v->position = 0;
    // The step is clip samples per output frame: 2 plays twice as fast, an octave up. NaN or
    // infinity falls back to 1.
    v->step = std::isfinite(pitch) ? std::clamp(pitch, 0.1f, 8.0f) : 1.0f;
    v->gain = clip.volume * (std::isfinite(volume) ? std::max(volume, 0.0f) : 1.0f);
    v->order = ++_order;
    // A reused voice gets a new handle, so a Stop with the old one doesn't touch the new sound.
    v->handle = _nextHandle++;
    if (_nextHandle <= 0) _nextHandle = 1;
    return v->handle;
}

void AudioMixer::Stop(int handle) {
    for (Voice& v : _voices)
        if (v.clip && v.handle == handle) v.clip = nullptr;
}

void AudioMixer::StopGroup(AudioGroup group) {
    for (Voice& v : _voices)
        if (v.clip && v.clip->group == group) v.clip = nullptr;
}

void AudioMixer::StopAll() {
    for (Voice& v : _voices) v.clip = nullptr;
}

bool AudioMixer::IsPlaying(int handle) const {
    return handle > 0 && std::any_of(_voices.begin(), _voices.end(),
                                     [handle](const Voice& v) { return v.clip && v.handle == handle; });
}

void AudioMixer::SetVolume(AudioGroup group, float volume) {
    _groups[Index(group)].volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
}

void AudioMixer::SetMuted(AudioGroup group, bool muted) {
    _groups[Index(group)].muted = muted;
    if (muted) StopGroup(group);
}

bool AudioMixer::Step(Voice& v, double frames) {
    const double length = static_cast<double>(v.clip->samples.size());
    v.position += frames * v.step;
    if (v.position < length) return true;
    if (!v.clip->loop) {
        v.clip = nullptr;
        return false;
    }
    // A loop keeps its overshoot: length 100, position 90 and 30 frames at step 1 give 120, so 20.
    v.position = std::fmod(v.position, length);
    return true;
}

void AudioMixer::Mix(float* out, int frames) {
    std::memset(out, 0, sizeof(float) * static_cast<std::size_t>(std::max(frames, 0)));
    for (Voice& v : _voices) {
        if (!v.clip) continue;
        const Group& g = _groups[Index(v.clip->group)];
        const float gain = v.gain * g.volume;
        const float* s = v.clip->samples.data();
        const int length = static_cast<int>(v.clip->samples.size());
        const bool loop = v.clip->loop;
        double pos = v.position;
        const double step = v.step;
        int i = 0;
        for (; i < frames; ++i) {
            int at = static_cast<int>(pos);
            if (at >= length) {
                if (!loop) break;
                // Subtracting the length, not resetting to 0, keeps the fraction and so the loop's
                // timing.
                pos -= length;
                at -= length;
            }
            const float frac = static_cast<float>(pos - at);
            // Reads between two samples: 0.2 and 0.6 at fraction 0.25 give 0.3. A loop's last
            // sample blends into its first, while a one-shot holds its last.
            const int next = at + 1 < length ? at + 1 : (loop ? 0 : at);
            out[i] += (s[at] + (s[next] - s[at]) * frac) * gain;
            pos += step;
        }
        v.position = pos;
        // A one-shot that ends exactly with the block is freed now, not at the next call.
        if (i < frames || (!loop && pos >= length)) v.clip = nullptr;
    }
    // Limited after the sum, so loud voices can still cancel each other out first.
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::Advance(int frames) {
    for (Voice& v : _voices)
        if (v.clip) Step(v, frames);
}

int AudioMixer::ActiveVoices() const {
    return static_cast<int>(std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.clip; }));
}

std::vector<const AudioClip*> AudioMixer::PlayingClips() const {
    std::vector<const Voice*> live;
    for (const Voice& v : _voices)
        if (v.clip) live.push_back(&v);
    // Slots are reused, so only the start order tells a voice's age.
    std::sort(live.begin(), live.end(), [](const Voice* a, const Voice* b) { return a->order < b->order; });
    std::vector<const AudioClip*> out;
    for (const Voice* v : live) out.push_back(v->clip);
    return out;
}

}  // namespace engine
