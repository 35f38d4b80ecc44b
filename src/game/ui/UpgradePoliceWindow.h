#pragma once
// The upgrade window an upgrade station opens: pages of upgrade rows for the player, the
// workers, the mechanics, the assistants (and the weapon and rooms when a level has them).
// Opening shows only the pages asked for and redraws every row; every purchase redraws
// every row again, so each price and button matches the money at that moment.
//
//   windows.OpenWindow<UpgradePoliceWindow>({std::vector<UpgradeWindowType>{
//       UpgradeWindowType::Player, UpgradeWindowType::Workers}});
//
// The template names the pages in two lists of one length: _windowTypes (numbers of
// UpgradeWindowType) and _windowBodies (the objects holding each page's rows).
#include <any>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "game/ui/BaseWindow.h"
#include "game/ui/UpgradeWindowConfig.h"

namespace engine {
class GameObject;
}

namespace game {

class BaseButton;
struct BasePointConfig;
class UpgradeItemUI;

class UpgradePoliceWindow : public BaseWindow {
public:
    // For the upgrade stations; nothing raises it.
    engine::Event<> PressedBuyButton;

    const char* WindowName() const override { return "UpgradePoliceWindow"; }
    void InitWindow() override;
    // arguments[0]: a std::vector<UpgradeWindowType>; or each argument one page
    // (UpgradeWindowType or its number).
    void Open(const std::vector<std::any>& arguments) override;
    // Opens with exactly these pages; a page without a configuration is logged and nothing
    // opens.
    void Open(const std::vector<UpgradeWindowType>& pages);
    void Redraw();
    // The active rows under the first configuration of that page, in hierarchy order.
    std::vector<UpgradeItemUI*> GetWindowConfig(UpgradeWindowType page) const;
    void EnableFadePanel(bool flag);
    BaseButton* GetCopTutorialButton() const { return _tutorialHelperButton; }
    BaseButton* GetPlayerUpgradeButton() const { return _tutorPlayerHealthUpgradeButton; }
    BaseButton* GetCloseButton() const { return _tutorialCloseButton; }
    // "{0}<sprite name={1}>" and a line break for each price of level 0 of the station.
    static std::string GetPriceText(const BasePointConfig& config);

    const std::vector<UpgradeWindowConfig>& WindowConfigs() const { return _windowConfigs; }
    const std::vector<UpgradeItemUI*>& Items() const { return _upgradeItemUis; }
    // The pages the last opening showed.
    const std::vector<UpgradeWindowType>& Pages() const { return _pages; }

    // The rows of the pages shown, as the player reads them.
    nlohmann::json Dump() const;

    void OnDestroy() override;
    void DescribeFields(engine::FieldVisitor& f) override;

private:
    std::vector<int> _windowTypes;
    std::vector<engine::GameObject*> _windowBodies;
    std::vector<UpgradeWindowConfig> _windowConfigs;
    int _roomId = 0;
    BaseButton* _tutorialHelperButton = nullptr;
    BaseButton* _tutorPlayerHealthUpgradeButton = nullptr;
    BaseButton* _tutorialCloseButton = nullptr;
    engine::GameObject* _fadePanel = nullptr;
    std::vector<UpgradeItemUI*> _upgradeItemUis;
    std::vector<UpgradeWindowType> _pages;
    std::vector<engine::ScopedSubscription> _bought;
};

}  // namespace game
