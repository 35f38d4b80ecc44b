#pragma once
// Base of the game's scene components. Its three hooks, in this order, are Init(),
// Reset() (a pool hands the object out again) and OnDestroy(), all empty here; they are the
// engine component's hooks of the same names.
//
// OnDestroy() of a station runs twice at level teardown: the point registry calls it, then
// the engine calls it when the level object goes. Keep it safe to repeat.
#include "engine/scene/Component.h"

namespace game {

class BaseView : public engine::Component {};

}  // namespace game
