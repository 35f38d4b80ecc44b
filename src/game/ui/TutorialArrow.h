#pragma once
// The guide's pointer on the screen: it sits on the button the player should press (the
// upgrade window's hire, upgrade and close buttons). One lives in the interface tree.
#include "engine/core/WeakRef.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class UIRect;
}  // namespace engine

namespace game {

class TutorialArrow : public engine::Component {
public:
    // Remembers its parent as the default one, then hides.
    void Init() override;
    void Hide();
    // Moves under `element` (a button's rectangle), placed by the element's
    // CustomTutorialArrowAnchor when it has one, and shows.
    void Show(engine::UIRect* element);
    void ShowWorldSpace();

    bool Shown() const;
    // The object the arrow sits on while shown, else null.
    engine::GameObject* On() const;

private:
    engine::UIRect* _defaultParent = nullptr;
    bool _inited = false;
};

}  // namespace game
