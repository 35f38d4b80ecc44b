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
// Grid builds between two re-sorts of the proxies, and the count below which it is not worth it.
constexpr int kSortInterval = 30;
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

PhysicsWorld::PhysicsWorld(Scene& scene, float cellSize) : _scene(scene), _grid(cellSize), _obstacles(cellSize) {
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
    _proxies.push_back(p);
    _gridDirty = true;
    if (p.body) _bodiesDirty = true;
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    if (c._world != this) return;
    std::size_t index = static_cast<std::size_t>(c._proxy);
    if (_proxies[index].body) _bodiesDirty = true;
    _proxies[index] = _proxies.back();
    _proxies[index].collider->_proxy = static_cast<std::int32_t>(index);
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
    _attachDirty = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& b) {
    if (b._world != this) return;
    _bodies.erase(std::remove(_bodies.begin(), _bodies.end(), &b), _bodies.end());
    b._world = nullptr;
    b._solid = nullptr;
    _attachDirty = true;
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
    if (ignore) {
        _layerMasks[a] &= ~LayerBit(b);
        _layerMasks[b] &= ~LayerBit(a);
    } else {
        _layerMasks[a] |= LayerBit(b);
        _layerMasks[b] |= LayerBit(a);
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    return IsValidLayer(a) && IsValidLayer(b) && !LayersMeet(a, b);
}

bool PhysicsWorld::LayersMeet(int a, int b) const {
    return IsValidLayer(a) && IsValidLayer(b) && (_layerMasks[a] & LayerBit(b)) != 0;
}

// ---- keeping proxies current ----

void PhysicsWorld::UpdateProxy(Proxy& p) {
    Collider& c = *p.collider;
    p.shape = c.WorldShape();
    p.bounds = p.shape.GetBounds();
    p.transformVersion = p.transform->Version();
    p.layer = static_cast<std::uint8_t>(c._layer);
    p.trigger = c._isTrigger;
    p.fresh = false;
}

void PhysicsWorld::Sync() {
    if (_attachDirty) {
        for (Proxy& p : _proxies) {
            p.parent = p.collider->Owner()->RawParent();
            p.body = FindBody(*p.collider);
        }
        _attachDirty = false;
        _bodiesDirty = true;
    }
    bool changed = false;
    for (Proxy& p : _proxies) {
        if (!p.fresh && p.transform->Version() == p.transformVersion) continue;
        GameObject* parent = p.owner->RawParent();
        if (parent != p.parent) {  // re-parented: it may have joined or left a body
            p.parent = parent;
            Rigidbody* body = FindBody(*p.collider);
            if (body != p.body) {
                if (p.body || body) _bodiesDirty = true;
                p.body = body;
            }
        }
        bool wasTrigger = p.trigger;
        UpdateProxy(p);
        if (p.body && wasTrigger != p.trigger) _bodiesDirty = true;
        changed = true;
    }
    if (changed) _gridDirty = true;
    if (_bodiesDirty) PickBodyColliders();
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

void PhysicsWorld::FillGrid() {
    _grid.Clear();
    for (std::uint32_t i = 0; i < _proxies.size(); ++i)
        _grid.Add(i, _proxies[i].bounds, _proxies[i].trigger ? kTriggerFlag : 0, _proxies[i].layer);
    _grid.Build();
}

void PhysicsWorld::BuildGrid() {
    FillGrid();
    _gridDirty = false;
    // Every so often lay the proxies out in the grid's order, so neighbours in space are
    // neighbours in memory and the pair pass reads them mostly from cache. Results never
    // depend on this order: pairs, events and query answers are sorted by id.
    if (++_buildsSinceSort < kSortInterval || _proxies.size() < kSortMinimum) return;
    _buildsSinceSort = 0;
    _order.clear();
    _grid.ForEachItemInCellOrder([&](std::uint32_t i) { _order.push_back(i); });
    _sorted.clear();
    for (std::uint32_t i : _order) _sorted.push_back(_proxies[i]);
    _proxies.swap(_sorted);
    for (std::uint32_t k = 0; k < _proxies.size(); ++k) _proxies[k].collider->_proxy = static_cast<std::int32_t>(k);
    FillGrid();
}

void PhysicsWorld::BuildObstacles() {
    _obstacles.Clear();
    for (std::uint32_t i = 0; i < _proxies.size(); ++i) {
        const Proxy& p = _proxies[i];
        if (p.trigger || (p.body && !p.body->_isKinematic)) continue;
        _obstacles.Add(i, p.bounds);
    }
    _obstacles.Build();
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
    MoveBodies(dt);
    Sync();
    if (_gridDirty) BuildGrid();
    FindPairs();
    MergeContacts();
    _stepping = false;
    Dispatch();
}

void PhysicsWorld::MoveBodies(float dt) {
    if (_bodies.empty()) return;
    Sync();
    bool anySliding = false;
    for (Rigidbody* b : _bodies) {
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
    if (!anySliding) return;
    Sync();  // kinematic bodies have moved: they block at their new place
    BuildObstacles();
    for (Rigidbody* b : _bodies) {
        if (b->_isKinematic || !b->_solid) continue;
        Vec3 pos = b->Position();
        Vec3 disp = b->_hasTarget ? b->_target - pos : b->_velocity * dt;
        b->_hasTarget = false;
        if (!Finite(disp)) disp = Vec3(0.0f);
        Slide(*b, disp);
    }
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
    _pairs.clear();
    // The layer matrix is tested inside the grid's pass, before any bounds are read.
    _grid.ForEachPair(kTriggerFlag, _layerMasks, [&](std::uint32_t i, std::uint32_t j) {
        const Proxy& a = _proxies[i];
        const Proxy& b = _proxies[j];
        if (!a.bounds.Intersects(b.bounds) || SameBody(a, b)) return;
        if (!a.shape.Overlaps(b.shape)) return;
        bool low = a.id < b.id;
        _pairs.push_back({PairKey(a.id, b.id), low ? a.collider : b.collider, low ? b.collider : a.collider});
    });
    std::sort(_pairs.begin(), _pairs.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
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
    _grid.Query(q.Expanded(1e-4f), [&](std::uint32_t j) {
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
    _grid.Query(q.Expanded(1e-3f), [&](std::uint32_t j) {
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
