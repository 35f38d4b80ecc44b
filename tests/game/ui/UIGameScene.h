#pragma once
// The real game scene from the shipped data (or an edited copy), loaded and in play, for
// tests of the interface.
#include <map>
#include <string>

#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"
#include "engine/ui/UIEventSystem.h"
#include "game/root/GameInstaller.h"
#include "game/root/ProjectInstaller.h"

namespace ui_test {

struct UIGameScene {
    explicit UIGameScene(std::map<std::string, std::string> settings = {}, std::string dataDir = STACKADE_DATA_DIR)
        : project({dataDir, "", std::move(settings)}), installer(project, runtime, [] {}) {
        engine::Time::ResetClock();
        installer.InstallBindings();
        installer.Initialize();
    }
    template <typename T>
    T& Get() { return *installer.Container().Resolve<T>(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Frame(engine::Time::FixedStep, [this] { installer.Tick(); });
    }
    void Seconds(float s) { Frames(static_cast<int>(s / engine::Time::FixedStep + 0.5f)); }
    bool Click(const std::string& path) { return runtime.UI().Click(path) == engine::UIEventSystem::ClickResult::Clicked; }

    game::ProjectInstaller project;
    engine::Runtime runtime;
    game::GameInstaller installer;
};

}  // namespace ui_test
