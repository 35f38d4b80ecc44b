#pragma once
// The game's button: routes a click of the clickable it sits on to one Callback, then to
// the class-wide AnyButtonClickedEvent and ClickSoundEvent. The tutorial can restrict clicks
// to one button: while one is allowed, every other button ignores its clicks, and the first
// click on the allowed one lifts the restriction.
//
//   _playButton->SetCallback([this] { Play(); })->SetText("PLAY");
//   _buyButton->SetInteractable(game.IsEnoughCurrency(GameParamType::Soft, price));
//
// Interactable looks: back and fronts take the interactable or the uninteractable colours;
// _image (a lock, a greyed cover) shows only when not interactable, the second label only
// when interactable.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/WeakRef.h"
#include "engine/scene/Component.h"
#include "engine/ui/UITypes.h"

namespace engine {
class Button;
class Graphic;
class Image;
class Text;
}  // namespace engine

namespace game {

class BaseButton : public engine::Component {
public:
    static inline engine::Event<int> ClickSoundEvent;
    static inline engine::Event<> AnyButtonClickedEvent;

    std::function<void()> Callback;

    BaseButton* SetCallback(std::function<void()> action);
    // The first label / the label at `index`; nothing when there is no such label.
    BaseButton* SetText(const std::string& text);
    BaseButton* SetText(std::size_t index, const std::string& text);
    void SetTextColor(std::size_t index, const engine::Color& colour);
    // The sprite of the button's own image (the back when it is an image).
    void SetSprite(const std::string& sprite);
    void SetColors(const engine::Color& back, const engine::Color& front1, const engine::Color& front2,
                   const engine::Color& unBack, const engine::Color& unFront1, const engine::Color& unFront2);
    void SetInteractable(bool flag);
    bool Interactable() const;

    // Only this button reacts to clicks until it is clicked.
    void MakeTutorialButton();
    static BaseButton* AllowedTutorialButton();
    static void ClearTutorialButton();

    // Handles a click as if the clickable had reported one.
    void SimulateClick();

    engine::Button* Clickable() const;
    engine::Text* Label(std::size_t index = 0) const;
    int ClickSound() const { return _clickSound; }

    void Init() override;
    // Resets the clickable's listeners to this button's handler alone.
    void OnEnable() override;

    void DescribeFields(engine::FieldVisitor& f) override;

private:
    void OnClick();
    void ApplyLook(bool interactable);

    engine::Button* _button = nullptr;
    int _clickSound = -1;
    engine::Image* _image = nullptr;
    engine::Graphic* _back = nullptr;
    engine::Graphic* _front1 = nullptr;
    engine::Graphic* _front2 = nullptr;
    engine::Color _interactableColorBack{1.0f};
    engine::Color _interactableColorFront1{1.0f};
    engine::Color _interactableColorFront2{1.0f};
    engine::Color _unInteractableColorBack{0.55f, 0.55f, 0.55f, 1.0f};
    engine::Color _unInteractableColorFront1{0.55f, 0.55f, 0.55f, 1.0f};
    engine::Color _unInteractableColorFront2{0.55f, 0.55f, 0.55f, 1.0f};
    std::vector<engine::Text*> _texts;

    static engine::WeakRef<BaseButton>& Allowed();
};

}  // namespace game
