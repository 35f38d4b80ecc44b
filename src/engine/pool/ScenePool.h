#pragma once
// A pool of scene objects of one kind, handed out by their component T.
//
//   ScenePool<Bullet> bullets(scene, "Bullets", 30,
//       [&](GameObject& group) { return templates.Instantiate<Bullet>("SmallBullet", &group); });
//   Bullet* b = bullets.Spawn();       // active again, b->Reset() has run
//   bullets.Despawn(b);                // inactive, back under "Bullets"
//
// The pool makes `initialSize` objects at once under a grouping object named `groupName`
// and one more whenever it runs dry, without a cap. Spawn(args...) activates an object and
// calls T::Reset(args...) on it (the component's own re-arming hook). Despawn deactivates
// it, puts it back under the group and refuses, with a warning, an object that is not lent
// out by this pool (a second return, a stranger), so the pool never holds an entry twice.
//
// Handles: a returned object's lifetime ends, for the object and for every component of it
// and of its children, so WeakRefs taken before the return answer null (and routines owned
// by it stop); Spawn starts a fresh lifetime. Children that belong to a pool of their own
// (an item carried by a pooled unit) keep theirs. The order is chosen so that hooks see
// valid handles: OnDisable runs before the lifetime ends, OnEnable after it is renewed;
// systems that track components should register in OnEnable and drop them in OnDisable.
//
// Objects at rest are destroyed with the group when the pool goes. Destroying the group
// (or the scene) first is safe: the pool just forgets them; they then get no OnDestroy,
// since their lifetime has already ended.
#include <string>
#include <utility>

#include "engine/pool/ScenePoolBase.h"
#include "engine/scene/GameObject.h"

namespace engine {

template <typename T>
class ScenePool : public ScenePoolBase {
    static_assert(std::is_base_of_v<Component, T>, "a scene pool hands out a component type");

public:
    // Makes one object under `group` and answers its T component; none fails the spawn.
    using Factory = std::function<T*(GameObject& group)>;

    ScenePool(Scene& scene, std::string groupName, std::size_t initialSize, Factory factory,
              GameObject* groupParent = nullptr)
        : ScenePoolBase(scene, std::move(groupName), groupParent) {
        _factory = [f = std::move(factory)](GameObject& group) -> Component* { return f ? f(group) : nullptr; };
        Prewarm(initialSize);
    }

    // An object from the pool (made if none rests), active, after T::Reset(args...).
    // None when the factory fails.
    template <typename... A>
    T* Spawn(A&&... args) {
        T* item = static_cast<T*>(Take());
        if (!item) return item;
        if constexpr (sizeof...(A) == 0)
            item->RunHook(ComponentHook::Reset);
        else
            item->Reset(std::forward<A>(args)...);
        return item;
    }

    bool Despawn(T* item) { return Give(item); }
    // A stale handle (the object was returned already) is refused like a second return.
    bool Despawn(const WeakRef<T>& item) {
        if (!item) return Give(nullptr);
        return Give(item.Get());
    }
};

}  // namespace engine
