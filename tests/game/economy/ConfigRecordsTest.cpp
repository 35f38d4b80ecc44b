/*
 * Reads small JSON texts into the economy records and checks what they answer, above all when the
 * thing asked for is absent. A missing parameter gives 1, a missing text gives its own token and a
 * missing sprite gives the placeholder, so callers get a usable value instead of an error. The
 * last two tests cover state that changes through calls: the default balance and the player's
 * settings.
 */
#include <gtest/gtest.h>

#include "engine/data/JsonReader.h"
#include "game/economy/BasePointConfig.h"
#include "game/economy/GameBalanceConfigs.h"
#include "game/economy/GameResources.h"
#include "game/economy/GameSettings.h"
#include "game/economy/Localization.h"

using namespace game;

namespace {
// T must be default-constructible, since the JSON is read into a fresh record. The text comes from
// the argument; the file name is just a label for the parser.
template <class T>
T Read(const char* json) {
    T record;
    engine::JsonReader::Parse(json, "test.json").ReadInto(record);
    return record;
}
}  // namespace

// The two fallbacks apply in turn. Level 5 is not in the table, so level 2 answers: Price is 30
// and Damage 7. Level 0 exists but has no Damage, so the result is 1 and the later levels are not
// searched.
TEST(BasePointConfig, GetParamFallsBackToTheLastLevelAndToOne) {
    const auto config = Read<BasePointConfig>(R"({"Type": 22, "Levels": [
        {"Level": 0, "Params": [{"ParamType": 17, "BaseValue": 10}]},
        {"Level": 1, "Params": [{"ParamType": 17, "BaseValue": 20}]},
        {"Level": 2, "Params": [{"ParamType": 17, "BaseValue": 30}, {"ParamType": 54, "BaseValue": 7}]}]})");
    struct Case {
        int level;
        GameParamType type;
        float expected;
    };
    const Case cases[] = {
        {1, GameParamType::Price, 20},
        {5, GameParamType::Price, 30},  // beyond the table: the last level
        {0, GameParamType::Damage, 1},  // not listed at that level: 1, not 0
        {5, GameParamType::Damage, 7},
    };
    for (const Case& c : cases) {
        ParamConfig p = config.GetParam(c.level, c.type);
        EXPECT_EQ(p.ParamType, c.type);
        EXPECT_FLOAT_EQ(p.BaseValue, c.expected) << "level " << c.level << " " << ToString(c.type);
    }
    // With no levels there is no last one to fall back on, and the answer is still 1.
    EXPECT_FLOAT_EQ(BasePointConfig{}.GetParam(0, GameParamType::Timer).BaseValue, 1);
    // FindLevel is exact, so callers must handle null for a level beyond the table.
    EXPECT_EQ(config.FindLevel(5), nullptr);
}

// Translations are picked by language index: Initialize moves from -1 to the second text, and Ru
// reads the first. The token "play" is listed twice and the first entry wins. "short" has one
// translation, so the second language falls back to the token.
TEST(Localization, ExactTokenInTheCurrentLanguageElseTheToken) {
    auto texts = Read<Localization>(R"({"_localizationData": [
        {"Token": "play", "Translations": ["ИГРАТЬ", "PLAY"]},
        {"Token": "play", "Translations": ["второй", "second"]},
        {"Token": "short", "Translations": ["только"]}], "_language": -1})");
    EXPECT_EQ(texts.Get("play"), "play");  // no language chosen yet
    texts.Initialize();
    EXPECT_EQ(texts.Get("play"), "PLAY");
    EXPECT_EQ(texts.Get("Play"), "Play");
    EXPECT_EQ(texts.Get("missing_token"), "missing_token");
    EXPECT_EQ(texts.Get("short"), "short");
    texts.SetLanguage(Language::Ru);
    EXPECT_EQ(texts.Get("play"), "ИГРАТЬ");
}

// An enumeration value is looked up by its name, and names are case-sensitive: "soft" misses
// "Soft" and gets the placeholder.
TEST(GameResources, SpritesByNameOrEnumerationElseThePlaceholder) {
    const auto resources = Read<GameResources>(R"({
        "_sprites": [{"Name": "Soft", "Image": "Icons/Soft.png"}, {"Name": "Hard", "Image": "Icons/Hard.png"}],
        "_placeholder": {"Name": "Placeholder", "Image": "Icons/Placeholder.png"}})");
    EXPECT_EQ(resources.GetSprite(GameParamType::Hard).Image, "Icons/Hard.png");
    EXPECT_EQ(resources.GetSprite("Soft").Image, "Icons/Soft.png");
    EXPECT_EQ(resources.GetSprite("soft").Name, "Placeholder");
    EXPECT_EQ(resources.GetSprite(GameParamType::Ammo).Name, "Placeholder");
}

TEST(GameBalanceConfigs, DefaultBalanceIsEmptyUntilSet) {
    auto balances = Read<GameBalanceConfigs>(R"({"_defaultBalance": {"StartSoft": 75, "MaxLevels": 3}})");
    EXPECT_FLOAT_EQ(balances.DefaultBalance().StartSoft, 0);
    // Reading the JSON does not make the balance current. Until this call DefaultBalance() reports
    // a StartSoft of 0, not 75.
    balances.SetDefaultBalance();
    EXPECT_FLOAT_EQ(balances.DefaultBalance().StartSoft, 75);
}

// Each of the three setters saves once. Music and sound share one event, hence 2, and
// notifications have their own.
TEST(GameSettings, SettersSaveAndNotify) {
    int saves = 0, sound = 0, notifications = 0;
    GameSettings settings([&] { ++saves; });
    settings.SoundChangedEvent.Listen([&] { ++sound; });
    settings.NotificationsEvent.Listen([&] { ++notifications; });
    EXPECT_TRUE(settings.IsDisablePushNotifications());
    settings.SetMuteMusic(true);
    settings.SetMuteSound(true);
    settings.SetDisablePushNotification(false);
    EXPECT_EQ(saves, 3);
    EXPECT_EQ(sound, 2);
    EXPECT_EQ(notifications, 1);
    // Built without a save callback; CopyFrom still carries over the three flags.
    GameSettings copy;
    copy.CopyFrom(settings);
    EXPECT_TRUE(copy.IsMuteMusic());
    EXPECT_TRUE(copy.IsMuteSound());
    EXPECT_FALSE(copy.IsDisablePushNotifications());
}
