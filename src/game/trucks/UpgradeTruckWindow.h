#pragma once
// The truck window the truck upgrade station opens: a tab per truck kind, each page with the
// kind's upgrade row (buy it, then raise its level). Opening shows the default tab; every
// purchase redraws the rows and the tabs.
#include <vector>

#include "engine/core/Event.h"
#include "game/ui/BaseWindow.h"

namespace game {

class BaseButton;
class TruckTabUI;
class UpgradeItemUI;

class UpgradeTruckWindow : public BaseWindow {
public:
    const char* WindowName() const override { return "UpgradeTruckWindow"; }
    void InitWindow() override;
    void Open(const std::vector<std::any>& arguments) override;
    void Redraw();

    BaseButton* GetUpgradeTutorialButton() const { return _upgradeTutorial; }
    BaseButton* GetCloseTutorialButton() const { return _closeTutotiral; }
    BaseButton* GetNewTruckTutorialButton() const { return _newTruckTutorial; }
    BaseButton* GetBuyTutorialButton() const { return _buyTruckTutorial; }
    const std::vector<TruckTabUI*>& Tabs() const { return _truckTabUis; }

    void OnDestroy() override;
    void DescribeFields(engine::FieldVisitor& f) override;

private:
    void OnTabClick(TruckTabUI* tab);

    BaseButton* _upgradeTutorial = nullptr;
    BaseButton* _closeTutotiral = nullptr;
    BaseButton* _newTruckTutorial = nullptr;
    BaseButton* _buyTruckTutorial = nullptr;
    TruckTabUI* _defaultTab = nullptr;
    std::vector<TruckTabUI*> _truckTabUis;
    int _roomId = 0;
    std::vector<UpgradeItemUI*> _upgradeItemUis;
    std::vector<engine::ScopedSubscription> _subscriptions;
};

}  // namespace game
