#pragma once
// The close button of a window; the window makes its callback close it (CloseViaButton).
#include "game/ui/BaseButton.h"

namespace game {

class CloseWindowButton : public BaseButton {};

}  // namespace game
