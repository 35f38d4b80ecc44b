// The stored snapshot text: exactly the documented shape when written, and read back the
// same from any faithful writer of that shape.
#include <gtest/gtest.h>

#include "game/save/SaveJson.h"
#include "game/save/Snapshot.h"

using namespace game;
using G = GameParamType;

namespace {

// Checks the snapshot's text format from both sides: ToJson against a literal text, FromJson
// against foreign, partial and broken ones. Sample supplies the records, ExpectSameRecords
// compares them, and SaveJson's direct writer is held to the output of its JSON trees. The
// player's upgrades stay empty and the second station holds zeros, so empty lists and defaults are
// covered too. The expected texts spell out these exact values, so a change to a record here has
// to be made there as well.
Snapshot Sample() {
    Snapshot s;
    s.GameData.Params = {{G::Level, 3}, {G::Soft, 250.5f}, {G::CurrentWaveOnLevel, 0.1f}};
    s.PointsData.Points = {{2, 4, 1, true, PointType::BuyPoint, 40}, {2, 5, 0, false, PointType::MoneyStore, 0}};
    s.FlagData.Flags = {GameFlag::TutorialFinished, GameFlag::BuyNewWeapon};
    s.PoliceSystemData.UpgradableParams = {{G::ClerkCount, {2, 150, 1.5f}}};
    s.UpgradeTruckData.UpgradableParams = {{G::GreenTruck, {4, 0, 0.1f}}};
    return s;
}

// Compares the record lists only, not the Level and Region members beside them, so a text whose
// inner Level is 9 still counts as the same.
void ExpectSameRecords(const Snapshot& a, const Snapshot& b) {
    EXPECT_EQ(a.GameData.Params, b.GameData.Params);
    EXPECT_EQ(a.PointsData.Points, b.PointsData.Points);
    EXPECT_EQ(a.FlagData.Flags, b.FlagData.Flags);
    EXPECT_EQ(a.PoliceSystemData.UpgradableParams, b.PoliceSystemData.UpgradableParams);
    EXPECT_EQ(a.UpgradePlayerData.UpgradableParams, b.UpgradePlayerData.UpgradableParams);
    EXPECT_EQ(a.UpgradeTruckData.UpgradableParams, b.UpgradeTruckData.UpgradableParams);
}

// The staff list is written twice: as this nested object and, escaped, as the text under
// _aiPolicemanData.
const char* const Staff = R"({"UpgradableParams":[{"GameParamType":24,"ParamValueConfig":{"Level":2,"Price":150,"Value":1.5}}]})";

}  // namespace

TEST(Snapshot, WritesTheDocumentedText) {
    Snapshot s = Sample();
    // Apart from the staff object, each part is JSON inside a JSON string, hence the escaped
    // quotes. Enums are stored as numbers, here Level 10, Soft 1 and CurrentWaveOnLevel 58, so
    // renumbering them would change what old saves mean. A float keeps a fraction (3.0) and its
    // short form (0.1, not 0.10000000149011612), while integer fields such as Price have none.
    const std::string expected =
        std::string(R"({"PoliceSystemData":)") + Staff +
        R"(,"_gameDataStr":"{\"Level\":0,\"Params\":[{\"Type\":10,\"Value\":3.0},{\"Type\":1,\"Value\":250.5},{\"Type\":58,\"Value\":0.1}]}")"
        R"(,"_pointsDataStr":"{\"Region\":0,\"Points\":[{\"Region\":2,\"Id\":4,\"Level\":1,\"IsBought\":true,\"Type\":7,\"RemainingMoney\":40},)"
        R"({\"Region\":2,\"Id\":5,\"Level\":0,\"IsBought\":false,\"Type\":21,\"RemainingMoney\":0}]}")"
        R"(,"_flagsDataStr":"{\"Flags\":[1,8]}")"
        R"(,"_aiPolicemanData":"{\"UpgradableParams\":[{\"GameParamType\":24,\"ParamValueConfig\":{\"Level\":2,\"Price\":150,\"Value\":1.5}}]}")"
        R"(,"_upgradePlayerData":"{\"UpgradableParams\":[]}")"
        R"(,"_upgradeTruckData":"{\"UpgradableParams\":[{\"GameParamType\":40,\"ParamValueConfig\":{\"Level\":4,\"Price\":0,\"Value\":0.1}}]}"})";
    EXPECT_EQ(s.ToJson(), expected);
    ExpectSameRecords(Snapshot::FromJson(expected), Sample());
}

TEST(Snapshot, AKeptSnapshotWritesWhatAFreshOneWrites) {
    // The save keeps one snapshot and refills its texts in place: a text that shrinks must
    // leave nothing of the longer one before it.
    Snapshot kept = Sample();
    // 42 stations with long amounts and 30 flags against the sample's two of each, so both inner
    // texts shrink on the second write.
    for (int i = 0; i < 40; ++i) kept.PointsData.Points.push_back({2, 10 + i, 3, true, PointType::BuyPoint, 1234567});
    kept.FlagData.Flags.assign(30, GameFlag::TutorialFinished);
    // A copy, so the second ToJson on the same snapshot cannot change it.
    const std::string longer = kept.ToJson();
    Snapshot fresh = Sample();
    kept.PointsData = fresh.PointsData;
    kept.FlagData = fresh.FlagData;
    const std::string& again = kept.ToJson();
    EXPECT_LT(again.size(), longer.size());
    EXPECT_EQ(again, fresh.ToJson());
    ExpectSameRecords(Snapshot::FromJson(again), Sample());
}

TEST(Snapshot, RecordTextsMatchTheJsonTreesOfTheSameRecords) {
    // Every float form the records hold, printed without a tree and through one.
    GameData data;
    // Both zeros, a whole number, exact and inexact fractions, small and large exponents, 2 to the
    // 24th and the largest finite float: the places where two number printers are most likely to
    // differ.
    const float values[] = {0.0f, -0.0f, 3.0f, 250.5f, 0.1f, 1.0f / 3.0f, 1e-5f, 16777216.0f, 1e20f, -7.25e-3f, 3.4028235e38f};
    for (float v : values) data.Params.push_back({G::Soft, v});
    std::string text;
    SaveJson::WriteText(data, text);
    EXPECT_EQ(text, SaveJson::Write(data).dump());
    Snapshot s = Sample();
    text.clear();
    SaveJson::WriteText(s.PointsData, text);
    EXPECT_EQ(text, SaveJson::Write(s.PointsData).dump());
    text.clear();
    SaveJson::WriteText(s.UpgradeTruckData, text);
    EXPECT_EQ(text, SaveJson::Write(s.UpgradeTruckData).dump());
}

TEST(Snapshot, ReadsOtherSpacingNumberFormsMemberOrderAndUnknownMembersTheSame) {
    // Another writer: pretty-printed, members reordered, numbers as 3e0 and 250.50, integers
    // as 1.0, members this game does not know, and the staff list only as the nested object.
    const std::string other = R"({
      "_upgradeTruckData" : "{ \"UpgradableParams\" : [ { \"ParamValueConfig\" : { \"Value\" : 1e-1, \"Level\" : 4 }, \"GameParamType\" : 40 } ] }",
      "Version": 7,
      "_flagsDataStr": "{\"Flags\": [1, 8], \"Extra\": true}",
      "_pointsDataStr": "{\"Points\": [{\"Type\": 7, \"RemainingMoney\": 40.0, \"IsBought\": true, \"Id\": 4, \"Level\": 1, \"Region\": 2, \"Note\": \"x\"}, {\"Id\": 5, \"Region\": 2, \"Type\": 21}]}",
      "_gameDataStr": "{\"Params\": [{\"Value\": 3e0, \"Type\": 10}, {\"Type\": 1, \"Value\": 250.50}, {\"Type\": 58, \"Value\": 0.1}], \"Level\": 9}",
      "PoliceSystemData": {"UpgradableParams": [{"GameParamType": 24, "ParamValueConfig": {"Level": 2, "Price": 150, "Value": 1.5}}]}
    })";
    // The gaps are filled by defaults that equal the sample: the truck's Price and station 5's
    // Level, IsBought and RemainingMoney are 0 or false. With no _aiPolicemanData, the staff come
    // from the nested object. 1e-1 gives the same float as 0.1f.
    ExpectSameRecords(Snapshot::FromJson(other), Sample());

    // Missing members keep their defaults; an empty inner text is a missing part.
    const Snapshot empty = Snapshot::FromJson(R"({"_gameDataStr": "", "_pointsDataStr": "{}", "_flagsDataStr": null})");
    // An empty text, an empty object and null all have to give the same as a snapshot never
    // filled.
    ExpectSameRecords(empty, Snapshot{});
}

TEST(Snapshot, UnreadableTextsThrowNamingWhereTheyFail) {
    // The second text is the start of the expected message. Type errors join the path with a dot,
    // as in _gameDataStr.Params[0].Value, the checks of game values with a colon, as in
    // _gameDataStr: Params[1].Value. In that last case soft money of 0 is accepted, so the index
    // names the second record; a Level of 0 is refused.
    const struct {
        std::string text;
        std::string where;
    } cases[] = {
        {"not json", "the snapshot: parse error at line 1, column 2"},
        {"", "the snapshot: parse error"},
        {"[1, 2]", "the snapshot: expected an object, found an array"},
        {"3e03342", "the snapshot: number overflow parsing '3e03342'"},
        {R"({"_gameDataStr": "{\"Params\": [{\"Type\": 1, \"Value\": -1e400}]}"})",
         "_gameDataStr: number overflow parsing '-1e400'"},
        // Values the game cannot turn into its whole numbers, and a level no template answers.
        {R"({"_gameDataStr": "{\"Params\": [{\"Type\": 1, \"Value\": 0}, {\"Type\": 10, \"Value\": 5555555555555551.0}]}"})",
         "_gameDataStr: Params[1].Value: the number is out of range"},
        {R"({"_gameDataStr": "{\"Params\": [{\"Type\": 1, \"Value\": -3e10}]}"})",
         "_gameDataStr: Params[0].Value: the number is out of range"},
        {R"({"_gameDataStr": "{\"Params\": [{\"Type\": 10, \"Value\": 0}]}"})",
         "_gameDataStr: Params[0].Value: the level must be 1 or more, found 0"},
        {R"({"_gameDataStr": 5})", "_gameDataStr: expected a text, found a number"},
        {R"({"_pointsDataStr": "{\"Points\": [ {\"Id\": 1"})", "_pointsDataStr: parse error"},
        {R"({"_gameDataStr": "{\"Params\": [{\"Type\": 1, \"Value\": \"250\"}]}"})",
         "_gameDataStr.Params[0].Value: expected a number, found a text"},
        {R"({"_pointsDataStr": "{\"Points\": [{\"IsBought\": 1}]}"})",
         "_pointsDataStr.Points[0].IsBought: expected true or false, found a number"},
        {R"({"_flagsDataStr": "{\"Flags\": [1e12]}"})", "_flagsDataStr.Flags[0]: the number is out of range"},
        {R"({"PoliceSystemData": {"UpgradableParams": 3}})", "PoliceSystemData.UpgradableParams: expected an array"},
    };
    for (const auto& c : cases) {
        try {
            Snapshot::FromJson(c.text);
            ADD_FAILURE() << "read without complaint: " << c.text;
        } catch (const SaveJson::Error& e) {
            // Matching only at position 0 leaves the parser's own wording after the prefix free.
            // SaveJson::Error is the one type caught: any other exception escapes the loop and
            // fails the test.
            EXPECT_EQ(std::string(e.what()).rfind(c.where, 0), 0u) << e.what();
        }
    }
}
