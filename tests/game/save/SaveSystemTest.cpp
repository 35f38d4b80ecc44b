// The save system inside the real game (data as shipped), its preferences kept in memory:
// what a stored snapshot gives at the start, what a bad one costs, when the game saves.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Container.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPrefsBackend.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/core/GameSystem.h"
#include "game/economy/GameBalanceConfigs.h"
#include "game/economy/GameSettings.h"
#include "game/core/UpgradePlayerSystem.h"
#include "game/points/BasePointView.h"
#include "game/points/PointsFactory.h"
#include "game/root/Game.h"
#include "game/root/GameInstaller.h"
#include "game/save/SaveSystem.h"
#include "game/save/Snapshot.h"
#include "game/trucks/UpgradeTruckSystem.h"
#include "game/ui/VictoryWindow.h"
#include "game/ui/WindowsSystem.h"
#include "game/units/AIPoliceSystem.h"
#include "support/TempDataDir.h"

using namespace game;
using G = GameParamType;
using Entries = engine::IPrefsBackend::Entries;

namespace {

// Starts the whole game on a given set of preference entries and checks what a start, a victory,
// play time and a quit leave in them. A test builds its entries with AtLevel and Text, hands them
// to SavedGame, moves time on with Play, then compares Dump and the systems with Stored. The game
// owns the backend, so the raw store pointer is taken before the move and is valid only while the
// game lives. The temporary directory is declared before the game and so outlives it.
struct SavedGame {
    explicit SavedGame(Entries stored) {
        auto backend = std::make_unique<engine::MemoryPrefsBackend>(std::move(stored));
        store = backend.get();
        game = std::make_unique<Game>(Game::Options{STACKADE_DATA_DIR, dir / "prefs.json", {}}, std::move(backend));
        started = game->Start();
        EXPECT_TRUE(started) << game->StartError();
    }
    void Play(double seconds) {
        // Rounding keeps a quotient such as 173.9999 at 174 frames, where a plain cast would play
        // one too few.
        for (long i = std::lround(seconds / engine::Time::FixedStep); i > 0; --i) game->Frame(engine::Time::FixedStep);
    }
    template <class T>
    T& Get() { return *game->Installer()->Container().Resolve<T>(); }
    nlohmann::json Dump() const { return game->Dump(); }
    std::string TextAt(const std::string& path) {
        engine::GameObject* o = game->GetRuntime().GetScene().Find(path);
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->GetText() : "<none>";
    }
    const Entries& Stored() const { return store->Stored(); }

    testing_support::TempDir dir;
    engine::MemoryPrefsBackend* store = nullptr;
    std::unique_ptr<Game> game;
    bool started = false;
};

std::string Text(Snapshot s) { return s.ToJson(); }

Snapshot AtLevel(int level, float soft) {
    Snapshot s;
    s.GameData.Params = {{G::Level, static_cast<float>(level)}, {G::Soft, soft}};
    s.FlagData.Flags = {GameFlag::TutorialFinished};
    return s;
}

// Every station as a player would describe it: kind, bought, level, money owed.
nlohmann::json Stations(const nlohmann::json& dump) {
    nlohmann::json out = nlohmann::json::array();
    // Each row is id, type, bought, level, so index 2 is the bought flag that the restore test
    // reads.
    for (const auto& p : dump["points"]) out.push_back({p["id"], p["type"], p["bought"], p["level"]});
    return out;
}

}  // namespace

TEST(SaveSystem, StoredMoneyAndLevelAreThereFromTheFirstFrame) {
    SavedGame g({{"snapshot", Text(AtLevel(3, 250))}});
    ASSERT_TRUE(g.started);
    const nlohmann::json d = g.Dump();
    EXPECT_EQ(d["soft"], 250);
    EXPECT_EQ(d["level"], 3);
    EXPECT_EQ(d["flags"], nlohmann::json::array({"TutorialFinished"}));
    // The counter was told when the money was loaded, not at a later change.
    EXPECT_EQ(g.TextAt("GameScene/UI/GameWindow/Window/SoftCounter/Amount"), "250");
    EXPECT_EQ(d["save"]["stored"], true);
}

TEST(SaveSystem, StationsAreRestoredOnlyOnTheLevelTheyWereSavedOn) {
    nlohmann::json fresh;
    std::vector<std::pair<int, PointType>> keys;
    {
        // A plain start on level 3 gives the baseline. Ids and types are copied out because the
        // station pointers die with this game at the end of the block.
        SavedGame g({{"snapshot", Text(AtLevel(3, 0))}});
        fresh = Stations(g.Dump());
        for (const BasePointView* p : g.Get<PointsFactory>().GetPoints()) keys.emplace_back(p->ID(), p->Type());
    }
    // Without stations both comparisons below would pass on empty lists.
    ASSERT_GT(keys.size(), 1u);
    for (const int savedOn : {2, 3}) {
        Snapshot s = AtLevel(3, 0);
        // The record is region, id, level, bought, type, money left; the region carries the level
        // it was saved on. Both runs start on level 3, so region 2 must be ignored and region 3
        // applied, with nothing else different.
        for (const auto& [id, type] : keys) s.PointsData.Points.push_back({savedOn, id, 1, true, type, 0});
        SavedGame g({{"snapshot", Text(s)}});
        const nlohmann::json now = Stations(g.Dump());
        if (savedOn == 2) {
            EXPECT_EQ(now, fresh) << "records of level 2 changed level 3";
            continue;
        }
        for (const auto& p : now) EXPECT_EQ(p[2], true) << p;
    }
}

TEST(SaveSystem, AnUnreadableSnapshotIsKeptAsideAndANewGameStarts) {
    // Declared before the game, since the message is logged while the game starts.
    engine::LogCapture log;
    SavedGame g({{"snapshot", "not json {"}, {"IsAppRated", "1"}, {"settings", R"({"MuteMusic":true})"}});
    ASSERT_TRUE(g.started);
    EXPECT_TRUE(log.Contains("(0004) Error. Load preview save. the snapshot: parse error at line 1")) << log.Text();
    const nlohmann::json d = g.Dump();
    EXPECT_EQ(d["soft"].get<float>(), g.Get<GameBalanceConfigs>().DefaultBalance().StartSoft);
    EXPECT_EQ(d["level"], 1);
    EXPECT_EQ(d["save"]["stored"], false);

    // Written out at once: the text under a key of its own, everything else as it was.
    std::string aside;
    // The end of the key is left open, so the entries are searched by prefix. Play has not been
    // called yet, so this is what the start itself wrote.
    for (const auto& [key, value] : g.Stored())
        if (key.rfind("snapshot.bad-", 0) == 0) aside = value;
    EXPECT_EQ(aside, "not json {");
    EXPECT_EQ(g.Stored().count("snapshot"), 0u);
    EXPECT_EQ(g.Stored().at("IsAppRated"), "1");
    EXPECT_TRUE(g.Get<GameSettings>().IsMuteMusic());

    // The next autosave writes a readable snapshot again.
    g.Play(3.1);
    ASSERT_EQ(g.Stored().count("snapshot"), 1u);
    EXPECT_NO_THROW(Snapshot::FromJson(g.Stored().at("snapshot")));
}

TEST(SaveSystem, AVictoryResetsStaffAndPlayerUpgradesAndKeepsTruckUpgrades) {
    Snapshot s = AtLevel(1, 40);
    // Each value is level, price, value: clerks at level 3, player speed at level 2, the green
    // truck at level 4. All are above level 1, so a reset shows.
    s.PoliceSystemData.UpgradableParams = {{G::ClerkCount, {3, 200, 3}}};
    s.UpgradePlayerData.UpgradableParams = {{G::PlayerSpeed, {2, 100, 4.5f}}};
    s.UpgradeTruckData.UpgradableParams = {{G::GreenTruck, {4, 300, 2}}};
    SavedGame g({{"snapshot", Text(s)}});
    EXPECT_EQ(g.Get<UpgradeTruckSystem>().UpgradableParams(), s.UpgradeTruckData.UpgradableParams);
    EXPECT_EQ(g.Get<AIPoliceSystem>().UpgradableParams(), s.PoliceSystemData.UpgradableParams);

    // Opening the window is what saves: no frame is played before the stored text is read.
    ASSERT_NE(g.Get<WindowsSystem>().OpenWindow<VictoryWindow>({10}), nullptr);
    const Snapshot after = Snapshot::FromJson(g.Stored().at("snapshot"));
    for (const auto* list : {&after.PoliceSystemData.UpgradableParams, &after.UpgradePlayerData.UpgradableParams})
        for (const UpgradableParam& p : *list) EXPECT_EQ(p.ParamValueConfig.Level, 1);
    EXPECT_EQ(after.UpgradeTruckData.UpgradableParams, s.UpgradeTruckData.UpgradableParams);
    // The game writes its parameters in its own order, with soft money third, though AtLevel
    // stored it second.
    EXPECT_EQ(after.GameData.Params[2].Value, 40);  // the money stays
}

TEST(SaveSystem, SavesEveryThreeSecondsOfPlayAndOnQuitOnlyInPlay) {
    SavedGame g({});
    g.Play(2.9);
    EXPECT_EQ(g.store->SaveCount(), 0);
    g.Play(0.2);
    EXPECT_EQ(g.store->SaveCount(), 1);
    // After 3.1 seconds of play the dump still says about 3.0: the figure is taken at the save,
    // not at the dump.
    EXPECT_NEAR(g.Dump()["save"]["play_time"].get<double>(), 3.0, 0.02);

    GameSystem& game = g.Get<GameSystem>();
    game.SetState(GameSystem::GameState::Pause);
    // Ten seconds would hold three autosaves in play; paused, neither the timer nor the quit save
    // writes.
    g.Play(10);
    g.game->SaveIfPlaying();
    EXPECT_EQ(g.store->SaveCount(), 1);

    game.SetState(GameSystem::GameState::Play);
    g.Play(1);
    // Only 1.1 seconds of play lie between the save at 3.0 and here, too few for an autosave, so
    // the second save is the quit's.
    g.game->SaveIfPlaying();
    EXPECT_EQ(g.store->SaveCount(), 2);
    EXPECT_NEAR(g.Dump()["save"]["play_time"].get<double>(), 4.1, 0.02);  // 3.1 s, then 1 s: the pause did not count
}

TEST(SaveSystem, SettingsAreKeptBesideTheSnapshot) {
    Entries stored;
    {
        SavedGame g({});
        g.Get<GameSettings>().SetMuteSound(true);
        // Copied out before the game and its backend go at the end of the block. No frame is
        // played after the change, so the setting has to be stored at once.
        stored = g.Stored();
    }
    SavedGame again(stored);
    EXPECT_TRUE(again.Get<GameSettings>().IsMuteSound());
    EXPECT_FALSE(again.Get<GameSettings>().IsMuteMusic());
    EXPECT_EQ(again.Dump()["settings"]["sound"], false);
}
