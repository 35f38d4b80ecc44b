/*
 * Gives each test a fresh scene with a world on it, puts colliders on named objects and turns
 * trigger events into strings that can be compared as one list. A test places its objects, hands
 * chosen colliders to Record together with the fixture's log, steps the world, then takes the log,
 * which empties it for the next step.
 */
#pragma once
// A scene with a physics world and helpers that place colliders and record what they hear.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

namespace physics_test {

using namespace engine;

// Writes "<listener>:<event>:<other>" for each event a collider hears.
inline void Record(Collider& c, std::vector<std::string>& log) {
    // The name is looked up when an event fires, not when Record is called. The handlers keep
    // references to the collider and to the log, so the log has to outlive the collider.
    auto name = [&c] { return c.Owner()->Name(); };
    (void)(c.OnTriggerEnter += [&log, name](Collider& o) { log.push_back(name() + ":enter:" + o.Owner()->Name()); });
    (void)(c.OnTriggerStay += [&log, name](Collider& o) { log.push_back(name() + ":stay:" + o.Owner()->Name()); });
    (void)(c.OnTriggerExit += [&log, name](Collider& o) { log.push_back(name() + ":exit:" + o.Owner()->Name()); });
}

struct PhysicsFixture : ::testing::Test {
    std::vector<std::string> log;  // declared first: outlives the scene, whose teardown may report
    Scene scene;
    // Built from the scene and declared after it, so it is destroyed before the scene.
    PhysicsWorld world{scene};

    GameObject* Object(const std::string& name, const Vec3& at, GameObject* parent = nullptr) {
        GameObject* o = scene.Create(name, parent);
        o->GetTransform().SetPosition(at);
        return o;
    }
    SphereCollider* Sphere(const std::string& name, const Vec3& at, float radius, int layer = 0, bool trigger = false) {
        auto* c = Object(name, at)->AddComponent<SphereCollider>(radius);
        c->SetLayer(layer);
        c->SetIsTrigger(trigger);
        return c;
    }
    BoxCollider* Box(const std::string& name, const Vec3& at, const Vec3& size, int layer = 0, bool trigger = false,
                     float yaw = 0.0f) {
        GameObject* o = Object(name, at);
        o->GetTransform().SetEulerAngles(Vec3(0.0f, yaw, 0.0f));
        auto* c = o->AddComponent<BoxCollider>(size);
        c->SetLayer(layer);
        c->SetIsTrigger(trigger);
        return c;
    }
    std::vector<std::string> TakeLog() {
        std::vector<std::string> out;
        // The swap leaves the log empty, so a call returns just what was heard since the call
        // before.
        out.swap(log);
        return out;
    }
    static void MoveTo(Collider* c, const Vec3& p) { c->GetTransform().SetPosition(p); }
};

using Heard = std::vector<std::string>;

}  // namespace physics_test
