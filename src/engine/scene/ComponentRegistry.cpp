#include "engine/scene/ComponentRegistry.h"

#include <cctype>

#include "engine/log/Log.h"

namespace engine {

namespace {

// The class's own name from its mangled one ("N4game11IBuyElementE" or "11IBuyElement" is
// "IBuyElement"): the names of namespaces and classes, each its length and its letters. Any
// other form (a template) is given as it is. Read here rather than by the runtime's full
// demangler, which is a large part of the page's code for one message.
std::string ClassName(const char* mangled) {
    std::string_view m(mangled);
    bool nested = !m.empty() && m.front() == 'N';
    std::size_t i = nested ? 1 : 0;
    std::string_view last;
    while (i < m.size() && std::isdigit(static_cast<unsigned char>(m[i]))) {
        std::size_t length = 0;
        while (i < m.size() && std::isdigit(static_cast<unsigned char>(m[i]))) length = length * 10 + static_cast<std::size_t>(m[i++] - '0');
        if (length == 0 || length > m.size() - i) return std::string(m);
        last = m.substr(i, length);
        i += length;
    }
    const bool whole = nested ? i + 1 == m.size() && m[i] == 'E' : i == m.size();
    return whole && !last.empty() ? std::string(last) : std::string(m);
}

}  // namespace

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
    // "game::IBuyElement" reads as "IBuyElement" in a data error.
    return ClassName(type.name());
}

}  // namespace engine
