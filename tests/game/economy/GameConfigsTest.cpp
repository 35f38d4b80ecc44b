/*
 * Loads the shipped data folder and checks that its tables fit together, which parsing alone would
 * not show: required points and units, upgrade levels, tutorial order and guide texts. It then
 * gives the loader broken files and an incomplete folder. Those failures arrive as
 * engine::DataError, and the tests compare the start of the message, which names the file and, for
 * broken content, the place in it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "game/economy/GameConfigs.h"

using namespace game;

namespace {
const std::string kFixtures = std::string(STACKADE_TEST_DATA_DIR) + "/economy/";

// Which routine of the level-1 tutorial runs at `index`: actions without a routine take no
// index, so the restart entry points count routines, not configured steps.
std::vector<TutorialStepAction> Routines(const BalanceConfig& balance) {
    std::vector<TutorialStepAction> routines;
    for (const TutorialConfig& step : balance.Tutorial) {
        if (step.Region != 1 || step.StepId < 1) continue;
        if (step.StepAction == TutorialStepAction::WaitForEnemiesDie_3 ||
            step.StepAction == TutorialStepAction::WaitForFullTruck)
            continue;
        routines.push_back(step.StepAction);
    }
    return routines;
}
}  // namespace

TEST(GameConfigs, ShippedDataLoadsAndHoldsTogether) {
    GameConfigs configs = GameConfigs::Load(STACKADE_DATA_DIR);
    EXPECT_FALSE(configs.Project.DevBuild);
    EXPECT_FALSE(configs.Project.Host.empty());
    configs.Texts.Initialize();
    EXPECT_EQ(configs.Texts.Get("play"), "PLAY");
    EXPECT_EQ(configs.Resources.GetSprite(GameParamType::Soft).Name, "Soft");

    // Must come before DefaultBalance() is read, which is empty until then; the StartSoft check
    // below would fail at once.
    configs.Balances.SetDefaultBalance();
    const BalanceConfig& b = configs.Balances.DefaultBalance();
    EXPECT_GT(b.StartSoft, 0);
    // A lookup for a type that the data lacks gives null, so the type's number is printed to show
    // which one is missing.
    for (PointType t : {PointType::ShootWeapon, PointType::Gate, PointType::Conveyor, PointType::BuyPoint})
        EXPECT_NE(b.FindPoint(t), nullptr) << static_cast<int>(t);
    for (UnitType t : {UnitType::Player, UnitType::BaseEnemy, UnitType::EnemyBoss})
        EXPECT_NE(b.FindUnit(t), nullptr) << static_cast<int>(t);

    // Without a level-1 entry the player and staff upgrade lists stop at that table; the truck
    // list needs level 0 or 1.
    for (const auto* tables : {&b.UpgradePlayerParamConfig, &b.UpgradePoliceParamConfig})
        for (const UpgradeParamConfig& t : *tables) EXPECT_NE(t.FindLevel(1), nullptr) << ToString(t.Type);
    for (const UpgradeParamConfig& t : b.UpgradeTruckParamConfig)
        EXPECT_TRUE(t.FindLevel(0) != nullptr || t.FindLevel(1) != nullptr) << ToString(t.Type);

    // A restarted tutorial resumes at routines 4, 9, 12 and 19.
    std::vector<TutorialStepAction> routines = Routines(b);
    // An assertion that stops the test, because routines[19] needs at least 20 entries and would
    // otherwise read past the end.
    ASSERT_GT(routines.size(), 19u);
    // These are positions in the filtered list. A counted step inserted before position 4 shifts
    // all four, so the data and the restart positions have to change together.
    EXPECT_EQ(routines[4], TutorialStepAction::WaitForEnemiesDie_1);
    EXPECT_EQ(routines[9], TutorialStepAction::WaitForEnemiesDie_2);
    EXPECT_EQ(routines[12], TutorialStepAction::ContinueSpawn);
    EXPECT_EQ(routines[19], TutorialStepAction::WaitForEnemiesDie_4);
    EXPECT_EQ(routines.back(), TutorialStepAction::TutorialFinish);
}

// Every tip of every level's guide is in both text tables, in Russian and English.
TEST(GameConfigs, EveryGuideTipIsInBothTextTables) {
    GameConfigs configs = GameConfigs::Load(STACKADE_DATA_DIR);
    configs.Balances.SetDefaultBalance();
    std::set<int> regions;
    for (const TutorialConfig& step : configs.Balances.DefaultBalance().Tutorial) {
        // Recorded before the empty-tip check, so a region whose steps have no tips still counts
        // in the comparison at the end.
        regions.insert(step.Region);
        if (step.StepActionParam2.empty()) continue;
        for (const auto* table : {&configs.Texts.Entries(), &configs.Texts.TutorialEntries()}) {
            const auto entry = std::find_if(table->begin(), table->end(),
                                            [&](const LocalizationData& d) { return d.Token == step.StepActionParam2; });
            // Stops the test here because the entry is dereferenced next; the size check below
            // protects the two index reads in the same way.
            ASSERT_NE(entry, table->end()) << step.StepActionParam2;
            ASSERT_EQ(entry->Translations.size(), 2u) << step.StepActionParam2;
            EXPECT_FALSE(entry->Translations[0].empty()) << step.StepActionParam2;
            // The token is the English tip itself. Rewording a tip therefore means changing the
            // tutorial step, the token and the second translation in both tables.
            EXPECT_EQ(entry->Translations[1], step.StepActionParam2);
        }
    }
    // The first level's guide and a short one for each later compound.
    EXPECT_EQ(regions, (std::set<int>{1, 2, 3}));
}

TEST(GameConfigs, BadFilesAreRefusedWithTheFileAndThePlace) {
    struct Case {
        const char* file;
        const char* expected;
    };
    const Case cases[] = {
        {"malformed.json", "malformed.json: line 4, column 3: malformed JSON"},
        {"unknown_field.json", "unknown_field.json: _defaultBalance.Points[0].Levels[0].Parms: unknown field"},
        {"wrong_type.json", "wrong_type.json: _defaultBalance.MaxLevels: expected a whole number, found a text"},
        {"unknown_enum.json", "unknown_enum.json: _defaultBalance.Points[1].Type: 99 is not a known value"},
    };
    for (const Case& c : cases) {
        const std::string path = kFixtures + c.file;
        std::string error;
        // Either reading the asset or checking the balance may refuse the file. If neither throws,
        // error stays empty and the comparison below fails.
        try {
            auto balances = GameConfigs::LoadAsset<GameBalanceConfigs>(path);
            GameConfigs::CheckBalance(balances.AuthoredBalance(), path, "_defaultBalance");
        } catch (const engine::DataError& e) {
            error = e.what();
        }
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: the message may go on after the expected text.
        EXPECT_EQ(error.rfind(kFixtures + c.expected, 0), 0u) << "got: " << error;
    }
}

// The folder holds just the project settings, so loading gets past that file and stops at the
// balance file.
TEST(GameConfigs, AMissingFileIsNamed) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "stackade-economy-missing";
    // A folder left by an earlier run would make copy_file throw, since by default it does not
    // overwrite.
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(fs::path(STACKADE_DATA_DIR) / GameConfigs::ProjectSettingsFile, dir / GameConfigs::ProjectSettingsFile);
    std::string error;
    try {
        GameConfigs::Load(dir.string());
    } catch (const engine::DataError& e) {
        error = e.what();
    }
    // An expectation, not an assertion, so the clean-up below runs even when it fails.
    EXPECT_EQ(error.rfind((dir / GameConfigs::BalanceFile).string() + ": cannot open the file", 0), 0u) << error;
    fs::remove_all(dir);
}
