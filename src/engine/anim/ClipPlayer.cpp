/*
 * Runs a clock through the current clip and raises the cues it crosses, leaving the clip index and
 * time to show in _poseClip and _poseTime. Activation only sets a pending flag; the next Tick
 * turns it into a Play of the default clip, then hands the scaled step to Advance. _nextCue has to
 * agree with _time, so Play, Stop, Rewind and SetTime set both together. They also bump
 * _generation, which tells Advance that a handler took control in the middle of a step.
 */
#include "engine/anim/ClipPlayer.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// CurrentClip returns a reference, so its "no clip" answer needs a string that outlives the call.
const std::string kNone;
bool ByTime(const ClipPlayer::Cue& a, const ClipPlayer::Cue& b) { return a.time < b.time; }
}  // namespace

void ClipPlayer::DescribeFields(FieldVisitor& f) {
    AnimComponent::DescribeFields(f);
    f("clips", clips);
    f("clip", clip);
    f("playAutomatically", playAutomatically);
    f("speed", speed);
}

int ClipPlayer::ClipIndex(std::string_view name) const {
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return static_cast<int>(i);
    return -1;
}

// The stored indices can outlast their clips, since the public list may shrink after Play; those
// then read as null.
const ClipPlayer::Clip* ClipPlayer::ClipAt(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < clips.size() ? &clips[index] : nullptr;
}

ClipPlayer::Clip* ClipPlayer::GetClip(std::string_view name) {
    int i = ClipIndex(name);
    return i >= 0 ? &clips[i] : nullptr;
}

void ClipPlayer::AddClip(Clip c) {
    if (Clip* old = GetClip(c.name))
        *old = std::move(c);
    else
        clips.push_back(std::move(c));
}

const std::string& ClipPlayer::CurrentClip() const {
    const Clip* c = ClipAt(_clip);
    return c ? c->name : kNone;
}

bool ClipPlayer::IsPlaying(std::string_view name) const { return _playing && CurrentClip() == name; }

float ClipPlayer::NormalizedTime() const {
    const Clip* c = ClipAt(_clip);
    return c && c->length > 0 ? _time / c->length : 0;
}

// The comparison is strict, so a cue exactly at t is still to come: with cues at 0.5 and 1.5, t =
// 0.5 gives index 0.
std::size_t ClipPlayer::FirstCueAtOrAfter(const Clip& c, float t) const {
    std::size_t i = 0;
    while (i < c.cues.size() && c.cues[i].time < t) ++i;
    return i;
}

bool ClipPlayer::Play() {
    if (clip.empty()) {
        Log::Warning("ClipPlayer on '{0}': no default clip to play", Owner() ? Owner()->Path() : std::string());
        return false;
    }
    return Play(clip);
}

bool ClipPlayer::Play(std::string_view name) {
    // Cleared even if the name turns out unknown, so an explicit request always replaces the
    // automatic start.
    _autoPending = false;
    int index = ClipIndex(name);
    if (index < 0) {
        Log::Warning("ClipPlayer on '{0}': no clip '{1}'", Owner() ? Owner()->Path() : std::string(), name);
        return false;
    }
    // Returns before _generation changes, so a handler asking for the running clip does not cut
    // its step short.
    if (_playing && index == _clip) return true;
    Clip& c = clips[index];
    // Sorted once here so that a step can walk the cues in order.
    if (!std::is_sorted(c.cues.begin(), c.cues.end(), ByTime)) std::stable_sort(c.cues.begin(), c.cues.end(), ByTime);
    ++_generation;
    _clip = index;
    _playing = true;
    _time = 0;
    _nextCue = 0;
    return true;
}

void ClipPlayer::Stop() {
    _autoPending = false;
    ++_generation;
    _playing = false;
    _time = 0;
    _nextCue = 0;
}

void ClipPlayer::Rewind() {
    ++_generation;
    _time = 0;
    _nextCue = 0;
}

void ClipPlayer::SetTime(float seconds) {
    const Clip* c = ClipAt(_clip);
    if (!c) return;
    ++_generation;
    // std::clamp needs low <= high, hence the floor of 0 on the length.
    _time = std::clamp(seconds, 0.0f, std::max(c->length, 0.0f));
    _nextCue = FirstCueAtOrAfter(*c, _time);
}

void ClipPlayer::Tick(float deltaTime) {
    if (_autoPending) {
        _autoPending = false;
        // A different clip that is already playing is not replaced by the default one.
        if (playAutomatically && !_playing && !clip.empty()) Play(clip);
    }
    if (_playing && ClipAt(_clip)) Advance(deltaTime * std::max(speed, 0.0f));
}

void ClipPlayer::Advance(float delta) {
    // A cue handler may stop, replay or rewind this player, or destroy its object: after
    // each raise, go on only if nothing of the kind happened.
    auto alive = Token();
    const unsigned generation = _generation;
    const int index = _clip;
    // The token is tested first: once the object is gone, _generation and clips must not be read.
    auto undisturbed = [&] {
        return !alive.Expired() && _generation == generation && static_cast<std::size_t>(index) < clips.size();
    };

    const float length = std::max(clips[index].length, 0.0f);
    float target = _time + delta;
    _poseClip = index;
    // One turn per pass. With a looping length of 2, _time 1.4 and delta 1.3, target is 2.7: cues
    // up to 2 are raised, then target becomes 0.7 and the next turn raises cues from 0 to 0.7.
    for (;;) {
        const float limit = std::min(target, length);
        while (_nextCue < clips[index].cues.size() && clips[index].cues[_nextCue].time <= limit) {
            std::string name = clips[index].cues[_nextCue].name;  // the handler may edit the clip
            _time = _poseTime = std::max(clips[index].cues[_nextCue].time, 0.0f);
            // Moved on before the raise, so a handler's Rewind or SetTime is not overwritten
            // afterwards.
            ++_nextCue;
            OnCue.Raise(name);
            if (!undisturbed()) return;
        }
        if (target < length) {
            _time = _poseTime = target;
            return;
        }
        // End of a pass.
        _poseTime = length;
        switch (clips[index].wrapMode) {
            case WrapMode::Loop:
                _time = 0;
                _nextCue = 0;
                // Subtracting a zero length would never bring target below it, and the loop would
                // not end.
                if (length <= 0) return;  // a clip of no length makes one pass per step
                target -= length;
                continue;
            case WrapMode::ClampForever:
                _time = length;
                return;
            case WrapMode::Once:
            default: {
                // The state is settled before the raise, so a handler can start another clip;
                // nothing is touched afterwards because the object may be gone.
                _playing = false;
                _time = 0;
                _nextCue = 0;
                std::string name = clips[index].name;
                OnClipEnded.Raise(name);
                return;
            }
        }
    }
}

}  // namespace engine
