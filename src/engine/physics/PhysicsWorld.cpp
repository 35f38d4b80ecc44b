#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Penetration a resolved body may keep: below the float noise of positions some hundred
// metres from the origin, so a body resting against a wall is not pushed every step.
constexpr float kSlop = 1e-4f;
// Penetration that counts as stuck once the pushes have run.
constexpr float kStuck = 1e-3f;
// Height two colliders must share before one blocks the other, so a floor the body stands
// on does not count as a wall.
constexpr float kSkin = 0.01f;
constexpr int kResolveIterations = 8;
constexpr int kMaxSubsteps = 64;
// Steps a collider's shape must stay the same before it may rest.
constexpr std::uint32_t kRestSteps = 8;
// The resting grid is built again once the colliders that left it and those ready to join
// it are more than this plus an eighth of those resting.
constexpr std::size_t kRestSlack = 32;
// The count of proxies below which laying them out in grid order is not worth it.
constexpr std::size_t kSortMinimum = 256;
constexpr std::uint8_t kTriggerFlag = 1;  // grid flag: pairs need one trigger

std::vector<std::pair<const Scene*, PhysicsWorld*>>& Registry() {
    static std::vector<std::pair<const Scene*, PhysicsWorld*>> worlds;
    return worlds;
}

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    if (a > b) std::swap(a, b);
    return (std::uint64_t(a) << 32) | b;
}

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene, float cellSize)
    : _scene(scene), _moving(cellSize), _resting(cellSize), _obstacles(cellSize) {
    for (LayerMask& m : _layerMasks) m = AllLayers;
    Registry().push_back({&scene, this});
    for (Rigidbody* b : scene.FindAll<Rigidbody>())
        if (b->IsActiveAndEnabled() && !b->_world) AddBody(*b);
    for (Collider* c : scene.FindAll<Collider>())
        if (c->IsActiveAndEnabled() && !c->_world) AddCollider(*c);
}

PhysicsWorld::~PhysicsWorld() {
    auto& reg = Registry();
    reg.erase(std::remove(reg.begin(), reg.end(), std::pair<const Scene*, PhysicsWorld*>(&_scene, this)), reg.end());
    for (Proxy& p : _proxies) {
        p.collider->_world = nullptr;
        p.collider->_proxy = -1;
    }
    for (Rigidbody* b : _bodies) {
        b->_world = nullptr;
        b->_solid = nullptr;
    }
}

PhysicsWorld* PhysicsWorld::Of(const Scene* scene) {
    if (!scene) return nullptr;
    auto& reg = Registry();
    for (auto it = reg.rbegin(); it != reg.rend(); ++it)
        if (it->first == scene) return it->second;
    return nullptr;
}

// ---- membership ----

void PhysicsWorld::AddCollider(Collider& c) {
    if (c._world) return;
    if (c._id == 0) c._id = _nextId++;
    c._world = this;
    c._proxy = static_cast<std::int32_t>(_proxies.size());
    Proxy p{};
    p.collider = &c;
    p.transform = &c.GetTransform();
    p.parent = c.Owner()->RawParent();
    p.body = FindBody(c);
    p.id = c._id;
    p.owner = c.Owner();
    p.layer = static_cast<std::uint8_t>(c._layer);
    p.trigger = c._isTrigger;
    p.fresh = true;
    p.rest = -1;
    p.changedAt = _step;
    _proxies.push_back(p);
    _gridDirty = true;
    if (p.body) _bodiesDirty = true;
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    if (c._world != this) return;
    std::size_t index = static_cast<std::size_t>(c._proxy);
    Proxy& gone = _proxies[index];
    if (gone.body) _bodiesDirty = true;
    if (IsObstacle(gone) || IsObstacle(_proxies.back())) _obstaclesDirty = true;
    if (!_rebody.empty())
        _rebody.erase(std::remove_if(_rebody.begin(), _rebody.end(), [&](const Rebody& r) { return r.collider == &c; }),
                      _rebody.end());
    if (gone.rest >= 0) {
        _restProxy[static_cast<std::size_t>(gone.rest)] = -1;
        --_restLive;
    }
    _proxies[index] = _proxies.back();
    _proxies[index].collider->_proxy = static_cast<std::int32_t>(index);
    if (_proxies[index].rest >= 0) _restProxy[static_cast<std::size_t>(_proxies[index].rest)] = static_cast<std::int32_t>(index);
    _proxies.pop_back();
    c._proxy = -1;
    c._world = nullptr;
    _gridDirty = true;

    // End its contacts one at a time: a handler may end others meanwhile, so each is marked
    // dead before anyone hears of it and the list is only compacted once all is quiet.
    ++_dispatching;
    for (std::size_t i = 0; i < _contacts.size(); ++i) {
        Contact& k = _contacts[i];
        if ((k.flags & kDead) || (k.a != &c && k.b != &c)) continue;
        k.flags |= kDead;
        Contact copy = k;
        DeliverExit(copy);
    }
    if (--_dispatching == 0) Compact();
}

void PhysicsWorld::ColliderFreed(Collider& c) {
    ++_dispatching;
    _freed.push_back(&c);
    RemoveCollider(c);
    if (--_dispatching == 0) Compact();
}

void PhysicsWorld::ColliderChanged(Collider& c) {
    if (c._world == this) _proxies[static_cast<std::size_t>(c._proxy)].fresh = true;
}

void PhysicsWorld::AddBody(Rigidbody& b) {
    if (b._world) return;
    if (b._id == 0) b._id = _nextId++;
    b._world = this;
    auto at = std::lower_bound(_bodies.begin(), _bodies.end(), b._id,
                               [](const Rigidbody* x, std::uint32_t id) { return x->_id < id; });
    _bodies.insert(at, &b);
    _bodiesDirty = true;
    // Only colliders on its object and below can belong to it.
    QueueSubtree(*b.Owner());
}

void PhysicsWorld::QueueSubtree(const GameObject& o) {
    o.ForEachComponent<Collider>([&](Collider* c) {
        if (c->_world == this) _rebody.push_back({c, false});
    });
    for (const GameObject* child : o.Children()) QueueSubtree(*child);
}

void PhysicsWorld::RemoveBody(Rigidbody& b) {
    if (b._world != this) return;
    _bodies.erase(std::remove(_bodies.begin(), _bodies.end(), &b), _bodies.end());
    b._world = nullptr;
    b._solid = nullptr;
    _bodiesDirty = true;
    // Its colliders let go of it now (it may be freed next) and look for another at the next sync.
    for (Proxy& p : _proxies) {
        if (p.body != &b) continue;
        if (!p.trigger) _obstaclesDirty = true;  // it blocks as a static collider until then
        p.body = nullptr;
        _rebody.push_back({p.collider, true});
    }
}

Rigidbody* PhysicsWorld::FindBody(const Collider& c) const {
    for (const GameObject* o = c.Owner(); o && !o->IsSceneRoot(); o = o->RawParent())
        for (auto& comp : o->Components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->_world == this) return rb;
    return nullptr;
}

// ---- layers ----

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!IsValidLayer(a) || !IsValidLayer(b)) {
        Log::Warning("PhysicsWorld: layer pair ({0}, {1}) is outside 0..31; the layer matrix is unchanged", a, b);
        return;
    }
    if (ignore == GetIgnoreLayerCollision(a, b)) return;
    if (ignore) {
        _layerMasks[a] &= ~LayerBit(b);
        _layerMasks[b] &= ~LayerBit(a);
    } else {
        _layerMasks[a] |= LayerBit(b);
        _layerMasks[b] |= LayerBit(a);
    }
    _restDirty = true;  // the pairs kept among the resting were found under the old matrix
    _obstaclesDirty = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    return IsValidLayer(a) && IsValidLayer(b) && !LayersMeet(a, b);
}

bool PhysicsWorld::LayersMeet(int a, int b) const {
    return IsValidLayer(a) && IsValidLayer(b) && (_layerMasks[a] & LayerBit(b)) != 0;
}

// ---- keeping proxies current ----

bool PhysicsWorld::UpdateProxy(Proxy& p) {
    Collider& c = *p.collider;
    const Shape was = p.shape;
    const std::uint8_t layer = p.layer;
    const bool trigger = p.trigger;
    const bool fresh = p.fresh;
    p.shape = c.WorldShape();
    p.bounds = p.shape.GetBounds();
    p.transformVersion = p.transform->Version();
    p.layer = static_cast<std::uint8_t>(c._layer);
    p.trigger = c._isTrigger;
    p.fresh = false;
    const Shape& s = p.shape;
    return fresh || layer != p.layer || trigger != p.trigger || was.kind != s.kind || was.centre != s.centre ||
           was.radius != s.radius || was.halfSegment != s.halfSegment || was.halfExtents != s.halfExtents ||
           was.axisX != s.axisX || was.axisZ != s.axisZ;
}

void PhysicsWorld::MarkChanged(Proxy& p) {
    p.changedAt = _step;
    _gridDirty = true;
    if (p.rest >= 0) {  // leaves the resting tier for the moving one; its kept pairs lapse
        _restProxy[static_cast<std::size_t>(p.rest)] = -1;
        p.rest = -1;
        --_restLive;
    }
}

bool PhysicsWorld::IsObstacle(const Proxy& p) { return !p.trigger && (!p.body || p.body->_isKinematic); }

void PhysicsWorld::Sync() {
    if (!_rebody.empty()) {
        for (const Rebody& r : _rebody) {
            Proxy& p = _proxies[static_cast<std::size_t>(r.collider->_proxy)];
            p.parent = p.owner->RawParent();
            Rigidbody* body = FindBody(*r.collider);
            if (body == p.body && !r.lost) continue;
            const bool wasObstacle = IsObstacle(p);
            if (p.body || body) _bodiesDirty = true;
            p.body = body;
            if (wasObstacle != IsObstacle(p)) _obstaclesDirty = true;
            MarkChanged(p);  // pairs within one body are not reported
        }
        _rebody.clear();
    }
    for (Proxy& p : _proxies) SyncProxy(p);
    if (_bodiesDirty) PickBodyColliders();
}

void PhysicsWorld::SyncBodies() {
    for (Proxy& p : _proxies)
        if (p.body) SyncProxy(p);
    if (_bodiesDirty) PickBodyColliders();
}

void PhysicsWorld::SyncProxy(Proxy& p) {
    if (!p.fresh && p.transform->Version() == p.transformVersion) return;
    const bool wasObstacle = IsObstacle(p);
    GameObject* parent = p.owner->RawParent();
    bool changed = false;
    if (parent != p.parent) {  // re-parented: it may have joined or left a body
        p.parent = parent;
        Rigidbody* body = FindBody(*p.collider);
        if (body != p.body) {
            if (p.body || body) _bodiesDirty = true;
            p.body = body;
            changed = true;
        }
    }
    bool wasTrigger = p.trigger;
    changed = UpdateProxy(p) || changed;
    if (!changed) return;
    if (p.body && wasTrigger != p.trigger) _bodiesDirty = true;
    if (wasObstacle || IsObstacle(p)) _obstaclesDirty = true;
    MarkChanged(p);
}

void PhysicsWorld::PickBodyColliders() {
    for (Rigidbody* b : _bodies) b->_solid = nullptr;
    for (const Proxy& p : _proxies) {
        if (!p.body || p.trigger) continue;
        Rigidbody* b = p.body;
        Collider* cur = b->_solid;
        bool own = p.collider->Owner() == b->Owner();
        // Prefer a collider on the body's own object, then the one that joined first.
        if (!cur) {
            b->_solid = p.collider;
            continue;
        }
        bool curOwn = cur->Owner() == b->Owner();
        if ((own && !curOwn) || (own == curOwn && p.id < cur->_id)) b->_solid = p.collider;
    }
    _bodiesDirty = false;
}

void PhysicsWorld::BuildGrid() {
    _moving.Clear();
    for (std::uint32_t i = 0; i < _proxies.size(); ++i) {
        const Proxy& p = _proxies[i];
        if (p.rest < 0) _moving.Add(i, p.bounds, p.trigger ? kTriggerFlag : 0, p.layer);
    }
    _moving.Build();
    _gridDirty = false;
}

void PhysicsWorld::MaybeBuildResting() {
    std::size_t ready = 0;
    for (const Proxy& p : _proxies) ready += p.rest < 0 && _step - p.changedAt >= kRestSteps;
    const std::size_t left = _restProxy.size() - _restLive;
    if (_restDirty || ready + left > kRestSlack + _restLive / 8) BuildResting();
}

void PhysicsWorld::BuildResting() {
    // Lay the proxies out with the resting first, neighbours in space next to each other in
    // memory, so the pair tests read them mostly from cache. Results never depend on this
    // order: pairs, events and query answers are sorted by id.
    _restProxy.clear();
    _resting.Clear();
    for (std::uint32_t i = 0; i < _proxies.size(); ++i) {
        Proxy& p = _proxies[i];
        p.rest = -1;
        if (_step - p.changedAt < kRestSteps) continue;
        p.rest = static_cast<std::int32_t>(_restProxy.size());
        _resting.Add(static_cast<std::uint32_t>(p.rest), p.bounds, p.trigger ? kTriggerFlag : 0, p.layer);
        _restProxy.push_back(static_cast<std::int32_t>(i));
    }
    _resting.Build();
    if (_proxies.size() >= kSortMinimum) {
        _order.clear();
        _resting.ForEachItemInCellOrder([&](std::uint32_t slot) { _order.push_back(static_cast<std::uint32_t>(_restProxy[slot])); });
        for (std::uint32_t i = 0; i < _proxies.size(); ++i)
            if (_proxies[i].rest < 0) _order.push_back(i);
        _sorted.clear();
        for (std::uint32_t i : _order) _sorted.push_back(_proxies[i]);
        _proxies.swap(_sorted);
        for (std::uint32_t k = 0; k < _proxies.size(); ++k) {
            Proxy& p = _proxies[k];
            p.collider->_proxy = static_cast<std::int32_t>(k);
            if (p.rest >= 0) _restProxy[static_cast<std::size_t>(p.rest)] = static_cast<std::int32_t>(k);
        }
        _obstaclesDirty = true;
    }
    _restLive = _restProxy.size();
    _restPairs.clear();
    _resting.ForEachPair(kTriggerFlag, _layerMasks, [&](std::uint32_t sa, std::uint32_t sb) {
        const Proxy& a = _proxies[static_cast<std::size_t>(_restProxy[sa])];
        const Proxy& b = _proxies[static_cast<std::size_t>(_restProxy[sb])];
        if (!a.bounds.Intersects(b.bounds) || SameBody(a, b) || !a.shape.Overlaps(b.shape)) return;
        const bool low = a.id < b.id;
        _restPairs.push_back({{PairKey(a.id, b.id), low ? a.collider : b.collider, low ? b.collider : a.collider},
                              low ? sa : sb, low ? sb : sa});
    });
    std::sort(_restPairs.begin(), _restPairs.end(), [](const RestPair& x, const RestPair& y) { return x.pair.key < y.pair.key; });
    _restDirty = false;
    _gridDirty = true;
}

template <typename F>
void PhysicsWorld::QueryGrids(const Bounds& q, F&& f) const {
    _moving.Query(q, f);
    if (_restLive == 0) return;
    _resting.Query(q, [&](std::uint32_t slot) {
        const std::int32_t j = _restProxy[slot];
        if (j >= 0) f(static_cast<std::uint32_t>(j));
    });
}

void PhysicsWorld::BuildObstacles() {
    _obstacles.Clear();
    for (std::uint32_t i = 0; i < _proxies.size(); ++i) {
        const Proxy& p = _proxies[i];
        if (!IsObstacle(p)) continue;
        _obstacles.Add(i, p.bounds);
    }
    _obstacles.Build();
    _obstaclesDirty = false;
}

bool PhysicsWorld::SameBody(const Proxy& a, const Proxy& b) const {
    return (a.body && a.body == b.body) || a.owner == b.owner;
}

// ---- the step ----

void PhysicsWorld::Step(float dt) {
    if (_stepping || _dispatching) {
        Log::Warning("PhysicsWorld: Step called from inside a physics callback; ignored");
        return;
    }
    if (!std::isfinite(dt) || dt < 0.0f) dt = 0.0f;
    _stepping = true;
    ++_step;
    // Only bodies move in their pass, and every collider below one belongs to one: after a
    // full sync there the others are as they were.
    if (MoveBodies(dt))
        SyncBodies();
    else
        Sync();
    MaybeBuildResting();
    if (_gridDirty) BuildGrid();
    FindPairs();
    MergeContacts();
    _stepping = false;
    Dispatch();
}

bool PhysicsWorld::MoveBodies(float dt) {
    if (_bodies.empty()) return false;
    Sync();
    bool anySliding = false;
    for (Rigidbody* b : _bodies) {
        if (b->_isKinematic != b->_wasKinematic) {
            b->_wasKinematic = b->_isKinematic;
            _obstaclesDirty = true;
        }
        Transform& t = b->GetTransform();
        if (b->_isKinematic) {
            if (b->_hasTarget && Finite(b->_target)) t.SetPosition(b->_target);
            b->_hasTarget = false;
            continue;
        }
        if (b->_solid) {
            anySliding = true;
            continue;
        }
        Vec3 pos = t.Position();
        Vec3 disp = b->_hasTarget ? b->_target - pos : b->_velocity * dt;
        b->_hasTarget = false;
        if (Finite(disp) && disp != Vec3(0.0f)) t.SetPosition(pos + disp);
    }
    if (!anySliding) return true;
    SyncBodies();  // kinematic bodies have moved: they block at their new place
    if (_obstaclesDirty) BuildObstacles();
    for (Rigidbody* b : _bodies) {
        if (b->_isKinematic || !b->_solid) continue;
        Vec3 pos = b->Position();
        Vec3 disp = b->_hasTarget ? b->_target - pos : b->_velocity * dt;
        b->_hasTarget = false;
        if (!Finite(disp)) disp = Vec3(0.0f);
        Slide(*b, disp);
    }
    return true;
}

void PhysicsWorld::Slide(Rigidbody& body, const Vec3& disp) {
    const Proxy& self = _proxies[static_cast<std::size_t>(body._solid->_proxy)];
    const Shape& s = self.shape;
    float r = s.kind == Shape::Kind::Round ? s.radius : std::fmin(s.halfExtents.x, s.halfExtents.z);
    Vec2 c0(s.centre.x, s.centre.z);
    Vec2 d(disp.x, disp.z);
    float lo = s.Bottom() + disp.y, hi = s.Top() + disp.y;

    Bounds region;
    region.min = Vec3(std::fmin(c0.x, c0.x + d.x) - r, lo, std::fmin(c0.y, c0.y + d.y) - r) - Vec3(0.01f);
    region.max = Vec3(std::fmax(c0.x, c0.x + d.x) + r, hi, std::fmax(c0.y, c0.y + d.y) + r) + Vec3(0.01f);
    _near.clear();
    _obstacles.Query(region, [&](std::uint32_t j) {
        const Proxy& o = _proxies[j];
        if (SameBody(self, o) || !LayersMeet(self.layer, o.layer)) return;
        if (std::fmin(hi, o.bounds.max.y) - std::fmax(lo, o.bounds.min.y) <= kSkin) return;
        _near.push_back(j);
    });
    std::sort(_near.begin(), _near.end(), [&](std::uint32_t x, std::uint32_t y) { return _proxies[x].id < _proxies[y].id; });

    auto penetrating = [&](const Vec2& p) {
        for (std::uint32_t j : _near)
            if (_proxies[j].shape.PushOut(p, r, kStuck) != Vec2(0.0f)) return true;
        return false;
    };
    // Pushes out of each obstacle in turn until none is entered; at a corner the pushes of
    // the two walls settle on the same point every step, so a body held there rests still.
    auto resolve = [&](Vec2& p) {
        for (int it = 0; it < kResolveIterations; ++it) {
            bool pushed = false;
            for (std::uint32_t j : _near) {
                Vec2 push = _proxies[j].shape.PushOut(p, r, kSlop);
                if (push != Vec2(0.0f)) {
                    p += push;
                    pushed = true;
                }
            }
            if (!pushed) return true;
        }
        return !penetrating(p);
    };

    Vec2 c = c0;
    bool stuck = !_near.empty() && penetrating(c0);
    if (stuck) resolve(c);  // a door closed on it, or it was placed inside a wall
    float len = glm::length(d);
    if (len > 1e-7f && r > 0.0f) {
        // Steps of half the radius: the centre can never cross a wall's surface in one step,
        // so a push always leads back out on the side it came from.
        int n = static_cast<int>(std::ceil(len / (0.5f * r)));
        n = std::clamp(n, 1, kMaxSubsteps);
        Vec2 step = d / static_cast<float>(n);
        for (int k = 0; k < n; ++k) {
            Vec2 prev = c;
            c += step;
            if (!resolve(c)) {  // wedged in a gap narrower than the body: stay where it fit
                c = prev;
                break;
            }
        }
    } else if (len > 1e-7f) {
        c += d;
    }
    Vec2 moved = c - c0;
    if (moved == Vec2(0.0f) && disp.y == 0.0f) return;
    Vec3 pos = body.Position();
    body.GetTransform().SetPosition(pos + Vec3(moved.x, disp.y, moved.y));
}

void PhysicsWorld::FindPairs() {
    _fresh.clear();
    auto test = [&](const Proxy& a, const Proxy& b) {
        if (!a.bounds.Intersects(b.bounds) || SameBody(a, b) || !a.shape.Overlaps(b.shape)) return;
        const bool low = a.id < b.id;
        _fresh.push_back({PairKey(a.id, b.id), low ? a.collider : b.collider, low ? b.collider : a.collider});
    };
    // The layer matrix is tested inside the grid's pass, before any bounds are read.
    _moving.ForEachPair(kTriggerFlag, _layerMasks,
                        [&](std::uint32_t i, std::uint32_t j) { test(_proxies[i], _proxies[j]); });
    if (_restLive > 0)
        for (const Proxy& p : _proxies) {
            if (p.rest >= 0) continue;
            const LayerMask meets = _layerMasks[p.layer];
            _resting.Query(p.bounds, [&](std::uint32_t slot) {
                const std::int32_t j = _restProxy[slot];
                if (j < 0) return;
                const Proxy& o = _proxies[static_cast<std::size_t>(j)];
                if ((p.trigger || o.trigger) && (meets & LayerBit(o.layer))) test(p, o);
            });
        }
    std::sort(_fresh.begin(), _fresh.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    // With the pairs kept among the resting whose both sides still rest, in key order.
    _pairs.clear();
    std::size_t i = 0;
    for (const RestPair& r : _restPairs) {
        if (_restProxy[r.slotA] < 0 || _restProxy[r.slotB] < 0) continue;
        while (i < _fresh.size() && _fresh[i].key < r.pair.key) _pairs.push_back(_fresh[i++]);
        _pairs.push_back(r.pair);
    }
    _pairs.insert(_pairs.end(), _fresh.begin() + static_cast<std::ptrdiff_t>(i), _fresh.end());
}

void PhysicsWorld::MergeContacts() {
    _merged.clear();
    _exits.clear();
    _enters.clear();
    _stays.clear();
    std::size_t i = 0, j = 0;
    const std::size_t n = _contacts.size(), m = _pairs.size();
    while (i < n || j < m) {
        if (i < n && (_contacts[i].flags & kDead)) {
            ++i;
            continue;
        }
        const auto at = static_cast<std::uint32_t>(_merged.size());
        if (j == m || (i < n && _contacts[i].key < _pairs[j].key)) {
            // Kept until its exit has gone out, so a handler ending it first is noticed.
            _exits.push_back(at);
            _merged.push_back(_contacts[i++]);
        } else if (i == n || _pairs[j].key < _contacts[i].key) {
            _enters.push_back(at);
            _merged.push_back({_pairs[j].key, _pairs[j].a, _pairs[j].b, 0});
            ++j;
        } else {
            _stays.push_back(at);
            _merged.push_back(_contacts[i]);
            ++i;
            ++j;
        }
    }
    _contacts.swap(_merged);
}

void PhysicsWorld::Dispatch() {
    // Handlers may end contacts (disable, deactivate, destroy) or start new colliders; the
    // contact list keeps its layout until the last handler has returned (so the positions
    // noted by the merge stay good), and each event checks its contact is still alive, so
    // nothing is heard after its exit.
    ++_dispatching;
    for (std::uint32_t at : _exits) {
        Contact& k = _contacts[at];
        if (k.flags & kDead) continue;
        k.flags |= kDead;
        Contact copy = k;
        DeliverExit(copy);
    }
    for (std::uint32_t at : _enters) {
        Contact& k = _contacts[at];
        if (k.flags & kDead) continue;
        Collider* a = k.a;
        Collider* b = k.b;
        k.flags |= kHeardA;  // before the call: a handler ending the contact owes it an exit
        a->OnTriggerEnter.Raise(*b);
        if (k.flags & kDead) continue;
        k.flags |= kHeardB;
        b->OnTriggerEnter.Raise(*a);
    }
    for (std::uint32_t at : _stays) {
        Contact& k = _contacts[at];
        if (k.flags & kDead) continue;
        Collider* a = k.a;
        Collider* b = k.b;
        if (k.flags & kHeardA) a->OnTriggerStay.Raise(*b);
        if (!(k.flags & kDead) && (k.flags & kHeardB)) b->OnTriggerStay.Raise(*a);
    }
    if (--_dispatching == 0) Compact();
}

void PhysicsWorld::DeliverExit(const Contact& k) {
    // A side being destroyed hears nothing; a side freed meanwhile cannot be named.
    if ((k.flags & kHeardA) && Reachable(k.a) && Reachable(k.b) && !k.a->Owner()->IsDestroyed())
        k.a->OnTriggerExit.Raise(*k.b);
    if ((k.flags & kHeardB) && Reachable(k.a) && Reachable(k.b) && !k.b->Owner()->IsDestroyed())
        k.b->OnTriggerExit.Raise(*k.a);
}

bool PhysicsWorld::Reachable(const Collider* c) const {
    return std::find(_freed.begin(), _freed.end(), c) == _freed.end();
}

const PhysicsWorld::Contact* PhysicsWorld::FindContact(std::uint64_t key) const {
    auto it = std::lower_bound(_contacts.begin(), _contacts.end(), key,
                               [](const Contact& c, std::uint64_t k) { return c.key < k; });
    return it != _contacts.end() && it->key == key ? &*it : nullptr;
}

void PhysicsWorld::Compact() {
    std::erase_if(_contacts, [](const Contact& c) { return (c.flags & kDead) != 0; });
    _freed.clear();
}

bool PhysicsWorld::IsTouching(const Collider& a, const Collider& b) const {
    if (a._world != this || b._world != this) return false;
    const Contact* k = FindContact(PairKey(a._id, b._id));
    return k && !(k->flags & kDead);
}

std::size_t PhysicsWorld::ContactCount() const {
    std::size_t n = 0;
    for (const Contact& c : _contacts) n += !(c.flags & kDead);
    return n;
}

// ---- queries ----

template <typename F>
void PhysicsWorld::ForEachInSphere(const Vec3& centre, float radius, LayerMask mask, bool includeTriggers, F&& f) {
    if (!Finite(centre) || !(radius >= 0.0f)) return;
    Sync();
    if (_gridDirty) BuildGrid();
    Bounds q{centre - Vec3(radius), centre + Vec3(radius)};
    QueryGrids(q.Expanded(1e-4f), [&](std::uint32_t j) {
        const Proxy& p = _proxies[j];
        if (!(mask & LayerBit(p.layer)) || (p.trigger && !includeTriggers)) return;
        float dist = p.shape.Distance(centre);
        if (dist <= radius) f(p, dist);
    });
}

std::size_t PhysicsWorld::OverlapSphere(const Vec3& centre, float radius, std::vector<Collider*>& out, LayerMask mask,
                                        bool includeTriggers) {
    out.clear();
    _hits.clear();
    ForEachInSphere(centre, radius, mask, includeTriggers, [&](const Proxy& p, float) { _hits.push_back({p.id, p.collider}); });
    std::sort(_hits.begin(), _hits.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& h : _hits) out.push_back(h.second);
    return out.size();
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& centre, float radius, LayerMask mask, bool includeTriggers) {
    std::vector<Collider*> out;
    OverlapSphere(centre, radius, out, mask, includeTriggers);
    return out;
}

Collider* PhysicsWorld::FindNearest(const Vec3& centre, float radius, LayerMask mask, bool includeTriggers) {
    Collider* best = nullptr;
    float bestDist = 0.0f;
    std::uint32_t bestId = 0;
    ForEachInSphere(centre, radius, mask, includeTriggers, [&](const Proxy& p, float dist) {
        if (!best || dist < bestDist || (dist == bestDist && p.id < bestId)) {
            best = p.collider;
            bestDist = dist;
            bestId = p.id;
        }
    });
    return best;
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit, LayerMask mask) {
    float len = glm::length(direction);
    if (!Finite(origin) || !(len > 1e-9f) || !std::isfinite(len) || !(maxDistance > 0.0f)) return false;
    Vec3 d = direction / len;
    float reach = std::fmin(maxDistance, 1e5f);  // keeps the swept box finite
    Sync();
    if (_gridDirty) BuildGrid();
    Vec3 end = origin + d * reach;
    Bounds q{glm::min(origin, end), glm::max(origin, end)};
    bool found = false;
    std::uint32_t bestId = 0;
    QueryGrids(q.Expanded(1e-3f), [&](std::uint32_t j) {
        const Proxy& p = _proxies[j];
        if (p.trigger || !(mask & LayerBit(p.layer))) return;
        float t;
        Vec3 n;
        if (!p.shape.Raycast(origin, d, reach, t, n)) return;
        if (found && (t > hit.distance || (t == hit.distance && p.id > bestId))) return;
        found = true;
        bestId = p.id;
        hit.collider = p.collider;
        hit.distance = t;
        hit.normal = n;
        hit.point = origin + d * t;
    });
    return found;
}

}  // namespace engine
