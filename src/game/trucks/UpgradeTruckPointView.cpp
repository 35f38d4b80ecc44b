/*
 * Opens the truck window when the base station calls ShowWindow and a window system exists.
 */
#include "game/trucks/UpgradeTruckPointView.h"

#include "game/trucks/UpgradeTruckWindow.h"
#include "game/ui/WindowsSystem.h"

namespace game {

void UpgradeTruckPointView::ShowWindow() {
    if (WindowsSystem* windows = Windows()) windows->OpenWindow<UpgradeTruckWindow>();
}

}  // namespace game
