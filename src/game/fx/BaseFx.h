#pragma once
// Base of the pooled effect objects; the kinds below it carry their own look only.
#include "game/base/BaseView.h"

namespace game {

class BaseFx : public BaseView {};

}  // namespace game
