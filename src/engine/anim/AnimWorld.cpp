#include "engine/anim/AnimWorld.h"

#include <algorithm>
#include <utility>

#include "engine/anim/AnimComponent.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
std::vector<std::pair<const Scene*, AnimWorld*>>& Registry() {
    static std::vector<std::pair<const Scene*, AnimWorld*>> r;
    return r;
}
}  // namespace

AnimWorld::AnimWorld(Scene& scene) : _scene(&scene) {
    if (Of(&scene)) {
        Log::Warning("AnimWorld: the scene already has an animation world; this one stays empty");
        return;
    }
    Registry().emplace_back(&scene, this);
    _registered = true;
    for (AnimComponent* c : scene.FindAll<AnimComponent>())
        if (c->IsActiveAndEnabled() && !c->_world) Add(c);
}

AnimWorld::~AnimWorld() {
    for (AnimComponent* c : _items)
        if (c) c->_world = nullptr;
    if (_registered) std::erase_if(Registry(), [this](const auto& e) { return e.second == this; });
}

AnimWorld* AnimWorld::Of(const Scene* scene) {
    for (auto& [s, w] : Registry())
        if (s == scene) return w;
    return nullptr;
}

void AnimWorld::Add(AnimComponent* c) {
    c->_world = this;
    c->_slot = _items.size();
    _items.push_back(c);
}

void AnimWorld::Remove(AnimComponent* c) {
    if (c->_world != this || c->_slot >= _items.size() || _items[c->_slot] != c) return;
    _items[c->_slot] = nullptr;
    c->_world = nullptr;
    ++_holes;
    // Closing the holes costs a pass over the list: once per step, or sooner when they are
    // half of it (many leave between steps), so a pool returning objects one by one stays
    // cheap.
    if (!_stepping && _holes * 2 > _items.size()) Compact();
}

void AnimWorld::Compact() {
    if (_holes == 0) return;
    std::size_t n = 0;
    for (AnimComponent* c : _items) {
        if (!c) continue;
        c->_slot = n;
        _items[n++] = c;
    }
    _items.resize(n);
    _holes = 0;
}

void AnimWorld::Step(float deltaTime, float unscaledDeltaTime) {
    if (_stepping) return;  // a handler stepping the world again would tick twice
    _stepping = true;
    const std::size_t n = _items.size();
    for (std::size_t i = 0; i < n; ++i) {
        AnimComponent* c = _items[i];
        if (c) c->Tick(c->unscaledTime ? unscaledDeltaTime : deltaTime);
    }
    _stepping = false;
    Compact();
}

}  // namespace engine
