/*
 * Passes named clip cues on to one listener as AnimationEventType values. Init subscribes once,
 * but the listener is looked up at each cue, so it may be assigned later or replaced; until then
 * cues are dropped.
 */
#include "game/base/AnimationEventsSender.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/scene/GameObject.h"
#include "game/base/IAnimationEventsListener.h"

namespace game {

void AnimationEventsSender::Init() {
    // Without a ClipPlayer on the object, events come only from direct calls.
    if (auto* clips = Owner()->GetComponent<engine::ClipPlayer>())
        _cues = clips->OnCue.Subscribe([this](const std::string& cue) { OnCue(cue); });
}

void AnimationEventsSender::OnCue(const std::string& cue) {
    if (cue == "SpawnPrisoner") SpawnPrisoner();
    else if (cue == "Shoot") Shoot();
    else if (cue == "AddEvent") AddEvent();
}

void AnimationEventsSender::SpawnPrisoner() {
    if (_listener) _listener->ExecuteEvent(AnimationEventType::SpawnPrisoner);
}

void AnimationEventsSender::Shoot() {
    if (_listener) _listener->ExecuteEvent(AnimationEventType::Shoot);
}

}  // namespace game
