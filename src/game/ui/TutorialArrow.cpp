/*
 * Points at a UI element by moving the arrow's own object under it. Init remembers the first
 * parent, which ShowWorldSpace later uses as its element, so Init has to come before it.
 */
#include "game/ui/TutorialArrow.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UIRect.h"
#include "game/ui/CustomTutorialArrowAnchor.h"

namespace game {

void TutorialArrow::Init() {
    // The scene builds it once; the guide's Init may ask again.
    if (!_inited) {
        // Read only once: Show changes the parent, so a later read could take a pointed-at element
        // for the default.
        engine::GameObject* parent = Owner()->Parent();
        _defaultParent = parent ? parent->GetComponent<engine::UIRect>() : nullptr;
        _inited = true;
    }
    Hide();
}

void TutorialArrow::Hide() { Owner()->SetActive(false); }

void TutorialArrow::ShowWorldSpace() { Show(_defaultParent); }

void TutorialArrow::Show(engine::UIRect* element) {
    // This also covers ShowWorldSpace when the first parent had no UIRect: the arrow stays as it
    // was.
    if (!element) return;
    Owner()->SetParent(element->Owner(), false);
    auto* rect = Owner()->GetComponent<engine::UIRect>();
    engine::Transform& t = GetTransform();
    // An anchor on the element overrides the pose; otherwise the arrow sits at (0, 0) with the
    // element's scale and rotation.
    if (auto* anchor = element->Owner()->GetComponent<CustomTutorialArrowAnchor>()) {
        if (rect) rect->SetAnchoredPosition(anchor->Anchor);
        t.SetLocalScale(anchor->Scale);
        t.SetRotation(anchor->Rotation);
    } else {
        if (rect) rect->SetAnchoredPosition({0.0f, 0.0f});
        t.SetLocalScale(element->GetTransform().LocalScale());
        t.SetRotation(element->GetTransform().Rotation());
    }
    Owner()->SetActive(true);
}

bool TutorialArrow::Shown() const { return Owner()->ActiveSelf(); }

// Show made the element the arrow's parent, so the parent is what it points at.
engine::GameObject* TutorialArrow::On() const { return Shown() ? Owner()->Parent() : nullptr; }

}  // namespace game
