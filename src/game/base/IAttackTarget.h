#pragma once
// Something that can be attacked: enemies, gates, the player and static scene targets.
// Targets are compared by the distance to Point().
#include "engine/core/Event.h"
#include "game/base/DamageData.h"
#include "game/base/SideType.h"
#include "game/base/TargetType.h"

namespace engine {
class Transform;
}

namespace game {

class IAttackTarget {
public:
    // The weapons aiming at a target watch its death and leave again all through a wave.
    IAttackTarget() { OnDie.Reserve(4); }
    virtual ~IAttackTarget() = default;

    virtual engine::Transform* Point() = 0;
    virtual bool Alive() const = 0;
    virtual void TakeDamage(const DamageData& damageData) = 0;
    virtual game::TargetType TargetType() const = 0;
    virtual game::SideType SideType() const = 0;

    // Raised by the target itself with itself as the argument.
    engine::Event<IAttackTarget*> OnDie;
    engine::Event<IAttackTarget*> OnRespawn;
};

}  // namespace game
