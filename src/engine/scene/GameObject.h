#pragma once
// A node of the scene tree: a name, an active flag, a transform, children and components.
// Objects are owned by their parent (top-level ones by the Scene's hidden root) and are
// destroyed through Scene::Destroy, which is safe in the middle of a frame.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/WeakRef.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

class GameObject : public Lifetime {
public:
    GameObject(Scene* scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Scene* GetScene() const { return _scene; }
    unsigned Id() const { return _id; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // Own flag and the effective one (own flag of this object and every ancestor).
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    bool IsDestroyed() const { return _destroyed; }

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    // The parent; none for a top-level object.
    GameObject* Parent() const { return IsTopLevel() ? nullptr : _parent; }
    const std::vector<GameObject*>& Children() const { return _children; }
    std::size_t ChildCount() const { return _children.size(); }
    GameObject* Child(std::size_t i) const { return i < _children.size() ? _children[i] : nullptr; }
    // Re-parents; with worldPositionStays the world pose is kept, otherwise the local one.
    // nullptr makes the object top-level.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    bool IsChildOf(const GameObject* ancestor) const;
    // A descendant by a slash-separated path of names ("Panel/PlayButton"); none if absent.
    GameObject* Find(std::string_view path) const;
    // Path of names from the top-level object down to this one.
    std::string Path() const;

    GameObject* CreateChild(std::string name);

    template <typename T, typename... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // Takes ownership of a component built elsewhere (templates).
    Component* AddComponent(std::unique_ptr<Component> c) { return Attach(std::move(c)); }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // The first component that is a T. Each object remembers its answer per type (the
    // interface layout asks the same of every node every frame), until a component joins.
    template <typename T>
    T* GetComponent() const {
        if (_tearingDown) return FindComponent<T>();
        const std::type_info* key = &typeid(T);
        for (const Lookup& l : _lookups)
            if (l.type == key) return static_cast<T*>(l.component);
        T* found = FindComponent<T>();
        _lookups.push_back({key, found});
        return found;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        ForEachComponent<T>([&](T* t) { out.push_back(t); });
        return out;
    }
    // Calls visit(t) for every component that is a T, in order, with no list made.
    template <typename T, typename F>
    void ForEachComponent(F&& visit) const {
        if (!GetComponent<T>()) return;
        for (std::size_t i = 0; i < _components.size(); ++i)
            if (auto* t = dynamic_cast<T*>(_components[i].get())) visit(t);
    }
    // This object first, then its descendants depth-first in hierarchy order.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (GameObject* ch : _children)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->Parent())
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    // Bumped whenever something in this object's subtree (itself included) is added, removed,
    // re-parented, re-ordered, switched on or off or given a component: what is worked out
    // from a subtree's shape (the interface's layout order) can be kept until it moves.
    unsigned StructureVersion() const { return _structureVersion; }

    // Internal: the parent pointer including the scene root.
    GameObject* RawParent() const { return _parent; }
    bool IsSceneRoot() const { return _parent == nullptr; }

private:
    friend class Scene;
    bool IsTopLevel() const { return _parent && _parent->IsSceneRoot(); }
    Component* Attach(std::unique_ptr<Component> c);
    void RefreshActive();
    void RemoveChild(GameObject* child);
    void StructureChanged();  // bumps the version of this object and every ancestor
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        ForEachComponent<T>([&](T* t) { out.push_back(t); });
        for (GameObject* ch : _children) ch->CollectInChildren(out, includeInactive);
    }
    template <typename T>
    T* FindComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    Scene* _scene;
    unsigned _id;
    std::string _name;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyed = false;
    unsigned _structureVersion = 0;
    GameObject* _parent = nullptr;
    std::vector<GameObject*> _children;  // owned; deleted with this object
    struct Lookup {
        const std::type_info* type;
        void* component;  // a T*, none when the object has no T
    };
    // Before the components, so they outlive the components' destructors.
    mutable std::vector<Lookup> _lookups;  // forgotten whenever a component joins
    bool _tearingDown = false;             // components are being freed: no remembering
    std::vector<std::unique_ptr<Component>> _components;
    Transform _transform;
};

}  // namespace engine
