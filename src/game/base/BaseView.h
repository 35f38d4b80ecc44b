#pragma once
// Base of the game's scene components. Its hooks are the engine component's (Construct,
// Init, Reset, OnEnable, OnDisable, OnDestroy), all empty here and all run by the engine, once
// per life; game code never calls them. A station's restart is TearDown, a named step of
// BasePointView.
#include "engine/scene/Component.h"

namespace game {

class BaseView : public engine::Component {};

}  // namespace game
