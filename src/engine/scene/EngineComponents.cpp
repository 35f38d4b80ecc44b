#include "engine/scene/EngineComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ShapeRenderer.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
    // Each engine module that offers components adds its line here, e.g.
    //   REGISTER_COMPONENT(registry, BoxCollider);
    // The scene module itself has no concrete component types.
    REGISTER_COMPONENT(registry, ShapeRenderer);
    (void)registry;
}

}  // namespace engine
