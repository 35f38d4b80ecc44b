/*
 * Runs one tab of the truck window: its page, its button colours and the truck shown in the
 * preview. A click only raises OnClick; the window answers by closing the tabs and calling OpenTab
 * on the clicked one. _isOpen keeps OpenTab and CloseTab from repeating their work.
 */
#include "game/trucks/TruckTabUI.h"

#include "engine/core/Container.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/trucks/UpgradeTruckSystem.h"
#include "game/ui/BaseButton.h"

namespace game {

void TruckTabUI::DescribeFields(engine::FieldVisitor& f) {
    f.Enum("_truckType", _truckType);
    f("_tabButton", _tabButton);
    f("_tab", _tab);
    f("_image", _image);
    f("_backSprite", _backSprite);
    f("_isBlock", _isBlock);
    f("_activeButtonColor", _activeButtonColor);
    f("_activeBackButtonColor", _activeBackButtonColor);
    f("_inactiveButtonColor", _inactiveButtonColor);
    f("_inactiveBackButtonColor", _inactiveBackButtonColor);
}

void TruckTabUI::Construct(engine::Container& c) { _trucks = c.Resolve<UpgradeTruckSystem>(); }

void TruckTabUI::InitTab() {
    if (_isBlock || !_tabButton) return;
    _tabButton->SetCallback([this] { Click(); });
}

void TruckTabUI::Click() {
    // A click on the open tab ends here, so the preview keeps the angle the player has turned it
    // to.
    if (_isBlock || _isOpen) return;
    OnClick.Raise(this);
    Redraw();
}

void TruckTabUI::Redraw() {
    if (_isBlock || !_image) return;
    // Without the truck system the kind counts as not bought and the image is black.
    const bool bought = _trucks && _trucks->IsUnlock(_truckType);
    _image->SetColor(bought ? engine::Color(1.0f, 1.0f, 1.0f, 1.0f) : engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
}

void TruckTabUI::OpenTab() {
    if (_isBlock || _isOpen) return;
    // The true puts the view back to its default rotation, so a newly opened kind starts from the
    // same angle.
    if (_trucks) _trucks->UpdateTruckRenderer(_truckType, true);
    if (_tab) _tab->SetActive(true);
    _isOpen = true;
    if (_tabButton && _tabButton->Clickable()) {
        if (auto* back = _tabButton->Owner()->GetComponent<engine::Image>()) back->SetColor(_activeButtonColor);
    }
    if (_backSprite) _backSprite->SetColor(_activeBackButtonColor);
}

void TruckTabUI::CloseTab() {
    if (_isBlock || !_isOpen) return;
    if (_tab) _tab->SetActive(false);
    _isOpen = false;
    if (_tabButton) {
        if (auto* back = _tabButton->Owner()->GetComponent<engine::Image>()) back->SetColor(_inactiveButtonColor);
    }
    if (_backSprite) _backSprite->SetColor(_inactiveBackButtonColor);
}

}  // namespace game
