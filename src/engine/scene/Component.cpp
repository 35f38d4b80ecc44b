#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"

namespace engine {

Transform& Component::GetTransform() const { return _owner->GetTransform(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    RefreshLive();
}

void Component::RefreshLive() {
    bool live = _enabled && _owner && _owner->ActiveInHierarchy() && !_owner->IsDestroyed();
    if (live == _live) return;
    _live = live;
    if (live)
        OnEnable();
    else
        OnDisable();
}

}  // namespace engine
