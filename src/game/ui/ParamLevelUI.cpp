/*
 * Runs the pip's animation through one shared routine, Animate, which FillImage and EmptyImage
 * call with their own colour. A sequence in _sequence grows, tints and settles the image; for the
 * empty state its completion starts an endless pulse in _tween. Both handles drive the same image,
 * so each new run kills them first.
 */
#include "game/ui/ParamLevelUI.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

void ParamLevelUI::DescribeFields(engine::FieldVisitor& f) {
    f.Ref("_image", _image);
    f("_fillColor", _fillColor);
    f("_emptyColor", _emptyColor);
    f("grey", grey);
}

void ParamLevelUI::Animate(const engine::Color& colour, float delay, bool pulseAfter) {
    // The pulse loops without end and would fight the new sequence over the scale.
    _sequence.Kill();
    _tween.Kill();
    if (!_image) return;
    engine::Transform& t = _image->GetTransform();
    engine::Image* image = _image;
    _sequence = engine::Tween::NewSequence();
    // With the delay over, the steps take 0.5 + 0.3 + 0.33 = 1.13 seconds.
    _sequence.Append(engine::Tween::Scale(t, GrowScale, 0.5f).SetEase(engine::Ease::InSine))
        .Append(engine::Tween::Color([image] { return image->GetColor(); },
                                     [image](engine::Color c) { image->SetColor(c); }, colour, 0.3f))
        .Append(engine::Tween::Scale(t, 1.0f, 0.33f).SetEase(engine::Ease::OutBack))
        .SetDelay(delay)
        .SetUpdate(true);
    // Pulsing waits for the sequence to end at scale 1, then swings between 1 and 1.2, one second
    // each way.
    if (pulseAfter)
        _sequence.OnComplete([this, &t] {
            _tween = engine::Tween::Scale(t, PulseScale, 1.0f)
                         .SetEase(engine::Ease::Linear)
                         .SetLoops(-1, engine::LoopType::Yoyo)
                         .SetUpdate(true);
        });
}

void ParamLevelUI::FillImage(float delay) { Animate(_fillColor, delay, false); }

void ParamLevelUI::EmptyImage(float delay) { Animate(_emptyColor, delay, true); }

void ParamLevelUI::Graying() {
    if (!_image) return;
    _image->SetColor(grey);
    _image->Owner()->SetActive(false);
}

void ParamLevelUI::OnDestroy() {
    _sequence.Kill();
    _tween.Kill();
}

}  // namespace game
