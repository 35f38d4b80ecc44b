#include "engine/anim/AnimComponent.h"

#include "engine/anim/AnimWorld.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace engine {

AnimComponent::~AnimComponent() {
    // An object freed without the usual disable (a scene torn down) must not leave a
    // dangling entry behind.
    if (_world) _world->Remove(this);
}

void AnimComponent::DescribeFields(FieldVisitor& f) { f("unscaledTime", unscaledTime); }

void AnimComponent::OnEnable() {
    if (!_world && Owner())
        if (AnimWorld* w = AnimWorld::Of(Owner()->GetScene())) w->Add(this);
    OnActivated();
}

void AnimComponent::OnDisable() {
    if (_world) _world->Remove(this);
    OnDeactivated();
}

}  // namespace engine
