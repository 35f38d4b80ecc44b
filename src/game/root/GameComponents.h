#pragma once
namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers the engine's components and every game component that templates may use.
void RegisterGameComponents(engine::ComponentRegistry& registry);

}  // namespace game
