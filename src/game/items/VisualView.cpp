/*
 * Picks one look out of a list and switches the scene objects that carry the looks. Refresh
 * resolves the object of each config into a parallel list, Show finds the first match, and
 * ShowConfig applies it, using the same index in both lists.
 */
#include "game/items/VisualView.h"

#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace game {

void VisualView::DescribeFields(engine::FieldVisitor& f) { f("_configs", _configs); }

void VisualView::Refresh() {
    _alpha = 1;
    if (_objects.size() == _configs.size()) return;
    _objects.clear();
    for (const VisualConfig& c : _configs) {
        engine::GameObject* o = c.ViewObject.empty() ? Owner() : Owner()->Find(c.ViewObject);
        if (!o) engine::Log::Warning("{0}: look object \"{1}\" not found", Owner()->Path(), c.ViewObject);
        // A missing object is stored as null as well, which keeps the indices of both lists
        // aligned.
        _objects.push_back(o);
    }
}

void VisualView::Show(GameParamType type) {
    if (_configs.empty()) return ShowConfig(nullptr);
    for (const VisualConfig& c : _configs)
        if (c.ParamType == type) return ShowConfig(&c);
    // No match only clears the current look; the objects keep the visibility they had.
    _current = nullptr;
}

void VisualView::Show(int skin) {
    if (_configs.empty()) return ShowConfig(nullptr);
    for (const VisualConfig& c : _configs)
        if (c.Skin == skin) return ShowConfig(&c);
    _current = nullptr;
}

void VisualView::ShowConfig(const VisualConfig* config) {
    if (!config) {
        Owner()->SetActive(false);
        return;
    }
    if (_objects.size() != _configs.size()) Refresh();
    _current = config;
    // The index comes from pointer distance, so config must point into _configs, not at a copy.
    const std::size_t chosen = static_cast<std::size_t>(config - _configs.data());
    engine::GameObject* shown = ObjectOf(chosen);
    // Hide first, so a view object shared by several looks ends up shown.
    for (std::size_t i = 0; i < _configs.size(); ++i)
        if (engine::GameObject* o = ObjectOf(i); o && o != shown && o != Owner()) o->SetActive(false);
    if (shown) shown->SetActive(true);
}

engine::GameObject* VisualView::ObjectOf(std::size_t index) const {
    return index < _objects.size() ? _objects[index] : nullptr;
}

engine::GameObject* VisualView::CurrentViewObject() const {
    return _current ? ObjectOf(static_cast<std::size_t>(_current - _configs.data())) : nullptr;
}

int VisualView::GetVisualSkin() const {
    if (_configs.empty()) return 0;
    return _configs[static_cast<std::size_t>(engine::Random::Look().Range(0, static_cast<int>(_configs.size())))].Skin;
}

}  // namespace game
