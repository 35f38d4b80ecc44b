#pragma once
// Owns the tree of scene objects. Destroy() is deferred: the object is deactivated and
// flagged at once (IsDestroyed), its components get OnDestroy and it is freed at the next
// FlushDestroyed(), which the frame calls at its end, so nothing is freed under a caller.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

class Camera;

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // A new active object, top-level or under `parent`.
    GameObject* Create(std::string name, GameObject* parent = nullptr);
    const std::vector<GameObject*>& Roots() const { return _root->Children(); }
    // A top-level object by path ("UI/GameWindow/PlayButton"); none if absent.
    GameObject* Find(std::string_view path) const;

    void Destroy(GameObject* object);
    void DestroyImmediate(GameObject* object);
    void FlushDestroyed();
    // Destroys every object at once (tear-down); the scene stays usable.
    void DestroyAllNow();
    std::size_t PendingDestroyCount() const { return _pending.size(); }

    // Every component of type T in the scene, in hierarchy order.
    template <typename T>
    std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> out;
        for (GameObject* r : Roots()) {
            auto part = r->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }

    unsigned NextObjectId() { return ++_lastId; }
    // Bumped whenever an object changes parent or gains a component, so that what is found by
    // walking up the tree (the canvas an interface belongs to) can be kept until then.
    unsigned HierarchyVersion() const { return _hierarchyVersion; }
    void HierarchyChanged() { ++_hierarchyVersion; }
    GameObject* Root() const { return _root.get(); }

private:
    friend class Camera;
    void CallOnDestroy(GameObject* o);

    // The scene's live cameras in the order they went live (Camera keeps it). Declared
    // before the root so that it outlives every object torn down with the scene.
    std::vector<Camera*> _liveCameras;
    std::unique_ptr<GameObject> _root;
    std::vector<GameObject*> _pending;
    unsigned _lastId = 0;
    unsigned _hierarchyVersion = 0;
};

}  // namespace engine
