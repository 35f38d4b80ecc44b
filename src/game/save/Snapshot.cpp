#include "game/save/Snapshot.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "engine/data/JsonText.h"
#include "game/core/GameFlags.h"
#include "game/core/GameSystem.h"
#include "game/economy/GameParam.h"
#include "game/economy/GameParamFactory.h"
#include "game/core/UpgradePlayerSystem.h"
#include "game/save/SaveJson.h"

namespace game {

namespace {
using nlohmann::json;

json Parse(const std::string& text, const std::string& what) {
    try {
        return json::parse(text);
    } catch (const json::exception& e) {
        // A syntax error, or a number too large for a double ("number overflow parsing
        // '1e400'"), without the library's "[json.exception.parse_error.101] " tag.
        std::string message = e.what();
        const std::size_t cut = message.find("] ");
        if (cut != std::string::npos) message = message.substr(cut + 2);
        throw SaveJson::Error(what + ": " + message);
    }
}

template <class T>
void ReadInner(const std::string& text, T& out, const char* member) {
    out = T{};
    if (text.empty()) return;
    const json j = Parse(text, member);
    SaveJson::Read(j, out, member);
}

// The game turns its saved parameters into whole numbers (the level, the money shown), so a
// value beyond what they hold is a damaged save; so is a level before the first, which no
// level template answers.
void CheckParams(const GameData& data) {
    constexpr float largest = 1e9f;
    for (std::size_t i = 0; i < data.Params.size(); ++i) {
        const GameParamsData& p = data.Params[i];
        const std::string at = "_gameDataStr: Params[" + std::to_string(i) + "].Value: ";
        if (!(std::abs(p.Value) <= largest)) throw SaveJson::Error(at + "the number is out of range");
        if (p.Type == GameParamType::Level && p.Value < 1.0f)
            throw SaveJson::Error(at + "the level must be 1 or more, found " + std::to_string(static_cast<int>(p.Value)));
    }
}

// A member that must be a text when present.
void ReadText(const json& outer, const char* member, std::string& out) {
    auto it = outer.find(member);
    if (it == outer.end() || it->is_null()) return;
    if (!it->is_string())
        throw SaveJson::Error(std::string(member) + ": expected a text, found " + SaveJson::KindName(*it));
    out = it->get<std::string>();
}
}  // namespace

void Snapshot::SaveGameData(const GameParamFactory& params) {
    // Refilled in place: the list keeps its memory from one save to the next.
    GameData.Params.clear();
    for (const GameParam* p : params.SavedParams())
        if (dynamic_cast<const GameSystem*>(p->Owner) != nullptr) GameData.Params.push_back({p->Type, p->Value});
}

void Snapshot::SaveGameFlags(const GameFlags& flags) { FlagData.Flags = flags.GetAllFlags(); }
void Snapshot::SaveUpgradePlayerData(const UpgradePlayerSystem& player) {
    UpgradePlayerData.UpgradableParams = player.UpgradableParams();
}

void Snapshot::LoadGameFlags(GameFlags& flags) const {
    for (GameFlag f : FlagData.Flags)
        if (f > GameFlag::None && f < GameFlag::Count) flags.Set(f, true);
}

void Snapshot::LoadGameData(GameParamFactory& params) const {
    // With the event, so that the money counter shows the loaded money at once.
    for (const GameParamsData& d : GameData.Params)
        if (GameParam* p = params.GetParam<GameSystem>(d.Type)) p->SetValue(d.Value, true);
}

void Snapshot::LoadUpgradePlayerData(UpgradePlayerSystem& player) const {
    player.LoadSave(UpgradePlayerData.UpgradableParams);
}

void Snapshot::OnBeforeSerialize() {
    // Cleared, not replaced: each text keeps its memory for the next save.
    auto write = [](const auto& record, std::string& text) {
        text.clear();
        SaveJson::WriteText(record, text);
    };
    write(GameData, _gameDataStr);
    write(PointsData, _pointsDataStr);
    write(FlagData, _flagsDataStr);
    write(PoliceSystemData, _aiPolicemanData);
    write(UpgradePlayerData, _upgradePlayerData);
    write(UpgradeTruckData, _upgradeTruckData);
}

void Snapshot::OnAfterDeserialize() {
    ReadInner(_gameDataStr, GameData, "_gameDataStr");
    CheckParams(GameData);
    ReadInner(_pointsDataStr, PointsData, "_pointsDataStr");
    ReadInner(_flagsDataStr, FlagData, "_flagsDataStr");
    // The inner text is the staff list's own copy; the nested object serves when it is absent.
    if (!_aiPolicemanData.empty()) ReadInner(_aiPolicemanData, PoliceSystemData, "_aiPolicemanData");
    ReadInner(_upgradePlayerData, UpgradePlayerData, "_upgradePlayerData");
    ReadInner(_upgradeTruckData, UpgradeTruckData, "_upgradeTruckData");
}

const std::string& Snapshot::ToJson() {
    OnBeforeSerialize();
    _text.clear();
    _text += "{\"PoliceSystemData\":";
    SaveJson::WriteText(PoliceSystemData, _text);
    const std::pair<const char*, const std::string*> inner[] = {
        {"_gameDataStr", &_gameDataStr},         {"_pointsDataStr", &_pointsDataStr},
        {"_flagsDataStr", &_flagsDataStr},       {"_aiPolicemanData", &_aiPolicemanData},
        {"_upgradePlayerData", &_upgradePlayerData}, {"_upgradeTruckData", &_upgradeTruckData},
    };
    for (const auto& [name, text] : inner) {
        _text += ',';
        engine::JsonText::String(_text, name);
        _text += ':';
        engine::JsonText::String(_text, *text);
    }
    _text += '}';
    return _text;
}

Snapshot Snapshot::FromJson(const std::string& text) {
    const json j = Parse(text, "the snapshot");
    if (!j.is_object()) throw SaveJson::Error(std::string("the snapshot: expected an object, found ") + SaveJson::KindName(j));
    Snapshot s;
    if (auto it = j.find("PoliceSystemData"); it != j.end() && !it->is_null())
        SaveJson::Read(*it, s.PoliceSystemData, "PoliceSystemData");
    ReadText(j, "_gameDataStr", s._gameDataStr);
    ReadText(j, "_pointsDataStr", s._pointsDataStr);
    ReadText(j, "_flagsDataStr", s._flagsDataStr);
    ReadText(j, "_aiPolicemanData", s._aiPolicemanData);
    ReadText(j, "_upgradePlayerData", s._upgradePlayerData);
    ReadText(j, "_upgradeTruckData", s._upgradeTruckData);
    s.OnAfterDeserialize();
    return s;
}

}  // namespace game
