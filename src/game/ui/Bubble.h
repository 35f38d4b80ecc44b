#pragma once
// A speech bubble over a visitor or a station: an icon on a background, or a short text
// whose background follows the text's size (wrapping at _maxTextWidth).
//
//   (Init, run by the engine)             // shown, unit scale
//   bubble->Show("Coffee", false);        // the sprite named "Coffee", tinted white
//   bubble->UpdatePosition(head->Position());
//   bubble->ShowText("Thanks!");
#include <string>

#include "engine/math/Math.h"
#include "game/base/BaseView.h"
#include "engine/ui/UITypes.h"

namespace engine {
class Image;
class Text;
class UIRect;
}  // namespace engine

namespace game {

class GameResources;
struct Sprite;

class Bubble : public BaseView {
public:
    static constexpr float TextHeight = 12.6f;  // background height of a one-line text
    static constexpr float TextPadding = 10.0f;  // background width beyond the text

    void Construct(engine::Container& container) override;
    // Unit scale and shown; Reset (the pool's re-issue) hides it. The template build calls
    // Init too, before the children are set up: that call leaves activation to the build.
    void Init() override;
    void Reset() override;
    void OnEnable() override { _built = true; }

    void SetPosition(const engine::Vec3& position);
    // World position, and the background turned to _rotation.
    void UpdatePosition(const engine::Vec3& position);
    // The sprite of that name from the game resources.
    void Show(const std::string& spriteName, bool oneColored);
    void Show(const Sprite& sprite, bool oneColored);
    void HideBubble();
    void HideBG();
    void ShowText(const std::string& message);

    engine::UIRect* TextBackground() const { return _textBg; }
    engine::Image* Icon() const { return _textContainerImg; }
    engine::Image* Background() const { return _imageBG; }

    void DescribeFields(engine::FieldVisitor& f) override;

private:
    engine::UIRect* _textContainer = nullptr;
    engine::UIRect* _textBg = nullptr;
    engine::Image* _textContainerImg = nullptr;
    engine::Text* _text = nullptr;
    float _maxTextWidth = 75.0f;
    engine::Image* _imageBG = nullptr;
    engine::Image* _imageBG2 = nullptr;
    engine::Color _material{1.0f, 0.55f, 0.2f, 1.0f};   // tint of the "Prisoner1" icon
    engine::Color _material2{0.3f, 0.5f, 1.0f, 1.0f};   // tint of the "Prisoner2" icon
    engine::Vec3 _size{0.03f};
    engine::Vec3 _sizePrisoner{0.02f};
    engine::Quat _rotation = engine::math::Identity;
    const GameResources* _resources = nullptr;
    bool _built = false;
};

}  // namespace game
