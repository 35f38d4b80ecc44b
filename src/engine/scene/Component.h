#pragma once
// Behaviour attached to a scene object. The hooks:
//   Construct(container) hands the component its collaborators (before Init),
//   Init()               prepares it once its fields are set,
//   Reset()              re-arms a pooled object on every hand-out,
//   Tick(dt)             advances it; called by whichever system owns it,
//   OnEnable/OnDisable   when it starts or stops being active and enabled,
//   OnDestroy()          once, when its object is destroyed.
// The engine owns them: the template instantiation runs Construct and Init, the pools Reset,
// the activation of objects OnEnable/OnDisable and the scene OnDestroy, each through
// RunHook. Game code never calls them; what it needs again (a restarted level, a second
// configuration) is a named method of its own.
#include <functional>
#include <string>

#include "engine/core/WeakRef.h"

namespace engine {

class Container;
class FieldVisitor;
class GameObject;
class Transform;

enum class ComponentHook : unsigned char { Construct, Init, Reset, OnEnable, OnDisable, OnDestroy };
const char* ComponentHookName(ComponentHook hook);

class Component : public Lifetime {
public:
    // Sees every hook the engine runs, just before it runs (tests and tools); an empty one
    // stops watching.
    using HookObserver = std::function<void(const Component&, ComponentHook)>;
    static void ObserveHooks(HookObserver observer);
    // How the engine runs a hook; `container` is for Construct only.
    void RunHook(ComponentHook hook, Container* container = nullptr);

    virtual ~Component() = default;

    GameObject* Owner() const { return _owner; }
    Transform& GetTransform() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return _live; }

    virtual void Construct(Container& container) {}
    virtual void Init() {}
    virtual void Reset() {}
    virtual void Tick(float deltaTime) {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Lists the fields a template may set, by their editor names.
    virtual void DescribeFields(FieldVisitor& fields) {}

private:
    friend class GameObject;
    void RefreshLive();

    GameObject* _owner = nullptr;
    bool _enabled = true;
    bool _live = false;  // enabled and the object active in the hierarchy
};

}  // namespace engine
