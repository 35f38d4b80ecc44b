// The weapon station template with its upgrade pad, placed in the first level far from the
// level's own objects and taken up as a level load takes up its stations. A stand-in player
// steps on and off the pad.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "../../support/TempDataDir.h"
#include "../points/StationsTestSupport.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/defence/UpgradeWeaponPointView.h"
#include "game/defence/WeaponView.h"
#include "game/economy/GameProgress.h"
#include "game/fx/FxFactory.h"

using namespace points_test;
using engine::Vec3;

namespace {

constexpr Vec3 Site(60, 0, 60);

// What a station level gives: Damage, AmmoReduce, AttackSpeed (the balance's ShootWeapon levels).
struct WeaponLevel {
    int damage;
    float ammoReduce, attackSpeed;
};
const WeaponLevel Levels[] = {{10, 3.0f, 0.4f}, {15, 3.5f, 0.33f}, {22, 4.0f, 0.25f}};

struct UpgradeScene : StationsScene {
    explicit UpgradeScene(std::string dataDir = STACKADE_DATA_DIR) : StationsScene(std::move(dataDir)) {
        const engine::Template* t = project.GetPrefabs().Find("BaseWeapon");
        if (!t) return;
        engine::GameObject* root = t->Instantiate(LevelRoot(), installer.Container());
        root->GetTransform().SetPosition(Site);
        Get<LevelSystem>().RestartLevel();
        weapon = root->GetComponent<BaseWeapon>();
        pad = root->GetComponentInChildren<UpgradeWeaponPointView>();
    }
    void SetHard(float v) { Get<GameParamFactory>().GetParam<GameSystem>(GameParamType::Hard)->SetValue(v, true); }
    float Hard() { return installer.Game().Currency(GameParamType::Hard); }
    std::string Label() { return pad->Owner()->Find("Label/Text")->GetComponent<engine::Text>()->GetText(); }
    float Fill() { return pad->Owner()->Find("Label/Bar/Fill")->GetComponent<engine::Image>()->FillAmount(); }
    // The amounts paid, one per step, while the player stays for `seconds`.
    std::vector<float> Watch(float seconds) {
        std::vector<float> out;
        float before = Hard();
        for (int i = 0, n = static_cast<int>(seconds * 60.0f); i < n; ++i) {
            Frames(1);
            if (Hard() < before) out.push_back(before - Hard());
            before = Hard();
        }
        return out;
    }
    // Frames until `steps` steps are paid (at most two seconds); false when they were not.
    bool PayUntil(std::size_t steps) {
        std::size_t paid = 0;
        for (int i = 0; i < 120 && paid < steps; ++i) paid += Watch(1.0f / 60.0f).size();
        return paid == steps;
    }
    // Only the look of `level` shows, standing at its place.
    void ExpectLook(int level) {
        const auto& models = pad->Models();
        ASSERT_EQ(models.size(), 3u);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(models[i]->Owner()->ActiveSelf(), i == level) << "look " << i;
        EXPECT_NEAR(models[level]->LocalPosition().y, 0.0f, 1e-4f);
    }
    void ExpectWeaponLevel(int level) {
        EXPECT_EQ(weapon->Level(), level);
        EXPECT_EQ(weapon->Damage().Amount(), Levels[level].damage);
        EXPECT_FLOAT_EQ(weapon->ShootInterval()->TargetValue(), Levels[level].ammoReduce);
        EXPECT_FLOAT_EQ(weapon->ShootProgress()->TargetValue(), Levels[level].attackSpeed);
    }

    BaseWeapon* weapon = nullptr;
    UpgradeWeaponPointView* pad = nullptr;
};

}  // namespace

TEST(UpgradeWeaponPoint, EachPaidLevelUpgradesTheStationUntilTheLastStaysBought) {
    UpgradeScene g;
    ASSERT_NE(g.pad, nullptr);
    ASSERT_EQ(g.pad->Weapon(), g.weapon);
    EXPECT_EQ(g.pad->Config(), g.Get<GameBalanceConfigs>().DefaultBalance().FindPoint(PointType::Weapon));
    g.ExpectLook(0);
    g.ExpectWeaponLevel(0);
    EXPECT_EQ(g.Label(), "10<br><sprite name=Hard>");
    g.SetHard(100);

    struct Case {
        float price;
        const char* label;  // afterwards
        bool bought;
    };
    const Case cases[] = {{10, "25<br><sprite name=Hard>", false}, {25, "MAX", true}};
    float hard = 100;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(testing::Message() << "from level " << i);
        const std::size_t effects = g.Get<FxFactory>().LiveCount();
        g.StepOn(*g.pad);
        if (i == 0) {
            // Off and on again before the first step: two drains pay in turn, one upgrades.
            g.Frames(2);
            g.StepOff();
            g.Frames(2);
            g.StepOn(*g.pad);
        }
        const std::vector<float> paid = g.Watch(3.0f);
        EXPECT_FLOAT_EQ(std::accumulate(paid.begin(), paid.end(), 0.0f), cases[i].price);
        // Prices up to UseSpendMoneyValueAfter are paid one at a time.
        if (i == 1) {
            EXPECT_EQ(paid, std::vector<float>(static_cast<std::size_t>(cases[i].price), 1.0f));
        }
        hard -= cases[i].price;
        EXPECT_FLOAT_EQ(g.Hard(), hard);
        EXPECT_EQ(g.pad->Level(), i + 1);
        g.ExpectWeaponLevel(i + 1);
        g.ExpectLook(i + 1);
        EXPECT_NEAR(g.pad->Models()[i]->LocalPosition().y, -3.0f, 1e-4f) << "the old look sank";
        EXPECT_EQ(g.Get<FxFactory>().LiveCount(), effects + 1) << "the new look rose in an effect";
        EXPECT_EQ(g.Label(), cases[i].label);
        EXPECT_EQ(g.pad->IsBought(), cases[i].bought);
        EXPECT_FALSE(g.pad->PlayerInside());
        EXPECT_TRUE(g.Watch(0.5f).empty()) << "the next level waits until the player steps on again";
        g.StepOff();
        g.Seconds(3.0f);  // the effect has gone back
    }

    // At the last level stepping on starts no spending.
    g.StepOn(*g.pad);
    EXPECT_TRUE(g.Watch(1.0f).empty());
    EXPECT_TRUE(g.pad->IsBought());
    EXPECT_EQ(g.pad->Level(), 2);
    g.ExpectWeaponLevel(2);
}

TEST(UpgradeWeaponPoint, WithoutEnoughHardTheDrainPaysWhatThereIsAndEnds) {
    struct Case {
        float hard;
        int paid;
        int level;  // afterwards
    };
    // The last coin that completes the price still upgrades the station.
    const Case cases[] = {{0, 0, 0}, {4, 4, 0}, {10, 10, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hard " << c.hard);
        UpgradeScene g;
        ASSERT_NE(g.pad, nullptr);
        g.SetHard(c.hard);
        g.StepOn(*g.pad);
        g.Seconds(2.0f);
        EXPECT_FLOAT_EQ(g.Hard(), 0.0f);
        EXPECT_EQ(g.pad->Level(), c.level);
        g.ExpectWeaponLevel(c.level);
        g.ExpectLook(c.level);
        if (c.level > 0) continue;
        EXPECT_EQ(g.pad->GetRemainingMoney(), c.paid);
        EXPECT_NEAR(g.Fill(), c.paid / 10.0f, 1e-4f);

        // The drain has ended: money arriving meanwhile is not taken until the player steps on again.
        g.SetHard(100);
        EXPECT_TRUE(g.Watch(1.0f).empty());
        g.StepOff();
        g.Frames(2);
        g.StepOn(*g.pad);
        g.Seconds(2.0f);
        EXPECT_FLOAT_EQ(g.Hard(), 100.0f - static_cast<float>(10 - c.paid));
        g.ExpectWeaponLevel(1);
    }
}

TEST(UpgradeWeaponPoint, SteppingOffStopsBuyingAndAnOverpaidPriceStillUpgrades) {
    UpgradeScene g;
    ASSERT_NE(g.pad, nullptr);
    g.SetHard(100);
    g.pad->Prices.at(0).Target = 40;
    g.StepOn(*g.pad);
    ASSERT_TRUE(g.PayUntil(5));
    g.StepOff();
    // A step already waiting when the player left is still paid; then the drain ends.
    const std::size_t more = g.Watch(1.0f).size();
    EXPECT_LE(more, 1u);
    EXPECT_FLOAT_EQ(g.Hard(), 100.0f - 5.0f - static_cast<float>(more));
    EXPECT_EQ(g.pad->Level(), 0);
    EXPECT_TRUE(g.Watch(1.0f).empty());

    // What is left is a coin and a half: the second coin pays more than is owed, and the
    // player steps off at once; the station is upgraded all the same.
    g.pad->Prices.at(0).Target = g.pad->Prices.at(0).Current + 1.5f;
    g.StepOn(*g.pad);
    ASSERT_TRUE(g.PayUntil(2));
    g.StepOff();
    g.Seconds(1.5f);
    EXPECT_EQ(g.pad->Level(), 1);
    g.ExpectWeaponLevel(1);
    g.ExpectLook(1);
    EXPECT_FALSE(g.pad->IsBought()) << "the next level can be bought";
}

TEST(UpgradeWeaponPoint, TheLevelLoadShowsTheLookOfThePadsLevelAndSetsTheStationToIt) {
    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE(testing::Message() << "start level " << level);
        testing_support::TempDataDir data;
        data.EditJson("defence/WeaponUpgradePoint.json",
                      [level](nlohmann::json& j) { j["components"][0]["_startLevel"] = level; });
        UpgradeScene g(data.Dir());
        ASSERT_NE(g.pad, nullptr);
        EXPECT_EQ(g.pad->Level(), level);
        g.ExpectLook(level);
        g.ExpectWeaponLevel(level);
        EXPECT_EQ(g.Label(), level == 0 ? "10<br><sprite name=Hard>" : level == 1 ? "25<br><sprite name=Hard>" : "MAX");

        // A pad past its last price takes nothing.
        if (level < 2) continue;
        g.SetHard(100);
        g.StepOn(*g.pad);
        EXPECT_TRUE(g.Watch(1.0f).empty());
        g.ExpectWeaponLevel(2);
    }
}
