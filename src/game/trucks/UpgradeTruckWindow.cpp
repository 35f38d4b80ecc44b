/*
 * Connects the truck window's upgrade rows and tabs. InitWindow collects both kinds of children
 * and subscribes to them, so it must run before Open has tabs to close or rows to redraw. A
 * successful purchase redraws everything; a tab click closes every tab and opens the clicked one.
 */
#include "game/trucks/UpgradeTruckWindow.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "game/trucks/TruckTabUI.h"
#include "game/ui/BaseButton.h"
#include "game/ui/UpgradeItemUI.h"

namespace game {

void UpgradeTruckWindow::DescribeFields(engine::FieldVisitor& f) {
    BaseWindow::DescribeFields(f);
    f("_upgradeTutorial", _upgradeTutorial);
    f("_closeTutotiral", _closeTutotiral);
    f("_newTruckTutorial", _newTruckTutorial);
    f("_buyTruckTutorial", _buyTruckTutorial);
    f("_defaultTab", _defaultTab);
    f("_roomId", _roomId);
}

void UpgradeTruckWindow::InitWindow() {
    // Dropping the old subscriptions first keeps a second InitWindow from answering each purchase
    // and click twice.
    _subscriptions.clear();
    _upgradeItemUis = Owner()->GetComponentsInChildren<UpgradeItemUI>(true);
    for (UpgradeItemUI* item : _upgradeItemUis) {
        item->InitItem();
        _subscriptions.emplace_back(item->SuccessfulBuy.Subscribe([this] { Redraw(); }));
    }
    _truckTabUis = Owner()->GetComponentsInChildren<TruckTabUI>(true);
    for (TruckTabUI* tab : _truckTabUis) {
        tab->InitTab();
        _subscriptions.emplace_back(tab->OnClick.Subscribe([this](TruckTabUI* t) { OnTabClick(t); }));
    }
    BaseWindow::InitWindow();
}

void UpgradeTruckWindow::Open(const std::vector<std::any>& arguments) {
    // OpenTab ignores a tab that is already open, so the default tab must be closed first for its
    // truck to be shown again at the default angle.
    for (TruckTabUI* tab : _truckTabUis) tab->CloseTab();
    if (_defaultTab) _defaultTab->OpenTab();
    Redraw();
    BaseWindow::Open(arguments);
}

void UpgradeTruckWindow::Redraw() {
    for (UpgradeItemUI* item : _upgradeItemUis) item->Redraw();
    for (TruckTabUI* tab : _truckTabUis) tab->Redraw();
}

void UpgradeTruckWindow::OnTabClick(TruckTabUI* tab) {
    for (TruckTabUI* t : _truckTabUis) t->CloseTab();
    tab->OpenTab();
}

void UpgradeTruckWindow::OnDestroy() { _subscriptions.clear(); }

}  // namespace game
