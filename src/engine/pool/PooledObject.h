#pragma once
// Marker the scene pool puts on the root of every object it makes. It tells the pool
// whether the object is in the pool or lent out, and tells the pool when the object is
// freed behind its back (destroyed by someone else, or with the whole scene).
#include "engine/core/WeakRef.h"
#include "engine/scene/Component.h"

namespace engine {

class ScenePoolBase;

class PooledObject final : public Component {
public:
    ~PooledObject() override;
    bool InPool() const { return _inPool; }
    // The component the pool hands out.
    Component* Item() const { return _item; }
    ScenePoolBase* Pool() const { return _pool.Get(); }

private:
    friend class ScenePoolBase;
    WeakRef<ScenePoolBase> _pool;
    Component* _item = nullptr;
    bool _inPool = false;
};

}  // namespace engine
