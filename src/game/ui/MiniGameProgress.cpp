/*
 * Animates a wave progress bar: its width opens and closes, two end caps travel with its edges,
 * and a fill tracks progress. UpdateWavesData starts a wave by emptying the fill, writing the
 * numbers and calling Show; Fill then reports progress, and Hide folds the bar away. The opening
 * and closing tweens share _tweens, which Show and Hide both clear first, while the fill has its
 * own tween.
 */
#include "game/ui/MiniGameProgress.h"

#include <string>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

namespace game {

void MiniGameProgress::DescribeFields(engine::FieldVisitor& f) {
    f.Ref("_rectTransform", _rectTransform);
    f.Ref("_image", _image);
    f.Ref("_currenWaveText", _currenWaveText);
    f.Ref("_nextWaveText", _nextWaveText);
    f("_roundedCircles", _roundedCircles);
    f.Ref("_currentEnemiesText", _currentEnemiesText);
    f("_size", _size);
}

void MiniGameProgress::OnDestroy() {
    // The tween callbacks hold raw pointers to the bar's parts, so they must not run after it is
    // destroyed.
    for (const engine::Tween& t : _tweens) t.Kill();
    _fillTween.Kill();
}

void MiniGameProgress::Show(float delay) {
    Owner()->SetActive(true);
    // This also cancels a closing still under way, whose completion would switch off the bar just
    // shown.
    for (const engine::Tween& t : _tweens) t.Kill();
    _tweens.clear();
    const engine::Vec2 size = _size;
    if (engine::UIRect* rect = _rectTransform) {
        // Collapsed at once, because the tween waits for the delay and the bar would show at its
        // old width until then.
        rect->SetSize({0.0f, size.y});
        _tweens.push_back(engine::Tween::Float(0.0f, size.x, OpenTime, [rect, size](float w) { rect->SetSize({w, size.y}); })
                              .SetEase(engine::Ease::InSine)
                              .SetDelay(delay));
    }
    for (std::size_t i = 0; i < _roundedCircles.size(); ++i) {
        engine::UIRect* cap = _roundedCircles[i];
        if (!cap) continue;
        engine::Transform* t = &cap->GetTransform();
        t->SetLocalScale(engine::Vec3(0.0f));
        _tweens.push_back(engine::Tween::Scale(t, 1.0f, CapTime).SetEase(engine::Ease::InSine).SetDelay(delay));
        // Only the first two circles sit on the edges and move; later ones just scale up in place.
        if (i < 2) {
            // Half the width to either side: for a width of 400 the caps go to -200 and 200,
            // keeping pace with the bar through the same duration, ease and delay.
            const float to = (i == 0 ? -0.5f : 0.5f) * size.x;
            cap->SetAnchoredPosition({0.0f, cap->AnchoredPosition().y});
            _tweens.push_back(engine::Tween::Float(0.0f, to, OpenTime, [cap](float x) {
                                  cap->SetAnchoredPosition({x, cap->AnchoredPosition().y});
                              })
                                  .SetEase(engine::Ease::InSine)
                                  .SetDelay(delay));
        }
    }
}

void MiniGameProgress::Hide() {
    for (const engine::Tween& t : _tweens) t.Kill();
    _tweens.clear();
    engine::GameObject* self = Owner();
    if (engine::UIRect* rect = _rectTransform) {
        const float h = rect->Size().y;
        // Starts from the present width, so hiding in the middle of the opening shrinks from there
        // without a jump. The object is switched off only when the tween completes.
        _tweens.push_back(engine::Tween::Float(rect->Size().x, 0.0f, OpenTime, [rect, h](float w) { rect->SetSize({w, h}); })
                              .SetEase(engine::Ease::InSine)
                              .OnComplete([self] { self->SetActive(false); }));
    } else {
        // With no rect there is no tween to wait for, so the object is switched off immediately.
        self->SetActive(false);
    }
    for (std::size_t i = 0; i < _roundedCircles.size() && i < 2; ++i) {
        engine::UIRect* cap = _roundedCircles[i];
        if (!cap) continue;
        _tweens.push_back(engine::Tween::Float(cap->AnchoredPosition().x, 0.0f, OpenTime, [cap](float x) {
                              cap->SetAnchoredPosition({x, cap->AnchoredPosition().y});
                          }).SetEase(engine::Ease::InSine));
    }
}

void MiniGameProgress::Fill(float progress, int count) {
    _fillTween.Kill();
    // Stored apart from the image, so FillAmount() gives the value being headed for, not the one
    // on screen.
    _fillTarget = progress;
    if (engine::Image* image = _image)
        _fillTween = engine::Tween::Float(image->FillAmount(), progress, FillTime, [image](float v) { image->SetFillAmount(v); })
                         .SetEase(engine::Ease::Linear);
    if (_currentEnemiesText) _currentEnemiesText->SetText(std::to_string(count));
}

void MiniGameProgress::UpdateWavesData(int waves, float delay) {
    // A running fill tween would write over the 0 set below.
    _fillTween.Kill();
    _fillTarget = 0.0f;
    if (_image) _image->SetFillAmount(0.0f);
    // The argument counts from zero: 0 shows "1" as the current wave and "2" as the next.
    if (_currenWaveText) _currenWaveText->SetText(std::to_string(waves + 1));
    if (_nextWaveText) _nextWaveText->SetText(std::to_string(waves + 2));
    Show(delay);
}

bool MiniGameProgress::Shown() const { return Owner()->ActiveSelf(); }
float MiniGameProgress::FillAmount() const { return _fillTarget; }
std::string MiniGameProgress::CurrentWaveText() const { return _currenWaveText ? _currenWaveText->GetText() : ""; }
std::string MiniGameProgress::NextWaveText() const { return _nextWaveText ? _nextWaveText->GetText() : ""; }
std::string MiniGameProgress::EnemiesText() const { return _currentEnemiesText ? _currentEnemiesText->GetText() : ""; }

}  // namespace game
