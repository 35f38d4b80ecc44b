/*
 * Switches one bubble between an icon and a short text by showing one container and hiding the
 * other. Show sets the sprite, its tint and the background scale; ShowText sets the label first,
 * then measures it to size the text background. Init and Reset share the _built flag, which tells
 * the template build from later use.
 */
#include "game/ui/Bubble.h"

#include "engine/core/Container.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/economy/GameResources.h"

namespace game {

void Bubble::DescribeFields(engine::FieldVisitor& f) {
    f("_textContainer", _textContainer);
    f("_textBg", _textBg);
    f("_textContainerImg", _textContainerImg);
    f("_text", _text);
    f("_maxTextWidth", _maxTextWidth);
    f("_imageBG", _imageBG);
    f("_imageBG2", _imageBG2);
    f("_material", _material);
    f("_material2", _material2);
    f("_size", _size);
    f("_sizePrisoner", _sizePrisoner);
    f("_rotation", _rotation);
}

void Bubble::Construct(engine::Container& c) { _resources = c.Resolve<GameResources>(); }

void Bubble::Init() {
    GetTransform().SetLocalScale(engine::Vec3(1.0f));
    if (_built) Owner()->SetActive(true);
}

void Bubble::Reset() {
    // Set here as well as in OnEnable, so an Init that follows a Reset shows the bubble again.
    _built = true;
    Owner()->SetActive(false);
}

void Bubble::SetPosition(const engine::Vec3& position) { GetTransform().SetPosition(position); }

void Bubble::UpdatePosition(const engine::Vec3& position) {
    GetTransform().SetPosition(position);
    if (_imageBG) _imageBG->GetTransform().SetLocalRotation(_rotation);
}

void Bubble::Show(const std::string& spriteName, bool oneColored) {
    if (!_resources) return;
    Show(_resources->GetSprite(spriteName), oneColored);
}

void Bubble::Show(const Sprite& sprite, bool oneColored) {
    if (_textContainer) _textContainer->Owner()->SetActive(false);
    if (_textContainerImg) _textContainerImg->Owner()->SetActive(true);
    if (_imageBG) {
        _imageBG->Owner()->SetActive(true);
        // The normal scale is put back on each call, since an earlier prisoner icon may have left
        // the smaller one.
        _imageBG->GetTransform().SetLocalScale(_size);
    }
    if (!_textContainerImg) return;
    _textContainerImg->SetSprite(sprite.Name);
    const bool first = sprite.Name == "Prisoner1";
    if (first || sprite.Name == "Prisoner2") {
        _textContainerImg->SetColor(first ? _material : _material2);
        if (_imageBG) _imageBG->GetTransform().SetLocalScale(_sizePrisoner);
    }
    // Comes last so that white wins over the prisoner tint: "Prisoner1" with oneColored false ends
    // up white, yet keeps the smaller background.
    if (!oneColored) _textContainerImg->SetColor(engine::Color(1.0f));
}

void Bubble::HideBubble() { Owner()->SetActive(false); }

void Bubble::HideBG() {
    if (_imageBG) _imageBG->Owner()->SetActive(false);
}

void Bubble::ShowText(const std::string& message) {
    if (_textContainerImg) _textContainerImg->Owner()->SetActive(false);
    if (!_text) return;
    _text->SetText(message);
    if (_textContainer) {
        engine::Transform& t = _textContainer->GetTransform();
        _textContainer->Owner()->SetActive(true);
        // A pop still running from an earlier message would write the same scale, so it is stopped
        // before the new one grows from half to full size.
        engine::Tween::KillTarget(&t);
        t.SetLocalScale(engine::Vec3(0.5f));
        engine::Tween::Scale(t, 1.0f, 0.3f);
    }
    auto* textRect = _text->GetRect();
    float width = _text->PreferredWidth();
    float height = TextHeight;
    // With the default limit of 75, a label 40 wide gets a background 40 + 10 = 50 wide and 12.6
    // high.
    if (width < _maxTextWidth) {
        if (textRect) textRect->SetWidth(width);
    } else {
        // Wrapped at the widest line allowed; the height is measured at that width.
        if (textRect) textRect->SetSize({_maxTextWidth, 6.0f});
        // A wrapped text that prefers a height of 30 gets a background 30 + 6 = 36 high and, by
        // default, 75 + 10 = 85 wide.
        height = _text->PreferredHeight() + 6.0f;
        width = _maxTextWidth;
    }
    if (_textBg) _textBg->SetSize({width + TextPadding, height});
}

}  // namespace game
