#pragma once
// A static thing in the scene that enemies can aim at. It takes no damage; gates, which
// derive from the same idea, override TakeDamage.
#include "game/base/BaseView.h"
#include "game/base/IAttackTarget.h"

namespace game {

class BaseTargetView : public BaseView, public IAttackTarget {
public:
    // _attackPoint; when empty it becomes the object's own transform.
    engine::Transform* Point() override;
    bool Alive() const override { return _alive; }
    void TakeDamage(const DamageData& damageData) override {}
    game::TargetType TargetType() const override { return _type; }
    game::SideType SideType() const override { return _sideType; }

    // _attackPoint, _type, _sideType.
    void DescribeFields(engine::FieldVisitor& f) override;

protected:
    engine::Transform* _attackPoint = nullptr;
    game::TargetType _type = game::TargetType::None;
    game::SideType _sideType = game::SideType::None;
    bool _alive = true;
};

}  // namespace game
