#pragma once
// Component types that templates can name, each with a factory. Registration is explicit:
// every module offers a function that registers its components, and the program calls them
// once at start-up (the engine's is RegisterEngineComponents):
//
//   void RegisterGameComponents(engine::ComponentRegistry& r) {
//       REGISTER_COMPONENT(r, BuyPointView);
//       REGISTER_COMPONENT(r, LevelView);
//   }
//
// Why not objects that register themselves from static initialisers: the game is a static
// library, and the linker leaves out every object file nothing refers to, so such
// registrations silently vanish from some executables. A function that is called cannot.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

struct ComponentType {
    std::string name;
    std::type_index type;
    std::unique_ptr<Component> (*create)();
};

class ComponentRegistry {
public:
    ComponentRegistry() = default;
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    // Registers T under `name`. Registering the same type under the same name again is
    // harmless; a name or a type already taken by another registration is refused with an
    // error line (the first registration stays).
    template <typename T>
    void Add(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
        static_assert(std::is_default_constructible_v<T>, "a registered component needs a default constructor");
        Add(std::move(name), typeid(T), [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
    }

    // None when absent.
    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(const std::type_info& type) const;
    template <typename T>
    const ComponentType* Find() const { return Find(typeid(T)); }

    // The registered name of a type, else its C++ name without namespaces (for messages).
    std::string NameOf(const std::type_info& type) const;
    // The type of a component, none when it was not registered.
    const ComponentType* TypeOf(const Component& c) const { return Find(typeid(c)); }

    std::size_t Count() const { return _types.size(); }

private:
    void Add(std::string name, const std::type_info& type, std::unique_ptr<Component> (*create)());

    std::vector<std::unique_ptr<ComponentType>> _types;
    std::unordered_map<std::string_view, const ComponentType*> _byName;  // views into _types' names
    std::unordered_map<std::type_index, const ComponentType*> _byType;
};

}  // namespace engine

// Registers a component type under its own name.
#define REGISTER_COMPONENT(registry, Type) (registry).Add<Type>(#Type)
