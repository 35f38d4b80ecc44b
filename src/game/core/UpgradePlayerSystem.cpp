/*
 * Holds a list that pairs each parameter type with a copy of the balance row bought for it, and
 * pushes the rows' values to the player and the visitors. Queries find the entry by type, find the
 * balance table of the same type, and ask that table for a row by level. UpgradeParam swaps the
 * stored row for the next one, applies its value and then sends the events. The collaborators must
 * be set before AddFirstLevels or LoadSave fills the list, and while it is empty prices, levels
 * and values read 0.
 */
#include "game/core/UpgradePlayerSystem.h"

#include <utility>

#include "engine/core/Container.h"
#include "engine/log/Log.h"
#include "game/base/GameEvents.h"
#include "game/core/AppEventProvider.h"
#include "game/core/LevelSystem.h"
#include "game/economy/GameBalanceConfigs.h"
#include "game/economy/ICustomers.h"
#include "game/economy/IPlayerParams.h"
#include "game/economy/UpgradeParamConfig.h"

namespace game {

void UpgradePlayerSystem::Construct(engine::Container& c) {
    Construct(c.Resolve<GameBalanceConfigs>(), c.Resolve<IPlayerParams>(), c.Resolve<ICustomers>(),
              c.Resolve<AppEventProvider>());
    // The callback captures this, so the subscription is kept in a member and lasts no longer than
    // the system.
    if (auto* levels = c.Resolve<LevelSystem>())
        _allInited = levels->OnAllInited.Subscribe([this] { ChangeAllParamValue(); });
}

// The pointers are borrowed, and each one is tested for null where it is used.
void UpgradePlayerSystem::Construct(const GameBalanceConfigs* balance, IPlayerParams* player, ICustomers* customers,
                                    AppEventProvider* events) {
    _balance = balance;
    _playerView = player;
    _aiFactory = customers;
    _provider = events;
}

void UpgradePlayerSystem::AddFirstLevels() {
    if (!_balance) return;
    for (const UpgradeParamConfig& config : _balance->DefaultBalance().UpgradePlayerParamConfig) {
        const ParamValueConfig* first = config.FindLevel(1);
        if (!first) {
            engine::Log::Error("Can`t find ParamValueConfig 1 level for type {0}", ToString(config.Type));
            return;
        }
        // The row is copied, not referenced, so the entry carries its own level, price and value
        // from here on.
        _upgradeParamConfig.push_back({config.Type, *first});
    }
}

// The values applied are those stored in the saved entries; they are not looked up again in the
// balance, so a saved value counts even where the table now holds another.
void UpgradePlayerSystem::LoadSave(std::vector<UpgradableParam> params) {
    _upgradeParamConfig = std::move(params);
    ChangeAllParamValue();
}

void UpgradePlayerSystem::ChangeAllParamValue() {
    if (!_playerView) return;
    for (const UpgradableParam& p : _upgradeParamConfig)
        _playerView->ChangeParamValue(p.GameParamType, p.ParamValueConfig.Value);
}

// CanUpgrade and IsCap both ask this first, so any other type is neither upgradable nor capped.
bool UpgradePlayerSystem::IsUpgradable(GameParamType type) {
    switch (type) {
        case GameParamType::CriminalCapacity:
        case GameParamType::ItemCapacity:
        case GameParamType::PlayerSpeed:
        case GameParamType::Health:
        case GameParamType::CustomerSpeed:
        case GameParamType::Room1Income:
        case GameParamType::Room1Speed:
        case GameParamType::Room2Income:
        case GameParamType::Room2Speed:
        case GameParamType::Room3Income: return true;
        default: return false;
    }
}

const UpgradableParam* UpgradePlayerSystem::Find(GameParamType type) const {
    for (const UpgradableParam& p : _upgradeParamConfig)
        if (p.GameParamType == type) return &p;
    return nullptr;
}

const UpgradeParamConfig* UpgradePlayerSystem::Config(GameParamType type) const {
    if (!_balance) return nullptr;
    for (const UpgradeParamConfig& c : _balance->DefaultBalance().UpgradePlayerParamConfig)
        if (c.Type == type) return &c;
    return nullptr;
}

// The price comes from the row held now, not from the next level's row. A type with no entry costs
// 0.
int UpgradePlayerSystem::GetPrice(GameParamType type) const {
    const UpgradableParam* p = Find(type);
    return p ? p->ParamValueConfig.Price : 0;
}

// The stored level is looked up in the balance table before it is returned, so an entry whose
// level the table does not have reads 0, as does a type with no entry.
int UpgradePlayerSystem::GetLevel(GameParamType type) const {
    const UpgradableParam* p = Find(type);
    const UpgradeParamConfig* c = Config(type);
    const ParamValueConfig* entry = p && c ? c->FindLevel(p->ParamValueConfig.Level) : nullptr;
    return entry ? entry->Level : 0;
}

// nextLevel is an offset from the level held, not a level. With level 3 held, 0 reads row 3 and 1
// reads row 4; a row that does not exist gives 0.
float UpgradePlayerSystem::GetParamValue(GameParamType type, int nextLevel) const {
    const UpgradableParam* p = Find(type);
    const UpgradeParamConfig* c = Config(type);
    const ParamValueConfig* entry = p && c ? c->FindLevel(p->ParamValueConfig.Level + nextLevel) : nullptr;
    return entry ? entry->Value : 0.0f;
}

bool UpgradePlayerSystem::CanUpgrade(GameParamType type) const {
    if (!IsUpgradable(type)) return false;
    const UpgradableParam* p = Find(type);
    const UpgradeParamConfig* c = Config(type);
    return p && c && c->FindLevel(p->ParamValueConfig.Level + 1);
}

// Not the plain opposite of CanUpgrade: a type outside the upgradable set gives false from both.
// For an upgradable type, a missing table, a missing entry or no row above the current one all
// count as capped.
bool UpgradePlayerSystem::IsCap(GameParamType type) const {
    if (!IsUpgradable(type)) return false;
    const UpgradeParamConfig* c = Config(type);
    if (!c) return true;
    const UpgradableParam* p = Find(type);
    return !p || !c->FindLevel(p->ParamValueConfig.Level + 1);
}

// Routes one value to whoever uses it: four types go to the player, the visitors' speed goes to
// the customers' side.
void UpgradePlayerSystem::Apply(GameParamType type, float value) {
    switch (type) {
        case GameParamType::CriminalCapacity:
        case GameParamType::ItemCapacity:
        case GameParamType::PlayerSpeed:
        case GameParamType::Health:
            if (_playerView) _playerView->ChangeParamValue(type, value);
            break;
        case GameParamType::CustomerSpeed:
            if (_aiFactory) _aiFactory->SetCustomersSpeed(value);
            break;
        default: break;  // the room multipliers are read where they act
    }
}

void UpgradePlayerSystem::UpgradeParam(GameParamType type) {
    UpgradableParam* p = nullptr;
    for (UpgradableParam& e : _upgradeParamConfig)
        if (e.GameParamType == type) p = &e;
    if (!p) return;
    const UpgradeParamConfig* c = Config(type);
    const ParamValueConfig* next = c ? c->FindLevel(p->ParamValueConfig.Level + 1) : nullptr;
    if (!next) return;
    // The stored row changes before the value is applied and the events go out, so a listener that
    // asks for the level or price already gets the new one. next points into the balance table, so
    // it stays valid after this copy.
    p->ParamValueConfig = *next;
    Apply(type, next->Value);
    if (_provider) {
        // The analytics event carries the type that was raised; the tutorial event carries no
        // argument.
        _provider->TriggerEvent(AppEventType::Analytics, GameEvents::BuyUpgrade, {type});
        _provider->TriggerEvent(AppEventType::Tutorial, GameEvents::BuyUpgrade);
    }
}

nlohmann::json UpgradePlayerSystem::DumpState() const {
    // Made an array explicitly, so an empty list dumps as [] and not as null.
    nlohmann::json list = nlohmann::json::array();
    for (const UpgradableParam& p : _upgradeParamConfig)
        list.push_back({{"type", ToString(p.GameParamType)},
                        {"level", p.ParamValueConfig.Level},
                        {"price", p.ParamValueConfig.Price},
                        {"value", p.ParamValueConfig.Value}});
    return list;
}

}  // namespace game
