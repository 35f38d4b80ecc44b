/*
 * Routes clicks of an engine button through one gate, OnClick, which runs the owner's callback and
 * then raises the shared click events. OnEnable hooks the engine button up, and simulated clicks
 * take the same path. A single static handle, shared by all buttons, can restrict clicks to one of
 * them until it is pressed or the handle is cleared. Colours and texts follow the interactable
 * state through ApplyLook.
 */
#include "game/ui/BaseButton.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void BaseButton::DescribeFields(engine::FieldVisitor& f) {
    f("_button", _button);
    f("_clickSound", _clickSound);
    f("_image", _image);
    f("_back", _back);
    f("_front1", _front1);
    f("_front2", _front2);
    f("_interactableColorBack", _interactableColorBack);
    f("_interactableColorFront1", _interactableColorFront1);
    f("_interactableColorFront2", _interactableColorFront2);
    f("_unInteractableColorBack", _unInteractableColorBack);
    f("_unInteractableColorFront1", _unInteractableColorFront1);
    f("_unInteractableColorFront2", _unInteractableColorFront2);
    f("_texts", _texts);
}

engine::WeakRef<BaseButton>& BaseButton::Allowed() {
    // A handle, not a pointer: the allowed button may go with a scene reload.
    static engine::WeakRef<BaseButton> allowed;
    return allowed;
}

engine::Button* BaseButton::Clickable() const {
    // Falls back to a lookup on the owner, so it works before Init has cached the button and gives
    // null without an owner.
    return _button ? _button : (Owner() ? Owner()->GetComponent<engine::Button>() : nullptr);
}

void BaseButton::Init() {
    if (!_button) _button = Owner()->GetComponent<engine::Button>();
}

void BaseButton::OnEnable() {
    engine::Button* b = Clickable();
    if (!b) return;
    // Enabling again would otherwise stack a second listener and run the callback twice per click;
    // this also drops listeners added elsewhere.
    b->OnClick.Clear();
    // The listener holds a weak handle, so a click arriving after this component is gone does
    // nothing.
    engine::WeakRef<BaseButton> self(this);
    b->OnClick.Listen([self] {
        if (BaseButton* button = self.Get()) button->OnClick();
    });
}

void BaseButton::OnClick() {
    if (!Interactable()) return;
    if (BaseButton* allowed = Allowed().Get()) {
        if (allowed != this) return;
        // The restriction is used up before Callback runs, so a callback may name the next allowed
        // button without having it wiped here.
        Allowed().Reset();
    }
    if (Callback) Callback();
    AnyButtonClickedEvent.Raise();
    // -1 means no sound was set; it is replaced by 1 for good, so later clicks raise 1 too.
    if (_clickSound == -1) _clickSound = 1;
    ClickSoundEvent.Raise(_clickSound);
}

void BaseButton::SimulateClick() { OnClick(); }

BaseButton* BaseButton::SetCallback(std::function<void()> action) {
    Callback = std::move(action);
    return this;
}

engine::Text* BaseButton::Label(std::size_t index) const { return index < _texts.size() ? _texts[index] : nullptr; }

BaseButton* BaseButton::SetText(const std::string& text) { return SetText(0, text); }

BaseButton* BaseButton::SetText(std::size_t index, const std::string& text) {
    if (engine::Text* label = Label(index)) label->SetText(text);
    return this;
}

void BaseButton::SetTextColor(std::size_t index, const engine::Color& colour) {
    if (engine::Text* label = Label(index)) label->SetColor(colour);
}

void BaseButton::SetSprite(const std::string& sprite) {
    // _back may be another kind of graphic; the cast then gives null and the owner's own Image is
    // used.
    auto* image = dynamic_cast<engine::Image*>(_back);
    if (!image) image = Owner()->GetComponent<engine::Image>();
    if (image) image->SetSprite(sprite);
}

void BaseButton::SetColors(const engine::Color& back, const engine::Color& front1, const engine::Color& front2,
                           const engine::Color& unBack, const engine::Color& unFront1, const engine::Color& unFront2) {
    _interactableColorBack = back;
    _interactableColorFront1 = front1;
    _interactableColorFront2 = front2;
    _unInteractableColorBack = unBack;
    _unInteractableColorFront1 = unFront1;
    _unInteractableColorFront2 = unFront2;
    ApplyLook(Interactable());
}

bool BaseButton::Interactable() const {
    engine::Button* b = Clickable();
    return b && b->Interactable();
}

void BaseButton::SetInteractable(bool flag) {
    if (engine::Button* b = Clickable()) b->SetInteractable(flag);
    // The look changes even when no engine button is found, though Interactable() then still
    // returns false.
    ApplyLook(flag);
}

void BaseButton::ApplyLook(bool interactable) {
    if (_back) _back->SetColor(interactable ? _interactableColorBack : _unInteractableColorBack);
    if (_front1) _front1->SetColor(interactable ? _interactableColorFront1 : _unInteractableColorFront1);
    if (_front2) _front2->SetColor(interactable ? _interactableColorFront2 : _unInteractableColorFront2);
    // _image works in reverse: it shows only while the button can't be pressed, whereas the text
    // at index 1 shows only while it can.
    if (_image) _image->SetEnabled(!interactable);
    if (engine::Text* second = Label(1)) second->SetEnabled(interactable);
}

// Replaces any earlier choice, so at most one button is allowed at a time.
void BaseButton::MakeTutorialButton() { Allowed() = engine::WeakRef<BaseButton>(this); }
BaseButton* BaseButton::AllowedTutorialButton() { return Allowed().Get(); }
void BaseButton::ClearTutorialButton() { Allowed().Reset(); }

}  // namespace game
