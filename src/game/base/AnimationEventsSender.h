#pragma once
// The relay on an animated model: clips call it at their cue points and it forwards them
// to one listener (the visitor, the player or the machine that owns the model).
//
// Cues of a ClipPlayer on the same object arrive by name: "SpawnPrisoner", "Shoot",
// "AddEvent"; other cue names are left to whoever else listens to the clip.
#include <string>

#include "engine/core/Event.h"
#include "game/base/BaseView.h"

namespace game {

class IAnimationEventsListener;

class AnimationEventsSender : public BaseView {
public:
    void Init() override;
    void AssignListener(IAnimationEventsListener* listener) { _listener = listener; }
    IAnimationEventsListener* Listener() const { return _listener; }

    void AddEvent() {}
    void SpawnPrisoner();
    void Shoot();

private:
    void OnCue(const std::string& cue);

    IAnimationEventsListener* _listener = nullptr;
    engine::ScopedSubscription _cues;
};

}  // namespace game
