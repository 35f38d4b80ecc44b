/*
 * Runs component hooks and turns changes of activity into OnEnable and OnDisable. SetEnabled ends
 * in RefreshLive, which compares the computed state with _live and calls RunHook only when they
 * differ.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"

namespace engine {

namespace {
Component::HookObserver& Observer() {
    static Component::HookObserver observer;
    return observer;
}
}  // namespace

const char* ComponentHookName(ComponentHook hook) {
    switch (hook) {
        case ComponentHook::Construct: return "Construct";
        case ComponentHook::Init: return "Init";
        case ComponentHook::Reset: return "Reset";
        case ComponentHook::OnEnable: return "OnEnable";
        case ComponentHook::OnDisable: return "OnDisable";
        case ComponentHook::OnDestroy: return "OnDestroy";
    }
    return "?";
}

void Component::ObserveHooks(HookObserver observer) { Observer() = std::move(observer); }

void Component::RunHook(ComponentHook hook, Container* container) {
    // The observer is told of Construct even when the container is null and the method itself is
    // skipped.
    if (Observer()) Observer()(*this, hook);
    switch (hook) {
        case ComponentHook::Construct:
            if (container) Construct(*container);
            break;
        case ComponentHook::Init: Init(); break;
        case ComponentHook::Reset: Reset(); break;
        case ComponentHook::OnEnable: OnEnable(); break;
        case ComponentHook::OnDisable: OnDisable(); break;
        case ComponentHook::OnDestroy: OnDestroy(); break;
    }
}

// Needs an owner: _owner is null until the component is attached.
Transform& Component::GetTransform() const { return _owner->GetTransform(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    RefreshLive();
}

void Component::RefreshLive() {
    bool live = _enabled && _owner && _owner->ActiveInHierarchy() && !_owner->IsDestroyed();
    if (live == _live) return;
    // Stored before the hook runs, so a hook that asks IsActiveAndEnabled() sees the new state,
    // and a nested call with nothing changed returns early.
    _live = live;
    RunHook(live ? ComponentHook::OnEnable : ComponentHook::OnDisable);
}

}  // namespace engine
