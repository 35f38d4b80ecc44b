#include "engine/scene/ComponentRegistry.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/log/Log.h"

namespace engine {

void ComponentRegistry::Add(std::string name, const std::type_info& type, std::unique_ptr<Component> (*create)()) {
    const ComponentType* byName = Find(name);
    const ComponentType* byType = Find(type);
    if (byName && byName == byType) return;
    if (byName || byType || name.empty()) {
        Log::Error("Component registry: cannot register {0} as \"{1}\": {2}", NameOf(type), name,
                   name.empty() ? "empty name" : byName ? "the name is taken" : "the type is registered already");
        return;
    }
    auto t = std::make_unique<ComponentType>(ComponentType{std::move(name), std::type_index(type), create});
    _byName.emplace(t->name, t.get());
    _byType.emplace(t->type, t.get());
    _types.push_back(std::move(t));
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(const std::type_info& type) const {
    auto it = _byType.find(std::type_index(type));
    return it == _byType.end() ? nullptr : it->second;
}

std::string ComponentRegistry::NameOf(const std::type_info& type) const {
    if (const ComponentType* t = Find(type)) return t->name;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // "game::IBuyElement" reads as "IBuyElement" in a data error.
    std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace engine
