#pragma once
// One pooled effect object that can play any effect kind it carries: each kind is a
// particle system (usually on a child). The template lists them as two lists of equal
// length, kinds and systems:
//
//   {"type": "UniversalFx", "_types": [1, 3], "_particleSystems": [{"ref": "Poof"}, {"ref": "Hit"}]}
#include <vector>

#include "game/fx/BaseFx.h"
#include "game/fx/FxConfig.h"

namespace game {

class UniversalFx : public BaseFx {
public:
    // Pairs the two template lists into the configs (a length mismatch is reported once).
    void Init() override;
    // Selects the first config of that kind; without one the previous selection stays.
    void Select(FXType type);
    // Plays the selected particle system.
    void Play();

    const std::vector<FxConfig>& Configs() const { return _configs; }
    const FxConfig& Config() const { return _config; }

    void DescribeFields(engine::FieldVisitor& f) override;

private:
    std::vector<FXType> _types;
    std::vector<engine::ParticleSystem*> _particleSystems;
    std::vector<FxConfig> _configs;
    FxConfig _config;
};

}  // namespace game
