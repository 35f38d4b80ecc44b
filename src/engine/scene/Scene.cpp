#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine {

Scene::Scene() : _root(std::make_unique<GameObject>(this, "<scene>")) {}

Scene::~Scene() { DestroyAllNow(); }

void Scene::DestroyAllNow() {
    for (GameObject* r : std::vector<GameObject*>(Roots())) DestroyImmediate(r);
    FlushDestroyed();
}

GameObject* Scene::Create(std::string name, GameObject* parent) {
    if (!parent) parent = _root.get();
    auto* o = new GameObject(this, std::move(name));
    o->_parent = parent;
    parent->_children.push_back(o);
    o->_activeInHierarchy = parent->_activeInHierarchy;
    parent->StructureChanged();
    return o;
}

GameObject* Scene::Find(std::string_view path) const { return _root->Find(path); }

void Scene::CallOnDestroy(GameObject* o) {
    if (o->Token().Expired()) return;  // already destroyed on its own earlier this frame
    for (std::size_t i = 0; i < o->_children.size(); ++i) CallOnDestroy(o->_children[i]);
    for (std::size_t i = 0; i < o->_components.size(); ++i) {
        Component* c = o->_components[i].get();
        c->RunHook(ComponentHook::OnDestroy);
        c->EndLifetime();
    }
    o->EndLifetime();
}

void Scene::Destroy(GameObject* o) {
    if (!o || o->_destroyed || o == _root.get()) return;
    // Flag the whole subtree first so hooks that run below see it as gone.
    std::vector<GameObject*> stack{o};
    while (!stack.empty()) {
        GameObject* x = stack.back();
        stack.pop_back();
        x->_destroyed = true;
        for (GameObject* c : x->_children) stack.push_back(c);
    }
    o->RefreshActive();
    o->StructureChanged();
    CallOnDestroy(o);
    _pending.push_back(o);
}

void Scene::DestroyImmediate(GameObject* o) {
    if (!o || o == _root.get()) return;
    if (!o->_destroyed) Destroy(o);
    // Pending descendants go with it; leaving them queued would free them twice.
    std::erase_if(_pending, [o](GameObject* p) { return p == o || p->IsChildOf(o); });
    if (o->_parent) o->_parent->RemoveChild(o);
    delete o;
}

void Scene::FlushDestroyed() {
    while (!_pending.empty()) {
        std::vector<GameObject*> batch;
        batch.swap(_pending);
        for (GameObject* o : batch) {
            // A child destroyed on its own and then its parent: free only the outermost.
            bool ancestorPending = false;
            for (GameObject* other : batch)
                if (other != o && o->IsChildOf(other)) ancestorPending = true;
            if (ancestorPending) continue;
            if (o->_parent) o->_parent->RemoveChild(o);
            delete o;
        }
    }
}

}  // namespace engine
