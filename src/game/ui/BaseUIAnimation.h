#pragma once
// Base of window animations: plays an opening or a closing on a rectangle and calls back
// when done. A window runs every animation it carries (ScaleGuiAnim is the one there is).
#include <functional>

#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class UIRect;
}

namespace game {

class BaseUIAnimation : public engine::Component {
public:
    using Callback = std::function<void()>;

    void Init() override { CacheTarget(); }
    // CacheRect = _target when set, else the rectangle on this object. Safe to call again.
    void CacheTarget();
    virtual void PlayOpenAnimation(engine::UIRect* rect, Callback callback) {}
    virtual void PlayCloseAnimation(engine::UIRect* rect, Callback callback) {}

    engine::UIRect* CacheRect = nullptr;
    engine::Tween Tween;
    float DurationShow = 0.3f;
    float DurationHide = 0.1f;
    // Ease-in-out from (0, 0) to (1, 1).
    engine::Ease CurveShow = engine::Ease::InOutSine;
    engine::Ease CurveHide = engine::Ease::InOutSine;

    void DescribeFields(engine::FieldVisitor& f) override;

protected:
    engine::UIRect* _target = nullptr;
};

}  // namespace game
