#pragma once
// Registers every component type the engine itself provides, so that templates can name
// them. The program calls it once at start-up, before its own registrations.
namespace engine {

class ComponentRegistry;

void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
