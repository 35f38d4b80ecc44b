#pragma once
// One level pip of an upgrade row. Filling grows it, tints it to the fill colour and settles
// it back; emptying does the same with the empty colour and then keeps it pulsing, so the
// levels still to buy draw the eye. The animations run on unscaled time: the window is open
// while they play.
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/UITypes.h"

namespace engine {
class Image;
}

namespace game {

class ParamLevelUI : public engine::Component {
public:
    static constexpr float GrowScale = 1.5f;
    static constexpr float PulseScale = 1.2f;

    void FillImage(float delay);
    void EmptyImage(float delay);
    // Grey and hidden.
    void Graying();

    engine::Image* GetImage() const { return _image; }
    const engine::Color& FillColor() const { return _fillColor; }
    const engine::Color& EmptyColor() const { return _emptyColor; }
    bool IsPulsing() const { return _tween.IsActive(); }

    void OnDestroy() override;
    void DescribeFields(engine::FieldVisitor& f) override;

private:
    void Animate(const engine::Color& colour, float delay, bool pulseAfter);

    engine::Image* _image = nullptr;
    engine::Color _fillColor{0.32f, 0.77f, 0.27f, 1.0f};
    engine::Color _emptyColor{0.3f, 0.3f, 0.34f, 1.0f};
    engine::Color grey{0.5f, 0.5f, 0.5f, 1.0f};
    engine::Sequence _sequence;
    engine::Tween _tween;
};

}  // namespace game
