#pragma once
// A pooled floating text: rises into place, stays 2 s, then plays its clip, rises a further
// 120 units and reports OnFinished (the UI factory takes it back).
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UITypes.h"

namespace engine {
class ClipPlayer;
class Image;
class Text;
class UIRect;
}  // namespace engine

namespace game {

class MessageUI : public engine::Component {
public:
    static constexpr float Step = 120.0f;         // height of one message in the stack
    static constexpr float VisibleTime = 2.0f;
    static constexpr float RiseDuration = 0.5f;   // into place, and away at the end
    static constexpr float ShiftDuration = 0.2f;  // making room for a newer message

    engine::Event<MessageUI*> OnFinished;

    // Remembers the authored colours as the defaults.
    void Init() override;
    // Unit scale at the anchor with the default colours; rises to Step.
    void Show(const std::string& text);
    // Moves to a new local height (the stack rising for a newer message).
    void MoveTo(float height);

    const std::string& Text() const;
    bool IsHiding() const { return _hiding; }

    void DescribeFields(engine::FieldVisitor& f) override;

private:
    void Hide();
    void Finish();

    engine::Text* _text = nullptr;
    engine::Image* _back = nullptr;
    engine::ClipPlayer* _animation = nullptr;
    engine::Color _defaultBackColor{1.0f};
    engine::Color _defaultTextColor{1.0f};
    engine::UIRect* _rect = nullptr;
    engine::Tween _moveTween;
    engine::Tween _visibleTween;
    bool _hiding = false;
};

}  // namespace game
