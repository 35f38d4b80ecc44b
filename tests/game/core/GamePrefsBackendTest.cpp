// A front end may keep the preferences elsewhere than in a file (the browser page keeps
// them in local storage): the game reads and writes them through the backend it was given.
#include <gtest/gtest.h>

#include "engine/prefs/MemoryPrefsBackend.h"
#include "game/root/Game.h"
#include "game/root/ProjectInstaller.h"
#include "support/TempDataDir.h"

namespace {

TEST(GamePrefsBackend, TheGivenBackendHoldsThePreferencesAndNoFileIsWritten) {
    testing_support::TempDir dir;
    const std::string prefsFile = dir / "prefs.json";
    auto backend = std::make_unique<engine::MemoryPrefsBackend>(engine::IPrefsBackend::Entries{{"kept", "from before"}});
    engine::MemoryPrefsBackend* store = backend.get();

    game::Game g({STACKADE_DATA_DIR, prefsFile, {}}, std::move(backend));
    ASSERT_TRUE(g.Start()) << g.StartError();
    engine::Prefs* prefs = g.Project()->Container().Resolve<engine::Prefs>();
    ASSERT_NE(prefs, nullptr);
    EXPECT_EQ(prefs->GetString("kept"), "from before");

    prefs->SetString("new", "value");
    ASSERT_TRUE(prefs->Save());
    EXPECT_EQ(store->Stored().at("new"), "value");
    g.Frame(1.0f / 60.0f);
    EXPECT_FALSE(std::filesystem::exists(prefsFile));
}

}  // namespace
