#pragma once
// Behaviour attached to a scene object. The hooks:
//   Construct(container) hands the component its collaborators (before Init),
//   Init()               prepares it once its fields are set,
//   Reset()              re-arms a pooled object on every hand-out,
//   Tick(dt)             advances it; called by whichever system owns it,
//   OnEnable/OnDisable   when it starts or stops being active and enabled,
//   OnDestroy()          once, when its object is destroyed.
#include <string>

#include "engine/core/WeakRef.h"

namespace engine {

class Container;
class FieldVisitor;
class GameObject;
class Transform;

class Component : public Lifetime {
public:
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
