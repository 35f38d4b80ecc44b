#include "engine/scene/EngineComponents.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
    // Each engine module that offers components adds its line here, e.g.
    //   REGISTER_COMPONENT(registry, BoxCollider);
    // The scene module itself has no concrete component types.
    (void)registry;
}

}  // namespace engine
