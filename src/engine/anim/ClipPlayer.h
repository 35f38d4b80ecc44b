#pragma once
// Plays one named clip at a time (an outline pulsing, a door opening, a machine cycle) and
// raises its timed cues as playback crosses them. A clip carries no curves: the renderer
// turns (PoseClip, PoseTime) into motion.
//
//   auto* p = obj->AddComponent<ClipPlayer>();
//   p->clips = {{"Cycle", 2.0f, ClipPlayer::WrapMode::Loop, {{0.5f, "Start"}, {1.5f, "Done"}}}};
//   p->OnCue += [](const std::string& cue) { ... };
//   p->Play("Cycle");
//
// Each cue is raised once per pass of the clip, in time order, also when one step crosses
// several cues or several passes. A cue at time 0 is raised on the first step of a pass, a
// cue at the clip's length when the pass ends; cues beyond the length never are.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimComponent.h"
#include "engine/core/Event.h"

namespace engine {

class ClipPlayer : public AnimComponent {
public:
    // Numbered as the data writes them.
    enum class WrapMode {
        Once = 1,          // stops at the end and rewinds (the last pose stays shown)
        Loop = 2,          // starts over
        ClampForever = 8,  // holds the last pose and keeps "playing"
    };
    struct Cue {
        float time = 0;
        std::string name;
        template <class V>
        void Visit(V& v) {
            v("time", time);
            v("name", name);
        }
    };
    struct Clip {
        std::string name;
        float length = 1;  // seconds
        WrapMode wrapMode = WrapMode::Once;
        std::vector<Cue> cues;  // any order
        template <class V>
        void Visit(V& v) {
            v("name", name);
            v("length", length);
            v("wrapMode", wrapMode);
            v("cues", cues);
        }
    };

    // Set by a template or by code.
    std::vector<Clip> clips;
    std::string clip;               // the default clip, played by Play() and on enable
    bool playAutomatically = true;  // play the default clip each time the object is enabled
    float speed = 1;                // below 0 counts as 0

    Event<const std::string&> OnCue;       // the cue's name
    Event<const std::string&> OnClipEnded;  // a Once clip reached its end (the clip's name)

    // Plays the default clip / a named one; false (with a warning) when there is none.
    // Playing the clip already playing leaves it running where it is; another one stops.
    bool Play();
    bool Play(std::string_view name);
    // Stops and rewinds; the pose shown stays where it was.
    void Stop();
    // Back to the start of the clip, playing or not; its cues will be raised again.
    void Rewind();
    // Jumps inside the current clip; cues before `seconds` are not raised for this pass.
    void SetTime(float seconds);

    bool IsPlaying() const { return _playing; }
    bool IsPlaying(std::string_view name) const;
    // The clip playing or played last; empty before any.
    const std::string& CurrentClip() const;
    float Time() const { return _time; }
    float NormalizedTime() const;

    // What to show: the clip and time last sampled (the end of a finished Once clip).
    const Clip* PoseClip() const { return ClipAt(_poseClip); }
    float PoseTime() const { return _poseTime; }

    Clip* GetClip(std::string_view name);
    // Adds a clip, replacing one of the same name.
    void AddClip(Clip c);

    void Tick(float deltaTime) override;

    // unscaledTime, clips, clip, playAutomatically, speed.
    void DescribeFields(FieldVisitor& f) override;

protected:
    void OnActivated() override { _autoPending = true; }

private:
    int ClipIndex(std::string_view name) const;
    const Clip* ClipAt(int index) const;
    std::size_t FirstCueAtOrAfter(const Clip& c, float t) const;
    void Advance(float delta);

    int _clip = -1;
    bool _playing = false;
    float _time = 0;
    std::size_t _nextCue = 0;  // index into the clip's cues sorted by time
    unsigned _generation = 0;  // bumped by every control call, so a cue handler's call wins
    int _poseClip = -1;
    float _poseTime = 0;
    bool _autoPending = false;
};

}  // namespace engine
