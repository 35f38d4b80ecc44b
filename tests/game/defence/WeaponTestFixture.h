/*
 * Lets a test fire weapons and bullets at recorded targets without any game data. The constructor
 * gives the physics world to the weapon system and the pool to the bullet factory, while each
 * pooled bullet gets a pointer back to that factory. A test then places enemies and walls and
 * calls Run, which steps physics before bullets in each frame.
 */
#pragma once
// A scene with a physics world, stand-in enemies (an attack target with a collider on the
// enemy layer), and a bullet factory over a pool of hand-built bullets.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/pool/ScenePool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/base/IAttackTarget.h"
#include "game/defence/BulletFactory.h"
#include "game/defence/DefenceLayers.h"
#include "game/defence/SmallBullet.h"
#include "game/defence/WeaponSystem.h"

namespace defence_test {

// Damage is recorded, not applied: TakeDamage counts the hit and adds the amount but leaves alive
// as it was. A test ends the target itself, by clearing alive or calling Die.
struct StandInTarget : engine::Component, game::IAttackTarget {
    int hits = 0;
    int damageTaken = 0;
    bool alive = true;
    game::TargetType type = game::TargetType::Unit;
    game::SideType side = game::SideType::Enemy;

    engine::Transform* Point() override { return &GetTransform(); }
    bool Alive() const override { return alive; }
    void TakeDamage(const game::DamageData& d) override {
        ++hits;
        damageTaken += d.Amount();
    }
    game::TargetType TargetType() const override { return type; }
    game::SideType SideType() const override { return side; }
    void Die() {
        // Cleared before the event is raised, so a listener that asks Alive() already gets false.
        alive = false;
        OnDie.Raise(this);
    }
};

struct DefenceFixture : ::testing::Test {
    // Declaration order matters. The world is built from the scene, and destruction runs in
    // reverse, so the weapons, bullets and pool go before the world and scene.
    engine::Scene scene;
    engine::PhysicsWorld world{scene};
    std::unique_ptr<engine::ScenePool<engine::Component>> pool;
    game::BulletFactory bullets;
    game::WeaponSystem weapons;
    int made = 0;

    DefenceFixture() {
        weapons.Construct(&world);
        // Built in the constructor body, when every member is initialised, because the builder
        // uses made and bullets, which are declared after the pool.
        pool = std::make_unique<engine::ScenePool<engine::Component>>(
            scene, "Bullets", 4, [this](engine::GameObject& group) -> engine::Component* {
                engine::GameObject* o = group.CreateChild("Bullet" + std::to_string(made++));
                auto* body = o->AddComponent<engine::Rigidbody>();
                auto* c = o->AddComponent<engine::SphereCollider>(0.15f);
                c->SetIsTrigger(true);
                c->SetLayer(game::BulletLayer);
                auto* b = o->AddComponent<game::SmallBullet>();
                b->SetParts(body, c);
                b->SetFactory(&bullets);
                b->Init();
                return b;
            });
        bullets.Construct(pool.get());
    }

    // Pass another layer to get a target that the weapon search ignores.
    StandInTarget* Enemy(const std::string& name, const engine::Vec3& at, int layer = game::EnemyLayer) {
        engine::GameObject* o = scene.Create(name);
        o->GetTransform().SetPosition(at);
        o->AddComponent<engine::SphereCollider>(0.4f)->SetLayer(layer);
        return o->AddComponent<StandInTarget>();
    }
    engine::BoxCollider* Wall(const engine::Vec3& at) {
        engine::GameObject* o = scene.Create("Wall");
        o->GetTransform().SetPosition(at);
        return o->AddComponent<engine::BoxCollider>(engine::Vec3(2.0f, 2.0f, 0.5f));
    }
    // Physics and bullets for `seconds`, in 1/60 s frames.
    void Run(float seconds) {
        const float dt = 1.0f / 60.0f;
        // Frames are whole, so the time is rounded up: 0.04 s runs 3 frames, or 0.05 s. Zero or
        // less runs none.
        for (float t = 0; t < seconds; t += dt) {
            world.Step(dt);
            bullets.Tick(dt);
        }
    }
};

}  // namespace defence_test
