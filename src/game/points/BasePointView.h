#pragma once
// A station: a kind, an identity (ID, Region), a level, a bought flag, prices per level
// that money or goods are paid into, and points it waits for before it shows.
//
// Life of a station: the level template runs Construct() and Init() once, while it builds the
// level (the station has its collaborators then, but no configuration and no identity).
// Then, driven by the PointsFactory, once per configuration:
//   SetConfig(config) -> LoadSave(record) if saved -> Play() -> Tick(dt)...
//   -> Buy(type, value) / CompleteBuy(...) in play -> TearDown().
// A restarted level keeps its object: the factory tears its stations down and configures
// them again. The end of the station's life (OnDestroy, run by the scene) tears the last
// configuration down. A subclass overriding SetConfig or TearDown calls the base's.
//
// Price texts use the text renderer's tags: "<br>" breaks the line, "<sprite name=Soft>"
// shows the currency's icon.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Event.h"
#include "game/base/BaseView.h"
#include "game/base/PointType.h"
#include "game/economy/BasePointConfig.h"
#include "game/economy/GameParamType.h"
#include "game/points/PointPrice.h"

namespace game {

class AppEventProvider;
class GameBalanceConfigs;
class GameProgressFactory;
class GameSystem;
struct PointData;

class BasePointView : public BaseView {
public:
    engine::Event<BasePointView*> OnBought;
    // Every level's prices, from the start level up, in configuration order.
    std::vector<PointPrice> Prices;

    PointType Type() const { return _type; }
    bool IsBought() const { return _isBought; }
    int ID() const { return _id; }
    int Level() const { return _level; }
    int Region() const { return _region; }
    // The configuration in force; none when the balance has none for this kind.
    const BasePointConfig* Config() const { return _config; }
    bool IsConfigured() const { return _configured; }
    void SetId(int id) { _id = id; }
    void SetRegion(int region) { _region = region; }
    // Marks the station bought; nothing else happens.
    void ForceBuy() { _isBought = true; }

    // Starts over from the editor values: bought = auto-buy, level = start level, prices of
    // the start level and above, dependencies listened to, shown or hidden.
    virtual void SetConfig(const BasePointConfig* config);
    // Instead of hiding (when _dontDeactivate is set): the dependencies are all bought / not.
    virtual void OnTryActivate() {}
    virtual void OnTryDeactivate() {}
    virtual void UpdateInfo() {}
    virtual void Play() {}
    void Tick(float deltaTime) override {}
    // Pays `value` into the current level's price of that kind. True when that completed
    // the level's prices: the level went up by one and CompleteBuy(true) ran. False, with
    // nothing changed, when the level asks no such price.
    virtual bool Buy(GameParamType type, float value);
    // byPlayer: analytics and tutorial hear of it. Then bought, and OnBought.
    virtual void CompleteBuy(bool byPlayer);
    virtual void Block() {}
    virtual void UpdateText() {}
    // Adds what a player would notice beyond price and level (stock, money owed) to the
    // station's entry of the state dump.
    virtual void DumpState(nlohmann::json& /*entry*/) const {}
    // Ends one configuration: lets go of what SetConfig and Play took up (here: stops
    // listening to the dependencies).
    virtual void TearDown();
    // The object whose trigger box is the outline a player steps into to use the station
    // (its child "Zone"); none when it has none.
    virtual const engine::GameObject* UseZone() const;

    // Takes Region, Level and the bought flag from the record, and its RemainingMoney as the
    // amount paid on the restored level's first price; then CompleteBuy(false) when bought
    // (dependants unlock, no events), otherwise Block(); then UpdateInfo().
    void LoadSave(const PointData& data);
    // Paid towards the current level's first price, truncated; 0 when it has none.
    int GetRemainingMoney() const;

    // Every price of that level is paid (true for a level without prices).
    bool PriceReached(int level) const;
    bool PriceReached() const;
    // The level has fewer prices than its own number: true for a priceless level from 1
    // up, and for level 2 with a single price.
    bool IsCap(int level) const;
    // Paid over due, over every price; 1 when nothing is due.
    float GetProgressValue() const;
    // Of the price at list position `level` (one price a level is assumed); 1 past the list.
    float GetProgressValue(int level) const;
    // "MAX" at the cap; otherwise "<br>{owed}" for each unpaid price of the level.
    std::string GetPriceText(int level) const;
    // "{owed}<br><sprite name={kind}>" for each unpaid price of every level.
    std::string GetPriceText() const;
    // Empty when not upgradable; else "MAX" at the cap, or the sprite form of the level's
    // unpaid prices.
    std::string GetPriceText(int level, bool upgredable) const;
    // One step of a money drain, `delta` still owed: the odd remainder below ten when
    // less than a step is owed, else a full step; 1 when the player cannot afford it.
    float SetSpendCurrenValue(float delta) const;
    // A step that is a percentage of `targetValue`, never more than `delta`.
    float GetPercentValue(float targetValue, float delta) const;

    void Construct(engine::Container& container) override;
    // _type, _startLevel, _overrideConfig, _localConfig, _dependency, _dependencyList,
    // _autoBuy, _dontDeactivate.
    void DescribeFields(engine::FieldVisitor& f) override;

protected:
    // One step of a money drain paying `currency`, `remaining` owed of `target`: 1, or a
    // percentage of the target (to the nearest integer, a half to the even one) when the
    // target is above UseSpendMoneyValueAfter; 1 when the player cannot afford that; 0 when
    // not even 1.
    float DrainStep(float target, float remaining, GameParamType currency) const;
    // The wait before a drain's next step: the last one quickened, never below the minimum.
    float NextCollectDelay(float interval) const;

    AppEventProvider* _eventProvider = nullptr;
    GameProgressFactory* _progresses = nullptr;
    GameSystem* _gameSystem = nullptr;
    const GameBalanceConfigs* _balance = nullptr;

    // Editor values.
    PointType _type = PointType::None;
    int _startLevel = 0;
    bool _overrideConfig = false;
    BasePointConfig _localConfig;
    bool _dependency = false;
    std::vector<BasePointView*> _dependencyList;
    bool _autoBuy = false;
    bool _dontDeactivate = false;

    int _id = 0;
    int _region = 0;
    int _level = 0;
    bool _isBought = false;
    const BasePointConfig* _config = nullptr;
    float _spendMoneyValue = 0;

protected:
    // Once per life, from the scene: the last configuration ends.
    void OnDestroy() final { TearDown(); }

private:
    void FillPrices();
    void SubscribeDependencies();
    void UnsubscribeDependencies();
    void CheckDependencies();
    PointPrice* FirstPrice(int level);
    std::string LevelPriceText(int level, const char* pattern) const;

    bool _configured = false;
    std::vector<engine::Subscription> _dependencySubscriptions;
};

}  // namespace game
