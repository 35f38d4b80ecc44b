#pragma once
// The stronger enemy: an ordinary enemy with a health bar over its head, hidden until its
// first hit, and its own pool.
#include "game/defence/AIEnemyBase.h"

namespace game {

class HealthBarView;

class AIEnemyBoss : public AIEnemyBase {
public:
    void Reset() override;
    void Tick(float deltaTime) override;
    void TakeDamage(const DamageData& damageData) override;
    void OnDestroy() override;

    HealthBarView* HealthBar() const { return _healthBar; }
    bool HealthBarShown() const { return _healthBarShown; }

    void DescribeFields(engine::FieldVisitor& f) override;

protected:
    void Move() override;
    void RemoveFromFactory() override;

private:
    void ReleaseHealthBar();

    HealthBarView* _healthBar = nullptr;
    engine::Vec3 _healthBarOffset{0.0f, 3.5f, 0.0f};
    bool _healthBarShown = false;
};

}  // namespace game
