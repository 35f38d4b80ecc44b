/*
 * Keeps a station's price list, level and bought flag, and derives payment steps, progress and
 * price texts from them. SetConfig resets the state and fills Prices; Buy adds payments to the
 * current level, and once that level is paid it raises the level and runs CompleteBuy. The
 * OnBought event raised there makes waiting stations run CheckDependencies and show themselves.
 * LoadSave enters the same CompleteBuy with false, so dependants unlock without analytics or
 * tutorial events. It relies on SetConfig having filled Prices first.
 */
#include "game/points/BasePointView.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Container.h"
#include "engine/core/Format.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "game/core/AppEventProvider.h"
#include "game/core/GameSystem.h"
#include "game/economy/GameBalanceConfigs.h"
#include "game/economy/GameProgressFactory.h"
#include "game/save/PointData.h"

namespace game {

namespace {

constexpr const char* PriceLine = "<br>{0}";
// {0} is the amount owed and {1} the currency's name. LevelPriceText passes both to either
// pattern; PriceLine simply has no place for the second.
constexpr const char* PriceWithIcon = "{0}<br><sprite name={1}>";

// Shortest text that reads back to the same float, never in exponent form: a price label
// shows "150" or "12.5", not "1.5e+02".
std::string PlainNumber(float v) {
    char buf[64];
    // to_chars writes no terminating zero, so the string is built from the range up to end.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

}  // namespace

void BasePointView::Construct(engine::Container& c) {
    _eventProvider = c.Resolve<AppEventProvider>();
    _progresses = c.Resolve<GameProgressFactory>();
    _gameSystem = c.Resolve<GameSystem>();
    _balance = c.Resolve<GameBalanceConfigs>();
}

// The quoted names are the keys under which the level data stores these values, so renaming one
// detaches the data already written.
void BasePointView::DescribeFields(engine::FieldVisitor& f) {
    f.Enum("_type", _type);
    f("_startLevel", _startLevel);
    f("_overrideConfig", _overrideConfig);
    f("_localConfig", _localConfig);
    f("_dependency", _dependency);
    f("_dependencyList", _dependencyList);
    f("_autoBuy", _autoBuy);
    f("_dontDeactivate", _dontDeactivate);
}

// The order matters: the level and config must be set before FillPrices reads them, and the check
// comes last because it may show or hide the object. CheckDependencies can call OnTryActivate or
// OnTryDeactivate, so a subclass that calls this first gets those hooks before the rest of its own
// SetConfig has run.
void BasePointView::SetConfig(const BasePointConfig* config) {
    _configured = true;
    _isBought = _autoBuy;
    _level = _startLevel;
    // Only the pointer is kept, so a config passed in must outlive this configuration.
    _config = _overrideConfig ? &_localConfig : config;
    _spendMoneyValue = _balance ? _balance->DefaultBalance().SpendMoneyValue : 0.0f;
    FillPrices();
    SubscribeDependencies();
    CheckDependencies();
}

void BasePointView::FillPrices() {
    // A second configuration (a restarted level) starts from an empty list.
    Prices.clear();
    if (!_config) return;
    for (const CurrencyConfig& entry : _config->Prices) {
        // With a start level of 2, entries for levels 0 and 1 are dropped, so progress over the
        // whole list counts only what is still for sale.
        if (entry.Level < _startLevel) continue;
        for (const ParamConfig& p : entry.Prices) Prices.push_back({entry.Level, p.ParamType, p.BaseValue, 0.0f, false});
    }
}

void BasePointView::SubscribeDependencies() {
    // Dropping the old subscriptions first keeps a repeated configuration from reacting twice to
    // one purchase.
    UnsubscribeDependencies();
    if (!_dependency) return;
    for (BasePointView* d : _dependencyList) {
        if (!d || d->IsBought()) continue;
        // The handler captures this, so it must be unsubscribed before the station goes; TearDown
        // does that.
        _dependencySubscriptions.push_back(d->OnBought.Subscribe([this](BasePointView*) { CheckDependencies(); }));
    }
}

void BasePointView::UnsubscribeDependencies() {
    for (engine::Subscription& s : _dependencySubscriptions) s.Unsubscribe();
    _dependencySubscriptions.clear();
}

void BasePointView::CheckDependencies() {
    // An empty reference in the list waits for nothing.
    const bool allBought = std::all_of(_dependencyList.begin(), _dependencyList.end(),
                                       [](const BasePointView* d) { return !d || d->IsBought(); });
    // all_of is true for an empty list, so a station that waits for nothing is shown at once.
    if (allBought) {
        Owner()->SetActive(true);
        if (_dontDeactivate) OnTryActivate();
    } else if (_dontDeactivate) {
        // The object stays active here, and the subclass decides what to switch off.
        OnTryDeactivate();
    } else {
        Owner()->SetActive(false);
    }
}

void BasePointView::TearDown() { UnsubscribeDependencies(); }

// The pointer leads into Prices and is valid only until the list is refilled.
PointPrice* BasePointView::FirstPrice(int level) {
    for (PointPrice& p : Prices)
        if (p.Level == level) return &p;
    return nullptr;
}

// Pays the first entry matching the current level and kind. With a target of 100, payments of 60
// and 50 leave Current at 110 and complete it; the extra 10 stays on that entry and isn't carried
// over. A level with several kinds waits until each is completed.
bool BasePointView::Buy(GameParamType type, float value) {
    auto it = std::find_if(Prices.begin(), Prices.end(),
                           [&](const PointPrice& p) { return p.Level == _level && p.Type == type; });
    if (it == Prices.end()) return false;
    it->Current += value;
    it->IsCompleted = it->Target <= it->Current;
    if (!PriceReached(_level)) return false;
    // Raised before CompleteBuy, so OnBought listeners already read the new level.
    ++_level;
    CompleteBuy(true);
    return true;
}

void BasePointView::CompleteBuy(bool byPlayer) {
    if (byPlayer && _eventProvider) {
        _eventProvider->TriggerEvent(AppEventType::Analytics, GameEvents::BuyPoint, {_id});
        _eventProvider->TriggerEvent(AppEventType::Tutorial, GameEvents::BuyPoint);
    }
    // Must be set before the event: dependants answer OnBought by asking IsBought().
    _isBought = true;
    OnBought.Raise(this);
}

void BasePointView::LoadSave(const PointData& data) {
    _region = data.Region;
    _level = data.Level;
    _isBought = data.IsBought;
    // The completed flag is left as it is: a restored partial payment is only an amount.
    if (PointPrice* p = FirstPrice(_level)) p->Current = static_cast<float>(data.RemainingMoney);
    if (_isBought)
        CompleteBuy(false);
    else
        Block();
    // Comes last so that the display shows the restored level and amount.
    UpdateInfo();
}

int BasePointView::GetRemainingMoney() const {
    for (const PointPrice& p : Prices)
        if (p.Level == _level) return static_cast<int>(p.Current);
    return 0;
}

bool BasePointView::PriceReached(int level) const {
    return std::all_of(Prices.begin(), Prices.end(),
                       [level](const PointPrice& p) { return p.Level != level || p.IsCompleted; });
}

bool BasePointView::PriceReached() const {
    return std::all_of(Prices.begin(), Prices.end(), [](const PointPrice& p) { return p.IsCompleted; });
}

// Level 0 is never a cap, as no count is below zero; level 1 is one exactly when it has no price.
bool BasePointView::IsCap(int level) const {
    const auto count = std::count_if(Prices.begin(), Prices.end(), [level](const PointPrice& p) { return p.Level == level; });
    return count < level;
}

// Amounts of different kinds are added as they are: 50 of 100 and 10 of 20 give 60 / 120 = 0.5. An
// overpaid price can lift the result above 1.
float BasePointView::GetProgressValue() const {
    float current = 0, target = 0;
    for (const PointPrice& p : Prices) {
        current += p.Current;
        target += p.Target;
    }
    // Nothing due is nothing left to pay, as PriceReached() says; 0/0 would reach the bars.
    return target > 0 ? current / target : 1.0f;
}

float BasePointView::GetProgressValue(int level) const {
    // This test comes first, so an empty list gives 1 for level 0, and the index below stays
    // inside the list.
    if (level >= static_cast<int>(Prices.size())) return 1.0f;
    if (level < 0) return 0.0f;
    const PointPrice& p = Prices[static_cast<std::size_t>(level)];
    return p.Target > 0 ? p.Current / p.Target : 1.0f;
}

std::string BasePointView::LevelPriceText(int level, const char* pattern) const {
    if (IsCap(level)) return "MAX";
    std::string text;
    for (const PointPrice& p : Prices)
        if (p.Level == level && !p.IsCompleted) text += engine::Format(pattern, PlainNumber(p.Target - p.Current), ToString(p.Type));
    return text;
}

std::string BasePointView::GetPriceText(int level) const { return LevelPriceText(level, PriceLine); }

std::string BasePointView::GetPriceText() const {
    std::string text;
    for (const PointPrice& p : Prices)
        if (!p.IsCompleted) text += engine::Format(PriceWithIcon, PlainNumber(p.Target - p.Current), ToString(p.Type));
    return text;
}

std::string BasePointView::GetPriceText(int level, bool upgredable) const {
    return upgredable ? LevelPriceText(level, PriceWithIcon) : std::string();
}

// With _spendMoneyValue at 50 and 37 owed, fmod gives 7 and that is the step. The fallback of 1 is
// returned without asking whether the player has it.
float BasePointView::SetSpendCurrenValue(float delta) const {
    auto affordable = [this](float amount) {
        return _gameSystem && _gameSystem->IsEnoughCurrency(GameParamType::Soft, amount);
    };
    const float r = std::fmod(delta, 10.0f);
    if (r != 0.0f && delta < _spendMoneyValue) return affordable(r) ? r : 1.0f;
    return affordable(_spendMoneyValue) ? _spendMoneyValue : 1.0f;
}

// _spendMoneyValue acts as a percentage here: at 5, a target of 400 gives 20, but only 12 when 12
// is owed.
float BasePointView::GetPercentValue(float targetValue, float delta) const {
    return std::min(delta, _spendMoneyValue * 0.01f * targetValue);
}

float BasePointView::DrainStep(float target, float remaining, GameParamType currency) const {
    if (!_balance || !_gameSystem) return 0;
    float step = 1;
    if (target > _balance->DefaultBalance().UseSpendMoneyValueAfter) {
        // rint rounds an exact half to the even neighbour.
        step = std::rint(GetPercentValue(target, remaining));
        // A fractional remainder below one half would round to a step of nothing and stall
        // the drain for ever; it pays one instead (the overpayment stays on the price).
        step = std::max(step, 1.0f);
    }
    // A step too large for the player's funds shrinks to 1, and the second test then decides
    // between 1 and 0. A caller takes 0 as the sign to stop.
    if (!_gameSystem->IsEnoughCurrency(currency, step)) step = 1;
    if (!_gameSystem->IsEnoughCurrency(currency, step)) return 0;
    return step;
}

float BasePointView::NextCollectDelay(float interval) const {
    if (!_balance) return interval;
    const BalanceConfig& b = _balance->DefaultBalance();
    // With a factor of 0.5 and a minimum of 0.05, a wait of 0.2 becomes 0.1, then 0.05, and stays
    // there.
    return std::max(interval * b.DecreaseCollectDelayK, b.MinCollectDelay);
}

const engine::GameObject* BasePointView::UseZone() const { return Owner() ? Owner()->Find("Zone") : nullptr; }

}  // namespace game
