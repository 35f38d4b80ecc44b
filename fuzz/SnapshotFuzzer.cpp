// The save snapshot read from any text, as the game reads what its preferences hold. A
// refusal is a SaveJson::Error; anything else that escapes, or a crash, is a fault. What
// was read must be written and read again to the same text, and the game (the shipped
// data, started once) must take it as its stored save and play on.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Container.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPrefsBackend.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Time.h"
#include "game/root/Game.h"
#include "game/root/GameInstaller.h"
#include "game/root/ProjectInstaller.h"
#include "game/save/SaveJson.h"
#include "game/save/SaveSystem.h"
#include "game/save/Snapshot.h"

namespace {
// The game reports its analytics beside the preferences file: a folder of its own for that.
std::string ScratchFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string folder = std::string(base && *base ? base : "/tmp") + "/stackade-fuzz-save.XXXXXX";
    if (!mkdtemp(folder.data())) std::abort();
    static std::string made = folder;
    std::atexit([] {
        std::remove((made + "/analytics.jsonl").c_str());
        ::rmdir(made.c_str());
    });
    return folder;
}

game::Game& LiveGame() {
    static game::Game* live = [] {
        engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
        // Kept to the end of the process: its teardown is not what is fuzzed here.
        auto* g = new game::Game(game::Game::Options{STACKADE_DATA_DIR, ScratchFolder() + "/prefs.json", {}},
                                 std::make_unique<engine::MemoryPrefsBackend>());
        if (!g->Start()) std::abort();
        for (int i = 0; i < 120; ++i) g->Frame(engine::Time::FixedStep);
        return g;
    }();
    return *live;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    game::Game& live = LiveGame();
    const std::string text(reinterpret_cast<const char*>(data), size);
    game::Snapshot snapshot;
    try {
        snapshot = game::Snapshot::FromJson(text);
    } catch (const game::SaveJson::Error&) {
        return 0;
    }
    const std::string written = snapshot.ToJson();
    game::Snapshot again = game::Snapshot::FromJson(written);  // what the game wrote it must read
    if (again.ToJson() != written) std::abort();

    // Taken as the stored save by the running game, as at a start and a level's load.
    live.Project()->Container().Resolve<engine::Prefs>()->SetString(game::SaveSystem::KEY, text);
    auto* save = live.Installer()->Container().Resolve<game::SaveSystem>();
    save->Load();
    save->LoadPointsData();
    for (int i = 0; i < 2; ++i) live.Frame(engine::Time::FixedStep);
    return 0;
}
