/*
 * Keeps the tree of scene nodes consistent while nodes are switched, re-parented, re-ordered and
 * given components. Active state flows down through RefreshActive, which reads the parent's
 * effective flag and so needs it settled first; version bumps flow up the _parent chain through
 * StructureChanged. Attach and SetParent also notify the scene, so both need one, although the
 * constructor accepts null.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/scene/Scene.h"

namespace engine {

GameObject::GameObject(Scene* scene, std::string name)
    : _scene(scene), _id(scene ? scene->NextObjectId() : 0), _name(std::move(name)), _transform(this) {}

GameObject::~GameObject() {
    for (GameObject* c : _children) delete c;
    // Then the components, first to last, each slot emptied before its component is freed,
    // so a destructor that looks up a sibling finds none of those already gone; and what
    // they look up now is not remembered.
    _tearingDown = true;
    _lookups.clear();
    for (auto& c : _components) c.reset();
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActive();
    StructureChanged();
}

void GameObject::StructureChanged() {
    for (GameObject* o = this; o; o = o->_parent) ++o->_structureVersion;
}

void GameObject::RefreshActive() {
    bool parentActive = _parent == nullptr || _parent->_activeInHierarchy;
    bool now = _activeSelf && parentActive && !_destroyed;
    // Children depend on this object only through this flag, so an unchanged result ends the walk.
    // Under an inactive parent, for example, toggling _activeSelf leaves it false and visits
    // nothing below.
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    // Index loops: a hook may add components or children.
    for (std::size_t i = 0; i < _components.size(); ++i) _components[i]->RefreshLive();
    for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->RefreshActive();
}

Component* GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->_owner = this;
    _components.push_back(std::move(c));
    // A remembered answer may be "none" for the very type now joining.
    _lookups.clear();
    _scene->HierarchyChanged();
    StructureChanged();
    raw->RefreshLive();
    return raw;
}

void GameObject::RemoveChild(GameObject* child) {
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it != _children.end()) _children.erase(it);
    StructureChanged();
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (!parent) parent = _scene->Root();
    // A parent taken from this object's own subtree would close a loop, and the upward walk in
    // StructureChanged would never end.
    if (parent == _parent || parent == this || parent->IsChildOf(this)) return;
    // Read before relinking, while the old parent still defines the world pose.
    Vec3 pos = _transform.Position();
    Quat rot = _transform.Rotation();
    Vec3 scale = _transform.LossyScale();
    if (_parent) _parent->RemoveChild(this);
    _parent = parent;
    parent->_children.push_back(this);
    _scene->HierarchyChanged();
    parent->StructureChanged();
    if (worldPositionStays) {
        Transform* pt = Parent() ? &Parent()->GetTransform() : nullptr;
        if (pt) {
            Vec3 ps = pt->LossyScale();
            // Divides out the new parent's scale per axis: world scale 2 under a parent scaled 4
            // gives local 0.5. A zero parent axis cannot be divided out, so the world value is
            // stored as it is.
            _transform._localScale = Vec3(ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                                          ps.z != 0 ? scale.z / ps.z : scale.z);
        } else {
            _transform._localScale = scale;
        }
        _transform.MarkDirty();
        _transform.SetRotation(rot);
        _transform.SetPosition(pos);
    } else {
        _transform.MarkDirty();
    }
    RefreshActive();
}

std::size_t GameObject::SiblingIndex() const {
    if (!_parent) return 0;
    auto& s = _parent->_children;
    return static_cast<std::size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

void GameObject::SetSiblingIndex(std::size_t index) {
    if (!_parent) return;
    auto& s = _parent->_children;
    // The index counts positions after removal: in A, B, C, moving A to 1 gives B, A, C, and any
    // index above 2 puts it last.
    s.erase(std::find(s.begin(), s.end(), this));
    index = std::min(index, s.size());
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(index), this);
    _parent->StructureChanged();
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = _parent; o; o = o->_parent)
        if (o == ancestor) return true;
    return false;
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        // Only the first live child with a matching name is followed, with no return to a later
        // namesake if the rest of the path fails. An empty path yields this object itself.
        for (GameObject* c : cur->_children)
            if (c->_name == part && !c->_destroyed) {
                next = c;
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(cur);
}

std::string GameObject::Path() const {
    if (!Parent()) return _name;
    return Parent()->Path() + "/" + _name;
}

GameObject* GameObject::CreateChild(std::string name) { return _scene->Create(std::move(name), this); }

}  // namespace engine
