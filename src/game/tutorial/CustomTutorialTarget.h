#pragma once
// A marker on an object the guide points at: its tag, and where the target arrow hovers
// above it. A marker may carry its own tip, shown instead of the step's while the guide points
// at it (the line's buy spot says "buy", its stock says "pick up"), so each tip asks for one
// thing.
#include <string>

#include "engine/math/Math.h"
#include "game/base/BaseView.h"
#include "game/base/TutorialTarget.h"
#include "game/ui/ITutorialTargetMarker.h"

namespace game {

class CustomTutorialTarget : public BaseView, public ITutorialTargetMarker {
public:
    TutorialTarget Target() const { return _target; }
    engine::Vec3 Offset() const override { return _offset; }
    void SetOffset(const engine::Vec3& offset) { _offset = offset; }
    void SetTarget(TutorialTarget target) { _target = target; }
    const std::string& Tip() const { return _tip; }

    void DescribeFields(engine::FieldVisitor& f) override;

private:
    TutorialTarget _target = TutorialTarget::None;
    engine::Vec3 _offset{0.0f};
    std::string _tip;
};

}  // namespace game
