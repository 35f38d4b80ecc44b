#pragma once
// A compiled object template: a flat list of objects in hierarchy order, each with its
// transform and components, ready to be copied into a scene many times. TemplateLibrary
// builds these from JSON (see TemplateLibrary.h for the format); a Template never changes
// once built, and nested templates are already expanded into it.
//
//   GameObject* gun = Instantiate(library.Load("stations/Gun"), compound, container);
//
// Instantiate builds the tree under `parent` (the root inactive while it is being built),
// fills every component's fields, resolves the references between them, then calls
// Construct(container) on every component in hierarchy order, then Init() on every
// component in hierarchy order, and finally activates the root as asked (by default as the
// template says). So OnEnable of a component runs after its fields, collaborators and Init.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Component;
class Container;
class GameObject;
class Scene;
struct ComponentType;
struct FieldType;

class Template {
public:
    const std::string& Id() const { return _id; }
    const std::string& File() const { return _file; }
    const std::string& RootName() const { return _nodes[0].name; }
    bool RootActive() const { return _nodes[0].active; }
    std::size_t ObjectCount() const { return _nodes.size(); }
    std::size_t ComponentCount() const { return _components.size(); }

    // The catalogue key: the declared "main" component of the root, else its first one;
    // none when the root has no component.
    const ComponentType* MainType() const { return _main < 0 ? nullptr : _components[_main].type; }
    // The main component as the template sets it up (fields only: it belongs to no object),
    // for choosing between templates, e.g. a level by its id.
    const Component* Main() const { return _main < 0 ? nullptr : _components[_main].prototype.get(); }
    // Position of the main component among the root's components.
    int MainIndex() const { return _main; }

    GameObject* Instantiate(GameObject* parent, Container& container, std::optional<std::string> name = {},
                            std::optional<bool> active = {}) const;
    // A top-level copy.
    GameObject* Instantiate(Scene& scene, Container& container, std::optional<std::string> name = {},
                            std::optional<bool> active = {}) const;

private:
    friend class TemplateCompiler;

    struct Node {
        std::string name;
        bool active = true;
        Vec3 position{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vec3 scale{1.0f};
        int parent = -1;
        int firstComponent = 0;
        int componentCount = 0;
    };
    struct FieldCopy {
        std::uint16_t ordinal;
        const void* source;  // the field inside the prototype
        void (*copy)(void* dst, const void* src);
    };
    struct ComponentEntry {
        const ComponentType* type = nullptr;
        std::shared_ptr<Component> prototype;  // never changed once built; shared by templates that nest this one
        std::vector<std::uint16_t> setFields;       // ordinals the template sets, sorted
        std::vector<FieldCopy> copies;              // setFields with their sources, for speed
        int node = 0;
    };
    struct Ref {
        int component;
        std::uint16_t ordinal;
        int element;                  // list position, -1 for a single reference
        const FieldType* list;        // the list's type, none for a single reference
        const FieldType* type;        // the reference type (the element type for a list)
        int targetNode;
        int targetComponent;          // -1 for an object or transform reference
    };

    GameObject* Build(Scene& scene, GameObject* parent, Container& container, const std::optional<std::string>& name,
                      std::optional<bool> active) const;

    std::string _id;
    std::string _file;
    std::vector<Node> _nodes;  // hierarchy order: a parent precedes its children
    std::vector<ComponentEntry> _components;  // in node order
    std::vector<Ref> _refs;
    int _main = -1;  // index into _components; root components come first
};

inline GameObject* Instantiate(const Template& t, GameObject* parent, Container& container,
                               std::optional<std::string> name = {}, std::optional<bool> active = {}) {
    return t.Instantiate(parent, container, std::move(name), active);
}

}  // namespace engine
