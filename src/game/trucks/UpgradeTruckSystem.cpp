/*
 * Keeps the current balance entry of each upgradable truck kind and raises it one level per
 * purchase. Init fills the list from the balance, or LoadSave replaces it; the queries look a kind
 * up in that list with Find and in the balance with Config. UpgradeParam copies the next entry
 * over the stored one and then passes the new level on to the preview.
 */
#include "game/trucks/UpgradeTruckSystem.h"

#include "engine/core/Container.h"
#include "engine/log/Log.h"
#include "game/economy/GameBalanceConfigs.h"
#include "game/economy/UpgradeParamConfig.h"
#include "game/trucks/TruckRenderer.h"

namespace game {

void UpgradeTruckSystem::Construct(engine::Container& c) {
    Construct(c.Resolve<GameBalanceConfigs>(), c.Resolve<TruckRenderer>());
}

void UpgradeTruckSystem::Init() {
    if (!_balance) return;
    for (const UpgradeParamConfig& config : _balance->DefaultBalance().UpgradeTruckParamConfig) {
        const ParamValueConfig* first = nullptr;
        for (const ParamValueConfig& e : config.ParamValueConfigs)
            if (e.Level == 0 || e.Level == 1) {
                first = &e;
                break;
            }
        if (!first) {
            engine::Log::Error("Can`t find ParamValueConfig for type {0}", ToString(config.Type));
            return;
        }
        _upgradeParamConfig.push_back({config.Type, *first});
    }
}

// Compares enum numbers, so a further kind counts only if its number lies between GreenTruck and
// OrangeTruck.
bool UpgradeTruckSystem::IsTruckKind(GameParamType type) {
    const int t = static_cast<int>(type);
    return t >= static_cast<int>(GameParamType::GreenTruck) && t <= static_cast<int>(GameParamType::OrangeTruck);
}

const UpgradableParam* UpgradeTruckSystem::Find(GameParamType type) const {
    for (const UpgradableParam& p : _upgradeParamConfig)
        if (p.GameParamType == type) return &p;
    return nullptr;
}

const UpgradeParamConfig* UpgradeTruckSystem::Config(GameParamType type) const {
    if (!_balance) return nullptr;
    for (const UpgradeParamConfig& c : _balance->DefaultBalance().UpgradeTruckParamConfig)
        if (c.Type == type) return &c;
    return nullptr;
}

int UpgradeTruckSystem::GetLevel(GameParamType type) const {
    const UpgradableParam* p = Find(type);
    const UpgradeParamConfig* c = Config(type);
    // The stored level counts only if the balance still has it: a saved level 5 in a table that
    // ends at 3 gives 0, and the truck reads as not bought.
    const ParamValueConfig* entry = p && c ? c->FindLevel(p->ParamValueConfig.Level) : nullptr;
    return entry ? entry->Level : 0;
}

int UpgradeTruckSystem::GetPrice(GameParamType type) const {
    const UpgradableParam* p = Find(type);
    // Read from the stored copy, not the balance, so a loaded save brings its own price.
    return p ? p->ParamValueConfig.Price : 0;
}

bool UpgradeTruckSystem::CanUpgrade(GameParamType type) const {
    const UpgradableParam* p = Find(type);
    const UpgradeParamConfig* c = Config(type);
    return IsTruckKind(type) && p && c && c->FindLevel(p->ParamValueConfig.Level + 1);
}

bool UpgradeTruckSystem::IsCap(GameParamType type) const {
    const UpgradableParam* p = Find(type);
    // An unknown kind is neither upgradable nor at its cap: both CanUpgrade and IsCap answer false
    // for it.
    if (!p || !IsTruckKind(type)) return false;
    const UpgradeParamConfig* c = Config(type);
    return !c || !c->FindLevel(p->ParamValueConfig.Level + 1);
}

float UpgradeTruckSystem::GetParamValue(GameParamType type, int nextLevel) const {
    const UpgradableParam* p = Find(type);
    if (!p || !_balance) return 0.0f;
    // At level 1, nextLevel 0 reads the reward of level 1 and nextLevel 1 that of level 2.
    const int level = p->ParamValueConfig.Level + nextLevel;
    for (const TruckConfig& t : _balance->DefaultBalance().TruckConfigs)
        if (t.TruckType == type)
            for (const TruckLevelConfig& l : t.TruckLevelConfigs)
                if (l.Level == level) return static_cast<float>(l.Reward);
    return 0.0f;
}

void UpgradeTruckSystem::UpgradeParam(GameParamType type) {
    UpgradableParam* p = nullptr;
    for (UpgradableParam& e : _upgradeParamConfig)
        if (e.GameParamType == type) p = &e;
    const UpgradeParamConfig* c = Config(type);
    const ParamValueConfig* next = p && c ? c->FindLevel(p->ParamValueConfig.Level + 1) : nullptr;
    // At the last level there is no next entry, and neither the list nor the preview changes.
    if (!next) return;
    p->ParamValueConfig = *next;
    // The new entry must be stored first, because the preview is given GetLevel. The burst comes
    // last, because SetTruckVisual stops a running one.
    UpdateTruckRenderer(type, false);
    if (_truckRenderer) _truckRenderer->PlayUpgradeEffect();
}

void UpgradeTruckSystem::UpdateTruckRenderer(GameParamType type, bool setDefaultRotation) {
    if (_truckRenderer) _truckRenderer->SetTruckVisual(type, GetLevel(type), setDefaultRotation);
}

nlohmann::json UpgradeTruckSystem::DumpState() const {
    nlohmann::json list = nlohmann::json::array();
    for (const UpgradableParam& p : _upgradeParamConfig)
        list.push_back({{"type", ToString(p.GameParamType)},
                        {"level", p.ParamValueConfig.Level},
                        {"price", p.ParamValueConfig.Price},
                        {"value", GetParamValue(p.GameParamType, 0)}});
    return list;
}

}  // namespace game
