/*
 * Copies a flat template into a live object tree. Build creates the objects, then the components
 * with their plain fields, then resolves references, and only then runs the Construct and Init
 * hooks and sets the root's active flag. The passes share index-aligned arrays, so a template's
 * node and component numbers lead straight to the new instances. At least one node is required,
 * because the root is used unconditionally.
 */
#include "engine/scene/Template.h"

#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// Gathers the addresses of a fresh component's fields in listing order.
class FieldAddresses final : public FieldVisitor {
public:
    explicit FieldAddresses(std::vector<void*>& out) : _out(out) {}
    void Visit(const char*, void* field, const FieldType&) override { _out.push_back(field); }

private:
    std::vector<void*>& _out;
};
}  // namespace

GameObject* Template::Instantiate(GameObject* parent, Container& container, std::optional<std::string> name,
                                  std::optional<bool> active) const {
    if (!parent) {
        Log::Error("Template {0}: no parent given to instantiate under", _id);
        return nullptr;
    }
    return Build(*parent->GetScene(), parent, container, name, active);
}

GameObject* Template::Instantiate(Scene& scene, Container& container, std::optional<std::string> name,
                                  std::optional<bool> active) const {
    return Build(scene, nullptr, container, name, active);
}

GameObject* Template::Build(Scene& scene, GameObject* parent, Container& container,
                            const std::optional<std::string>& name, std::optional<bool> active) const {
    std::vector<GameObject*> objects(_nodes.size());
    for (std::size_t i = 0; i < _nodes.size(); ++i) {
        const Node& n = _nodes[i];
        GameObject* o;
        if (i == 0) {
            o = scene.Create(name ? *name : n.name, parent);
            o->SetActive(false);  // no OnEnable until every field is set
        } else {
            // The parent is already built, since nodes are listed with parents before children.
            // The child starts inactive in the hierarchy because the root above it is off.
            o = objects[static_cast<std::size_t>(n.parent)]->CreateChild(n.name);
            if (!n.active) o->SetActive(false);
        }
        // Set before the children exist, so each change marks one transform only.
        Transform& t = o->GetTransform();
        t.SetLocalPosition(n.position);
        t.SetLocalRotation(n.rotation);
        t.SetLocalScale(n.scale);
        objects[i] = o;
    }

    std::vector<Component*> components(_components.size());
    // Offsets into the shared address list, with one extra end entry: components of 3 and 2 fields
    // give 0, 3, 5, so a component's field count is the next offset minus its own.
    std::vector<std::size_t> firstField(_components.size() + 1);
    std::vector<void*> fields;
    FieldAddresses addresses(fields);
    for (std::size_t j = 0; j < _components.size(); ++j) {
        const ComponentEntry& e = _components[j];
        std::unique_ptr<Component> c = e.type->create();
        firstField[j] = fields.size();
        c->DescribeFields(addresses);
        std::size_t count = fields.size() - firstField[j];
        for (const FieldCopy& f : e.copies)
            if (f.ordinal < count) f.copy(fields[firstField[j] + f.ordinal], f.source);
        // Only the owning pointer moves, not the component, so the field addresses gathered above
        // stay valid.
        components[j] = objects[static_cast<std::size_t>(e.node)]->AddComponent(std::move(c));
    }
    firstField[_components.size()] = fields.size();

    // References wait for their own pass because a target may be a later object or component than
    // the one holding it.
    for (const Ref& r : _refs) {
        std::size_t base = firstField[static_cast<std::size_t>(r.component)];
        std::size_t count = firstField[static_cast<std::size_t>(r.component) + 1] - base;
        // A DescribeFields that lists different fields than at load time is a code fault; skip, never write astray.
        if (r.ordinal >= count) continue;
        void* slot = fields[base + r.ordinal];
        // The list already has its length from the copied fields, so an element is only assigned
        // within that size, never appended.
        if (r.list) {
            if (static_cast<std::size_t>(r.element) >= r.list->size(slot)) continue;
            slot = r.list->at(slot, static_cast<std::size_t>(r.element));
        }
        Component* target = r.targetComponent >= 0 ? components[static_cast<std::size_t>(r.targetComponent)] : nullptr;
        r.type->assign(slot, objects[static_cast<std::size_t>(r.targetNode)], target);
    }

    for (Component* c : components) c->RunHook(ComponentHook::Construct, &container);
    // A separate loop, so every component has been through Construct before the first Init runs.
    for (Component* c : components) c->RunHook(ComponentHook::Init);
    objects[0]->SetActive(active.value_or(_nodes[0].active));
    return objects[0];
}

}  // namespace engine
