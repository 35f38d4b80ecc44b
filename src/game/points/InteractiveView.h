#pragma once
// The touch zone of a station: a trigger collider with a label, a highlight outline, an
// icon, buy effects and a clip. Every part is optional; what is absent is skipped. The
// owner listens to OnTriggerEnterAction / OnTriggerExitAction and filters by layer.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "game/base/BaseView.h"

namespace engine {
class ClipPlayer;
class Collider;
class GameObject;
class ParticleSystem;
class Text;
}  // namespace engine

namespace game {

class InteractiveView : public BaseView {
public:
    engine::Event<engine::Collider&> OnTriggerEnterAction;  // the collider that entered
    engine::Event<engine::Collider&> OnTriggerExitAction;

    // Label and outline on, collider enabled; Show(true) also starts the outline bobbing.
    void Show();
    void Show(bool needAnim);
    void Hide();
    void ActivateCollider();
    void DeactivateCollider();
    // Grows the zone's height to 1 (activating it) or shrinks it to 0 (it stays active),
    // over 0.66 s.
    void ActivateInTween();
    void DeactivateInTween();
    void SetText(const std::string& text);
    void PlayAnimation();
    // The outline bobs 0.1 up and back for ever.
    void StartAnimating();
    // Stops and rewinds the clip and puts the zone's scale back to 1; the outline keeps
    // bobbing.
    void StopAnimation();
    void HidePointImage();
    void PlayVfx();

    engine::Text* Label() const { return _text; }
    engine::Collider* GetCollider() const { return _collider; }

    // Listens to _collider; running it again changes nothing.
    void Init() override;
    // _text, _outline, _pointImage, _buyVfx, _collider, _animation.
    void DescribeFields(engine::FieldVisitor& f) override;

private:
    engine::Text* _text = nullptr;
    engine::GameObject* _outline = nullptr;
    engine::GameObject* _pointImage = nullptr;
    std::vector<engine::ParticleSystem*> _buyVfx;
    engine::Collider* _collider = nullptr;
    engine::ClipPlayer* _animation = nullptr;
    engine::Tween _tweener;
    engine::ScopedSubscription _enter, _exit;
};

}  // namespace game
