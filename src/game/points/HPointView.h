#pragma once
// A sign that pops up while the player is near: its zone grows in when the player enters
// and shrinks away when the player leaves.
#include "engine/core/Event.h"
#include "game/base/BaseView.h"

namespace game {

class InteractiveView;

class HPointView : public BaseView {
public:
    void Init() override;
    void OnDestroy() override;
    void DescribeFields(engine::FieldVisitor& f) override;

private:
    InteractiveView* _interactiveView = nullptr;
    engine::ScopedSubscription _enter, _exit;
};

}  // namespace game
