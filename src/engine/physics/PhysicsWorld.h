#pragma once
// The physics of one scene: moves bodies, finds what triggers overlap and raises the
// trigger events, and answers overlap and ray queries. Whoever runs the frame owns one
// and calls Step(dt) once a frame. Colliders and bodies of the scene join it on their own
// when they are enabled (and those already enabled join when the world is made).
//
// A step: dynamic and kinematic bodies move; then every trigger is tested against every
// collider (solid or trigger, bodies or not) whose layer meets its own; then the events go
// out in a fixed order: all exits, then all enters, then all stays, each group ordered by
// the pair's colliders in the order they first joined the world, the earlier collider of
// a pair hearing first. Exits before enters let a collider that leaves one zone for the
// next in a single step hear "left A" before "entered B".
//
// Queries see the transforms as they are at the call, not as of the last step.
#include <cstdint>
#include <vector>

#include "engine/physics/BroadPhase.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsLayers.h"

namespace engine {

class Rigidbody;
class Scene;
class Transform;
class GameObject;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
};

class PhysicsWorld {
public:
    // cellSize: broadphase cell on the ground plane, about the size of a typical zone.
    explicit PhysicsWorld(Scene& scene, float cellSize = 4.0f);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of a scene; none if it has none.
    static PhysicsWorld* Of(const Scene* scene);
    Scene& GetScene() const { return _scene; }

    void Step(float deltaTime);

    // Layer matrix: every layer meets every layer until a pair is turned off. Applies to
    // trigger events and to bodies sliding, not to queries (they take a mask).
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    bool LayersMeet(int layerA, int layerB) const;

    // Colliders on the mask overlapping the sphere, in the order they joined the world.
    std::vector<Collider*> OverlapSphere(const Vec3& centre, float radius, LayerMask mask = AllLayers,
                                         bool includeTriggers = true);
    // The same into `out` (cleared first); answers the count. No allocation once `out` has grown.
    std::size_t OverlapSphere(const Vec3& centre, float radius, std::vector<Collider*>& out,
                              LayerMask mask = AllLayers, bool includeTriggers = true);
    // The collider on the mask whose surface is nearest to `centre` and within `radius`
    // (0 for one containing the point); on a tie the one that joined first. None if absent.
    Collider* FindNearest(const Vec3& centre, float radius, LayerMask mask = AllLayers, bool includeTriggers = true);
    // First solid collider on the mask hit by the ray; colliders containing the origin are
    // not hit. `direction` need not be unit length.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                 LayerMask mask = AllLayers);

    // Whether two colliders are in contact as of the last step (and not ended since).
    bool IsTouching(const Collider& a, const Collider& b) const;
    std::size_t ColliderCount() const { return _proxies.size(); }
    std::size_t BodyCount() const { return _bodies.size(); }
    std::size_t ContactCount() const;

private:
    friend class Collider;
    friend class Rigidbody;

    struct Proxy {
        // What the pair filter reads, first, within one cache line.
        Bounds bounds;
        std::uint32_t id;
        std::uint8_t layer;
        bool trigger;
        bool fresh;  // shape to be computed again whatever the transform says
        const GameObject* owner;
        Rigidbody* body;
        std::int32_t rest;       // slot in the resting grid, -1 while moving
        std::uint32_t changedAt;  // the step its shape, layer, trigger flag or body last changed
        // Then the exact shape, and what keeping it current needs.
        Shape shape;
        Collider* collider;
        Transform* transform;
        GameObject* parent;  // to notice re-parenting
        unsigned transformVersion;
    };
    enum : std::uint8_t { kHeardA = 1, kHeardB = 2, kDead = 4 };
    struct Contact {
        std::uint64_t key;  // (lower id << 32) | higher id
        Collider* a;        // lower id
        Collider* b;
        std::uint8_t flags;
    };
    struct Pair {
        std::uint64_t key;
        Collider* a;
        Collider* b;
    };
    struct RestPair {
        Pair pair;
        std::uint32_t slotA, slotB;
    };

    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void ColliderFreed(Collider& c);
    void ColliderChanged(Collider& c);
    void AddBody(Rigidbody& b);
    void RemoveBody(Rigidbody& b);

    // Brings every proxy up to date with its transform and fields.
    void Sync();
    // The same for the colliders of bodies only.
    void SyncBodies();
    void SyncProxy(Proxy& p);
    // False when the shape, layer and trigger flag came out as they were.
    bool UpdateProxy(Proxy& p);
    void MarkChanged(Proxy& p);
    static bool IsObstacle(const Proxy& p);
    Rigidbody* FindBody(const Collider& c) const;
    void QueueSubtree(const GameObject& o);
    void PickBodyColliders();
    void BuildGrid();
    void MaybeBuildResting();
    void BuildResting();
    void BuildObstacles();
    // Calls f(proxy index) for every proxy whose bounds meet `q` on the ground plane.
    template <typename F>
    void QueryGrids(const Bounds& q, F&& f) const;
    // True when it synced the whole world first.
    bool MoveBodies(float dt);
    void Slide(Rigidbody& body, const Vec3& displacement);
    void FindPairs();
    void MergeContacts();
    void Dispatch();
    void DeliverExit(const Contact& c);
    const Contact* FindContact(std::uint64_t key) const;
    void Compact();
    bool Reachable(const Collider* c) const;  // not freed during the running dispatch
    bool SameBody(const Proxy& a, const Proxy& b) const;
    template <typename F>
    void ForEachInSphere(const Vec3& centre, float radius, LayerMask mask, bool includeTriggers, F&& f);

    Scene& _scene;
    std::vector<Proxy> _proxies;
    std::vector<Rigidbody*> _bodies;  // by id
    std::vector<Contact> _contacts;   // by key
    LayerMask _layerMasks[LayerCount];
    // The grid in two tiers. Colliders whose shape has stayed the same for some steps rest in
    // `_resting`, built again only once enough of them have come or gone, with the pairs
    // among them kept from that build; the others are laid into `_moving` whenever anything
    // changed. A step so costs what moves, not what merely exists.
    BroadPhase _moving;
    BroadPhase _resting;
    std::vector<std::int32_t> _restProxy;  // by resting slot: the proxy, -1 once it left
    std::vector<RestPair> _restPairs;     // overlapping pairs among the resting, by key
    std::size_t _restLive = 0;             // resting slots still held
    bool _restDirty = true;
    BroadPhase _obstacles;

    std::uint32_t _nextId = 1;
    std::uint32_t _step = 0;
    bool _gridDirty = true;
    bool _obstaclesDirty = true;
    bool _bodiesDirty = true;
    bool _stepping = false;
    int _dispatching = 0;
    std::vector<const Collider*> _freed;  // freed while dispatching
    // Colliders to find their body again at the next sync, since one above them came or went
    // (`lost`: theirs went, and they hold none meanwhile).
    struct Rebody {
        Collider* collider;
        bool lost;
    };
    std::vector<Rebody> _rebody;

    // Scratch kept between steps so a steady frame allocates nothing.
    std::vector<Pair> _pairs;
    std::vector<Pair> _fresh;
    std::vector<std::uint32_t> _order;
    std::vector<Proxy> _sorted;
    std::vector<Contact> _merged;
    std::vector<std::uint32_t> _exits, _enters, _stays;  // positions in _contacts
    std::vector<std::uint32_t> _near;
    std::vector<std::pair<std::uint32_t, Collider*>> _hits;
};

}  // namespace engine
