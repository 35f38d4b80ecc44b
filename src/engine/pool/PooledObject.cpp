#include "engine/pool/PooledObject.h"

#include "engine/pool/ScenePoolBase.h"

namespace engine {

// Freed behind the pool's back (destroyed, or with its group or scene): the pool must drop
// the pointer. Objects at rest get no OnDestroy, so the destructor is the one sure place.
PooledObject::~PooledObject() {
    if (ScenePoolBase* pool = _pool.Get()) pool->Forget(this);
}

}  // namespace engine
