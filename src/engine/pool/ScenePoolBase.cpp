#include "engine/pool/ScenePoolBase.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/pool/PooledObject.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// Ends or renews the lifetime of an object and of everything beneath it, except objects
// that belong to a pool of their own: those are lent to it and keep their handles.
void SetLifetimes(GameObject* o, bool alive, bool isRoot = true) {
    if (!isRoot && o->GetComponent<PooledObject>()) return;
    if (alive)
        o->RenewLifetime();
    else
        o->EndLifetime();
    for (auto& c : o->Components()) {
        if (alive)
            c->RenewLifetime();
        else
            c->EndLifetime();
    }
    for (GameObject* child : o->Children()) SetLifetimes(child, alive, false);
}
}  // namespace

ScenePoolBase::ScenePoolBase(Scene& scene, std::string name, GameObject* groupParent)
    : _name(std::move(name)), _group(scene.Create(_name, groupParent)) {}

ScenePoolBase::~ScenePoolBase() {
    GameObject* group = _group.Get();
    // Objects at rest come back to life so that they are destroyed like any other object
    // (their OnDestroy runs); lent-out objects elsewhere stay with whoever holds them.
    std::vector<PooledObject*> resting = std::move(_free);
    _free.clear();
    for (PooledObject* m : resting) {
        m->_inPool = false;
        m->_pool.Reset();
        SetLifetimes(m->Owner(), true);
    }
    _total = 0;
    EndLifetime();  // markers must not call back into a pool that is going away
    if (group) group->GetScene()->Destroy(group);
}

bool ScenePoolBase::IsLent(const Component* item) const {
    if (!item || !item->Owner()) return false;
    auto* m = item->Owner()->GetComponent<PooledObject>();
    return m && m->_pool.Get() == this && m->_item == item && !m->_inPool;
}

void ScenePoolBase::Prewarm(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        PooledObject* m = Grow();
        if (!m) return;
        _free.push_back(m);
    }
}

void ScenePoolBase::Refill() {
    Reserve(_mostLent + (_mostLent + 3) / 4);
}

void ScenePoolBase::Reserve(std::size_t count) {
    if (_total < count) Prewarm(count - _total);
}

PooledObject* ScenePoolBase::Grow() {
    GameObject* group = _group.Get();
    if (!group) {
        Log::Error("pool '{0}': its group object was destroyed; cannot make more objects", _name);
        return nullptr;
    }
    Component* item = _factory(*group);
    if (!item || !item->Owner()) {
        Log::Error("pool '{0}': the factory made no object", _name);
        return nullptr;
    }
    GameObject* o = item->Owner();
    if (o->GetComponent<PooledObject>()) {
        Log::Error("pool '{0}': the factory answered '{1}', which already belongs to a pool", _name, o->Name());
        return nullptr;
    }
    if (o->RawParent() != group) o->SetParent(group, false);
    auto* m = o->AddComponent<PooledObject>();
    m->_pool = WeakRef<ScenePoolBase>(this);
    m->_item = item;
    ++_total;
    o->SetActive(false);
    SetLifetimes(o, false);
    m->_inPool = true;
    return m;
}

Component* ScenePoolBase::Take() {
    PooledObject* m = nullptr;
    while (!_free.empty() && !m) {
        m = _free.back();
        _free.pop_back();
        if (m->Owner()->IsDestroyed()) {
            // Destroyed while at rest and not yet freed: no longer ours.
            m->_inPool = false;
            m->_pool.Reset();
            --_total;
            m = nullptr;
        }
    }
    if (!m) m = Grow();
    if (!m) return nullptr;
    GameObject* o = m->Owner();
    SetLifetimes(o, true);  // before activation: OnEnable hooks may take handles
    m->_inPool = false;
    _mostLent = std::max(_mostLent, ActiveCount());
    o->SetActive(true);
    return m->_item;
}

bool ScenePoolBase::Give(Component* item) {
    if (!item) {
        Log::Warning("pool '{0}': asked to take back nothing (a null or stale handle); ignored", _name);
        return false;
    }
    GameObject* o = item->Owner();
    PooledObject* m = o ? o->GetComponent<PooledObject>() : nullptr;
    if (!m || m->_pool.Get() != this || m->_item != item) {
        Log::Warning("pool '{0}': '{1}' does not come from this pool; ignored", _name, o ? o->Name() : "?");
        return false;
    }
    if (m->_inPool) {
        Log::Warning("pool '{0}': '{1}' was returned twice; ignored", _name, o->Name());
        return false;
    }
    if (o->IsDestroyed()) {
        Log::Warning("pool '{0}': '{1}' was destroyed and cannot come back; ignored", _name, o->Name());
        return false;
    }
    o->SetActive(false);  // OnDisable while handles are still valid
    GameObject* group = _group.Get();
    if (group && o->RawParent() != group) o->SetParent(group, false);
    SetLifetimes(o, false);
    m->_inPool = true;
    _free.push_back(m);
    return true;
}

void ScenePoolBase::Forget(PooledObject* marker) {
    if (marker->_inPool) {
        auto it = std::find(_free.begin(), _free.end(), marker);
        if (it != _free.end()) _free.erase(it);
    }
    marker->_inPool = false;
    if (_total > 0) --_total;
}

}  // namespace engine
