#pragma once
// One row of an upgrade window: the name, the value line (the value now and, in green, what
// the next level adds), the level pips and the buy button with the price. The row asks the
// upgrade system of its kind (_upgradeItem) about its parameter (_upgradeItemType); its
// button raises the level through that system, then charges the price of the last redraw.
//
// Prices and the button's state are worked out only on Redraw: the window redraws on every
// opening and after every purchase.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/economy/GameParamType.h"
#include "game/economy/UpgradeItemType.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class BaseButton;
class GameSystem;
class IUpgradeSystem;
class ParamLevelUI;
class UpgradeSystems;

class UpgradeItemUI : public engine::Component {
public:
    // The pips a staff or player row shows.
    static constexpr int PipCount = 3;

    engine::Event<> SuccessfulBuy;

    void Construct(engine::Container& container) override;
    // The buy button's click becomes OnBuyButtonClicked.
    void InitItem();
    void Redraw();
    void RedrawLevel(int currentLevel, int maxLevel);
    void EnableFade(bool flag);
    void OnBuyButtonClicked();

    UpgradeItemType Kind() const { return _upgradeItem; }
    GameParamType ParamType() const { return _upgradeItemType; }
    int Price() const { return _price; }
    BaseButton* BuyButton() const { return _buyButton; }
    const std::vector<ParamLevelUI*>& Pips() const { return _paramLevelUis; }

    // The value line of the row's parameter (green gain while a next level exists).
    std::string ValueLine(bool capped) const;

    // The row as shown: its parameter, value line, button text and whether it can be pressed.
    nlohmann::json Dump() const;

    void DescribeFields(engine::FieldVisitor& f) override;

private:
    IUpgradeSystem* System(UpgradeItemType kind) const;
    float Value(UpgradeItemType kind, int nextLevel) const;

    UpgradeItemType _upgradeItem = UpgradeItemType::None;
    GameParamType _upgradeItemType = GameParamType::None;
    engine::Text* _value = nullptr;
    BaseButton* _buyButton = nullptr;
    engine::Text* _buttonText = nullptr;
    engine::Text* _name = nullptr;
    std::vector<ParamLevelUI*> _paramLevelUis;
    engine::GameObject* _fadePanel = nullptr;

    UpgradeSystems* _systems = nullptr;
    GameSystem* _game = nullptr;
    int _price = 0;
};

}  // namespace game
