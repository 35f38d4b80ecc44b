#pragma once
// The untyped half of ScenePool<T> (see ScenePool.h): the grouping object, the stack of
// objects at rest, and the life-cycle of lending and taking back.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/WeakRef.h"

namespace engine {

class Component;
class GameObject;
class PooledObject;
class Scene;

class ScenePoolBase : public Lifetime {
public:
    ScenePoolBase(const ScenePoolBase&) = delete;
    ScenePoolBase& operator=(const ScenePoolBase&) = delete;

    const std::string& Name() const { return _name; }
    // The object the pool's objects rest under; none once it was destroyed.
    GameObject* Group() const { return _group.Get(); }
    std::size_t ActiveCount() const { return _total - _free.size(); }
    std::size_t InactiveCount() const { return _free.size(); }
    std::size_t TotalCount() const { return _total; }

    // True when the object carries this pool's marker and is lent out.
    bool IsLent(const Component* item) const;

    // The most objects lent out at once so far.
    std::size_t MostLent() const { return _mostLent; }
    // Makes objects at rest until the pool could lend the most it ever lent at once and a
    // quarter as many again: for a quiet moment (between waves), so a busy frame that needs
    // more objects than before finds them made instead of building them on the spot.
    void Refill();
    // Makes objects at rest until the pool holds `count` in all: for sizes known beforehand
    // (what a level needs), before the objects are asked for.
    void Reserve(std::size_t count);

protected:
    using RawFactory = std::function<Component*(GameObject& group)>;
    ScenePoolBase(Scene& scene, std::string name, GameObject* groupParent);
    ~ScenePoolBase();

    void Prewarm(std::size_t count);
    Component* Take();
    bool Give(Component* item);

    RawFactory _factory;

private:
    friend class PooledObject;
    PooledObject* Grow();
    void Forget(PooledObject* marker);

    std::string _name;
    WeakRef<GameObject> _group;
    std::vector<PooledObject*> _free;  // taken from the back
    std::size_t _total = 0;
    std::size_t _mostLent = 0;
};

}  // namespace engine
