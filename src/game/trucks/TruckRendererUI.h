#pragma once
// The preview area of the truck window as a drag surface: a press that goes down on it (its
// graphic is the topmost interface under the pointer, as the event system saw the press)
// starts turning the preview by hand,
// every movement while held turns it by the horizontal distance (in interface units, so a
// phone's dense screen turns it as far as a desktop's for the same gesture), and letting go
// or the area closing hands the turn back to the automatic one. The truck renderer polls it
// each frame before its own turn.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Graphic;
class Input;
class UIEventSystem;
}  // namespace engine

namespace game {

class TruckRenderer;

class TruckRendererUI : public engine::Component {
public:
    void Construct(engine::Container& container) override;
    // For fixtures.
    void Construct(const engine::Input* input, engine::UIEventSystem* ui) {
        _input = input;
        _ui = ui;
    }
    void Poll(TruckRenderer& renderer);
    bool Dragging() const { return _dragging; }

private:
    const engine::Input* _input = nullptr;
    engine::UIEventSystem* _ui = nullptr;
    bool _dragging = false;
    engine::Vec2 _last{0.0f};
};

}  // namespace game
