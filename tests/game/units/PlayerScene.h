/*
 * Builds the whole game in the test's constructor, clears the level's items, lands the player and
 * runs half a second, so that a case starts with the player standing. Time moves only through
 * Frames and Seconds, which run the runtime in fixed steps and tick the installer's systems within
 * each one. The remaining helpers read the live objects through the installer's container.
 */
#pragma once
// The real game scene (shipped data, first level) with the player landed at its spawn
// point, and helpers to steer it and to watch it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/core/GameSystem.h"
#include "game/core/LevelSystem.h"
#include "game/core/LevelView.h"
#include "game/economy/GameParam.h"
#include "game/economy/GameParamFactory.h"
#include "game/items/CollectableItemsFactory.h"
#include "game/root/GameInstaller.h"
#include "game/root/ProjectInstaller.h"
#include "game/units/GameCamera.h"
#include "game/units/PlayerInputSystem.h"
#include "game/units/PlayerView.h"
#include "game/units/VirtualCamera.h"
#include "support/Landing.h"

namespace units_test {

using engine::Vec2;
using engine::Vec3;
using namespace game;

class PlayerScene : public testing::Test {
protected:
    PlayerScene() {
        // The clock and the random seeds are shared by the whole process, so they are reset before
        // the systems start and each case begins alike.
        engine::Time::ResetClock();
        engine::Random::SeedAll(3);
        installer.InstallBindings();
        installer.Initialize();
        // The level's loose coins are not part of most cases.
        Get<CollectableItemsFactory>().OnDestroyLevel();
        testing_support::LandNow(installer.Container());
        Frames(1);
        Seconds(0.5f);  // the landing hop
    }

    template <typename T>
    T& Get() { return *installer.Container().Resolve<T>(); }
    PlayerView& Player() { return Get<PlayerView>(); }
    engine::Input& Input() { return runtime.GetInput(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Frame(engine::Time::FixedStep, [this] { installer.Tick(); });
    }
    // Rounds to the nearest step: a quotient of 11.999 gives 12 frames, where a plain cast would
    // give 11.
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s / engine::Time::FixedStep))); }
    Vec3 Position() { return Player().GetTransform().Position(); }
    Vec3 Velocity() { return Player().Body()->Velocity(); }
    float WalkBlend() { return Player().GetAnimatorFloat(BaseUnitView::AnimationFloat::MoveSpeed); }
    float Param(GameParamType type) { return Get<GameParamFactory>().GetParamValue(&Player(), type); }
    Vec3 SpawnPoint() { return Get<LevelSystem>().CurrentLevel()->PlayerSpawnPoint()->Position(); }

    // The order matters: the installer takes the two members above it by reference, so they must
    // be built before it and destroyed after it.
    ProjectInstaller project{{STACKADE_DATA_DIR, "", {}}};
    engine::Runtime runtime;
    GameInstaller installer{project, runtime, [] {}};
};

}  // namespace units_test
