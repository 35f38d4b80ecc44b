#pragma once
// Base of the pooled effect objects; the kinds below it carry their own look only.
#include "engine/scene/Component.h"

namespace game {

class BaseFx : public engine::Component {};

}  // namespace game
