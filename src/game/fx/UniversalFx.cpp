/*
 * Turns two parallel template lists into pairs of kind and particle system, then selects and plays
 * one. Init has to run after the lists are filled and before Select, which copies the matching
 * pair for Play to start.
 */
#include "game/fx/UniversalFx.h"

#include <algorithm>

#include "engine/anim/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace game {

void UniversalFx::DescribeFields(engine::FieldVisitor& f) {
    f("_types", _types);
    f("_particleSystems", _particleSystems);
}

void UniversalFx::Init() {
    if (_types.size() != _particleSystems.size())
        engine::Log::Warning("UniversalFx '{0}': {1} effect kinds but {2} particle systems; the extra ones are ignored",
                             Owner()->Path(), _types.size(), _particleSystems.size());
    _configs.clear();
    // Stops at the shorter list: three kinds and two systems give two configs, and the third kind
    // gets none.
    for (std::size_t i = 0; i < std::min(_types.size(), _particleSystems.size()); ++i)
        _configs.push_back({_types[i], _particleSystems[i]});
}

void UniversalFx::Select(FXType type) {
    auto it = std::find_if(_configs.begin(), _configs.end(), [type](const FxConfig& c) { return c.Type == type; });
    if (it != _configs.end()) _config = *it;
}

void UniversalFx::Play() {
    if (_config.ParticleSystem) _config.ParticleSystem->Play();
}

}  // namespace game
