#pragma once
// Opens a window by growing it from _showStartScale to its rest scale (1, or less where the
// screen is too small for it: WindowFit) and closes it by shrinking it to _hideEndScale of
// that, on unscaled time (windows keep animating while the game is paused or its
// time scale is 0).
#include "game/ui/BaseUIAnimation.h"

namespace game {

class ScaleGuiAnim : public BaseUIAnimation {
public:
    void PlayOpenAnimation(engine::UIRect* rect, Callback callback) override;
    void PlayCloseAnimation(engine::UIRect* rect, Callback callback) override;
    // Durations, curves and both scales.
    void CopyFrom(const ScaleGuiAnim& source);

    float ShowStartScale() const { return _showStartScale; }
    float HideEndScale() const { return _hideEndScale; }

    void DescribeFields(engine::FieldVisitor& f) override;

private:
    float _showStartScale = 0.5f;
    float _hideEndScale = 0.7f;
};

}  // namespace game
