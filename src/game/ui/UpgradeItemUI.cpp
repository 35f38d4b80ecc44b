/*
 * Shows one upgradable parameter and carries out its purchase through the upgrade system that
 * _upgradeItem selects. Construct must supply the systems and InitItem must hook the button before
 * a click can have an effect. Redraw reads price, level and cap, keeps the price in _price and
 * hands the cap to ValueLine, which builds the text. A click raises the level, charges the kept
 * _price and raises SuccessfulBuy; the owning window answers by redrawing its rows, which renews
 * _price for the next click. The systems and the single widgets may be null.
 */
#include "game/ui/UpgradeItemUI.h"

#include "engine/core/Container.h"
#include "engine/core/Format.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/GameSystem.h"
#include "game/economy/UpgradeSystems.h"
#include "game/ui/BaseButton.h"
#include "game/ui/ParamLevelUI.h"

namespace game {

namespace {
// The tag is closed here, so text appended after the result keeps its normal colour.
std::string Green(const std::string& text) { return "<color=#51C445>" + text + "</color>"; }
}  // namespace

void UpgradeItemUI::DescribeFields(engine::FieldVisitor& f) {
    f.Enum("_upgradeItem", _upgradeItem);
    f.Enum("_upgradeItemType", _upgradeItemType);
    f("_value", _value);
    f("_buyButton", _buyButton);
    f("_buttonText", _buttonText);
    f("_name", _name);
    f("_paramLevelUis", _paramLevelUis);
    f("_fadePanel", _fadePanel);
}

void UpgradeItemUI::Construct(engine::Container& c) {
    _systems = c.Resolve<UpgradeSystems>();
    _game = c.Resolve<GameSystem>();
}

// The window's InitWindow calls this for each of its rows. The callback holds a bare this, so the
// row has to live as long as the button can be clicked.
void UpgradeItemUI::InitItem() {
    if (_buyButton) _buyButton->SetCallback([this] { OnBuyButtonClicked(); });
}

// Null when Construct resolved no UpgradeSystems, which is why each caller tests the result before
// using it.
IUpgradeSystem* UpgradeItemUI::System(UpgradeItemType kind) const { return _systems ? _systems->Get(kind) : nullptr; }

// ValueLine passes 0 for the value now and 1 for the next level's. A missing system gives 0, so a
// line can still be built.
float UpgradeItemUI::Value(UpgradeItemType kind, int nextLevel) const {
    IUpgradeSystem* s = System(kind);
    return s ? s->GetParamValue(_upgradeItemType, nextLevel) : 0.0f;
}

// Without a system the price, button and pips keep their last state, and only the value line is
// rebuilt, as if not capped.
void UpgradeItemUI::Redraw() {
    IUpgradeSystem* s = System(_upgradeItem);
    const GameParamType t = _upgradeItemType;
    bool capped = false;
    if (s) {
        // Kept in a member because OnBuyButtonClicked charges this number, the one the player saw,
        // rather than asking again after the level has changed.
        _price = s->GetPrice(t);
        capped = s->IsCap(t);
        // With no GameSystem there is no money to compare against, so the row counts as payable
        // and CanUpgrade alone decides.
        const bool canPay = !_game || _game->IsEnoughCurrency(GameParamType::Soft, static_cast<float>(_price));
        if (_buyButton) {
            _buyButton->SetInteractable(canPay && s->CanUpgrade(t));
            _buyButton->SetText(capped ? std::string("MAX") : engine::Format("{0}<sprite name=Soft>", _price));
        }
        // A truck is bought first and upgraded later: level 0 reads "Buy", anything above reads
        // "Upgrade". Its level goes into the name text, and its pips are not touched.
        if (_upgradeItem == UpgradeItemType::TruckUpgrade) {
            if (_buttonText) _buttonText->SetText(s->GetLevel(t) > 0 ? "Upgrade" : "Buy");
            if (_name) _name->SetText(engine::Format("{0}Lvl", s->GetLevel(t)));
        } else {
            RedrawLevel(s->GetLevel(t), PipCount);
            if (_buttonText) _buttonText->SetText("Upgrade");
        }
    }
    if (_value) {
        const std::string line = ValueLine(capped);
        // ValueLine returns an empty string for parameters it has no case for; the text already in
        // the widget then stays.
        if (!line.empty()) _value->SetText(line);
    }
}

// Picks the wording by parameter and the source of the numbers by lambda: v asks the row's own
// system, staff the PoliceUpgrade one and player the PlayerUpgrade one, whatever kind the row has.
// The capped flag comes from the row's own system and drops the green part.
std::string UpgradeItemUI::ValueLine(bool capped) const {
    using G = GameParamType;
    const G t = _upgradeItemType;
    const bool open = !capped;
    auto v = [this](int n) { return Value(_upgradeItem, n); };
    auto staff = [this](int n) { return Value(UpgradeItemType::PoliceUpgrade, n); };
    auto player = [this](int n) { return Value(UpgradeItemType::PlayerUpgrade, n); };
    IUpgradeSystem* playerSystem = System(UpgradeItemType::PlayerUpgrade);
    // Only the room cases use this: they word the line differently while the player system's level
    // for the parameter is 1.
    const int playerLevel = playerSystem ? playerSystem->GetLevel(t) : 0;
    // A label with the value now and, while a next level exists, what it adds.
    auto gain = [&](const char* label, float now, float next) {
        // The difference is shown, not the next value: now 5 and next 7 print a green gain of 2.
        // Cases that don't use this helper print the value for 1 itself behind the sign.
        std::string s = engine::Format("{0} {1}", label, now);
        if (open) s += Green(engine::Format("+{0}", next - now));
        return s;
    };
    switch (t) {
        case G::Capacity:
            // The gain is a fixed +1 here and for the counts below; no next value is looked up.
            return engine::Format("Capacity: {0}", staff(0)) + (open ? Green("+1") : "");
        case G::SecurityCount:
        case G::MechanicCount:
            return engine::Format("Count: {0}", staff(0)) + (open ? Green("+1") : "");
        case G::CollectRange:
            return engine::Format("Range: {0}m", v(0)) + (open ? Green(engine::Format("+{0}m", v(1))) : "");
        case G::CriminalCapacity:
            return engine::Format("Value: {0}", v(0)) + (open ? Green(engine::Format("+{0}", v(1))) : "");
        case G::SecuritySpeed:
        case G::ClerkSpeed:
            return engine::Format("Speed: {0}", staff(0)) + (open ? Green(engine::Format("+{0}", staff(1))) : "");
        case G::MechanicSpeed:
            return engine::Format("Speed: {0}", staff(0)) + (open ? Green(engine::Format("-{0}", staff(1))) : "");
        case G::CustomerSpeed:
            return engine::Format("Speed: {0}", player(0)) + (open ? Green(engine::Format("-{0}", player(1))) : "");
        case G::MechanicWorkTime:
            // The unit sits on the green part while a next level exists and moves to the value
            // once capped, so it appears once in either form.
            return open ? engine::Format("Work Time: {0}", staff(0)) + Green(engine::Format("-{0}s", staff(1)))
                        : engine::Format("Work Time: {0}s", staff(0));
        case G::Room1Income:
        case G::Room2Income:
        case G::Room3Income:
            if (!open) return engine::Format("Income: x{0}", v(0));
            // At level 1 the current multiplier is written as a literal x1 and v(0) is not asked;
            // from other levels on, v(0) is printed.
            if (playerLevel == 1) return engine::Format("Income: x1<color=#51C445>-x{0}</color>", v(1));
            return engine::Format("Income: x{0}", v(0)) + Green(engine::Format("-x{0}", v(1)));
        case G::Room1Speed:
        case G::Room2Speed: {
            const char* word = t == G::Room1Speed ? "Speed" : "Value";
            if (!open) return playerLevel == 1 ? std::string("0%") : engine::Format("{0}: x{1}", word, v(0));
            if (playerLevel == 1) return engine::Format("{0}: x1<color=#51C445>-x{1}</color>", word, v(1));
            return engine::Format("{0}: x{1}", word, v(0)) + Green(engine::Format("-x{0}", v(1)));
        }
        case G::GreenTruck:
        case G::OrangeTruck:
            return engine::Format("Income <color=#61C539>+{0}$</color>", v(0));
        // A word and the value the row stands at, with the gain of the next level.
        case G::ItemCapacity: return gain("Capacity:", v(0), v(1));
        case G::PlayerSpeed: return gain("Speed:", v(0), v(1));
        case G::Health: return gain("Health:", v(0), v(1));
        case G::ClerkCount: return gain("Workers:", staff(0), staff(1));
        case G::WorkerCapacity: return gain("Capacity:", staff(0), staff(1));
        case G::WorkerSpeed: return gain("Speed:", staff(0), staff(1));
        default: return {};
    }
}

// Pips below currentLevel are filled, the rest up to maxLevel are emptied, and those beyond it are
// hidden. With level 2, maximum 3 and five pips, 0 and 1 are filled, 2 is empty, 3 and 4 are
// hidden.
void UpgradeItemUI::RedrawLevel(int currentLevel, int maxLevel) {
    for (int i = 0; i < static_cast<int>(_paramLevelUis.size()); ++i) {
        ParamLevelUI* pip = _paramLevelUis[i];
        // A null entry is skipped but keeps its index, so the pips after it still stand for the
        // same levels.
        if (!pip) continue;
        if (i >= maxLevel) {
            pip->Owner()->SetActive(false);
            continue;
        }
        pip->Owner()->SetActive(true);
        if (i < currentLevel) pip->FillImage(0.0f);
        else pip->EmptyImage(0.0f);
    }
}

// Reads the texts back from the widgets instead of computing them, so it reports what the last
// Redraw left there. A missing widget gives an empty string.
nlohmann::json UpgradeItemUI::Dump() const {
    nlohmann::json d;
    d["type"] = ToString(_upgradeItemType);
    d["name"] = _name ? _name->GetText() : "";
    d["value"] = _value ? _value->GetText() : "";
    d["button"] = _buyButton && _buyButton->Label() ? _buyButton->Label()->GetText() : "";
    d["interactable"] = _buyButton && _buyButton->Interactable();
    return d;
}

void UpgradeItemUI::EnableFade(bool flag) {
    if (_fadePanel) _fadePanel->SetActive(flag);
}

// SuccessfulBuy has to come last: its subscriber redraws the row, which overwrites _price and
// compares it with the money left. Raised before the charge, it would make the charge use the next
// level's price.
void UpgradeItemUI::OnBuyButtonClicked() {
    if (IUpgradeSystem* s = System(_upgradeItem)) s->UpgradeParam(_upgradeItemType);
    if (_game) _game->SpendCurrency(GameParamType::Soft, static_cast<float>(_price));
    SuccessfulBuy.Raise();
}

}  // namespace game
