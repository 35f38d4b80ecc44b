#pragma once
// Base of the game's scene components. Its three hooks, in this order, are Init(),
// Reset() (a pool hands the object out again) and OnDestroy(), all empty here; they are the
// engine component's hooks of the same names.
//
// OnDestroy() of a station runs once, when the level object goes. A restarted level keeps
// its object: the point registry then tears its stations down itself before configuring
// them again.
#include "engine/scene/Component.h"

namespace game {

class BaseView : public engine::Component {};

}  // namespace game
