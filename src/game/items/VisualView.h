#pragma once
// Switches an object between looks, one VisualConfig per look:
//
//   view->Refresh();                   // also run by Init
//   view->Show(GameParamType::Ammo);   // the first look depicting Ammo
//   view->Show(3);                     // the first look with skin 3 (units)
//
// The chosen look's view object is shown and the other looks' objects are hidden, so each
// look is a child that carries its own shapes. The renderer reads CurrentConfig() (its
// mesh and materials) and multiplies the drawn opacity by Alpha().
#include <vector>

#include "engine/scene/Component.h"
#include "game/items/VisualConfig.h"

namespace engine {
class GameObject;
}

namespace game {

class VisualView : public engine::Component {
public:
    void Init() override { Refresh(); }
    // Finds the looks' objects (once) and makes the view opaque again.
    void Refresh();

    void Show(GameParamType type);
    void Show(int skin);
    // The skin of a uniformly random look; 0 without looks.
    int GetVisualSkin() const;

    // None until a look was chosen, and after a Show that matched nothing.
    const VisualConfig* CurrentConfig() const { return _current; }
    // The object carrying the chosen look; none without a look.
    engine::GameObject* CurrentViewObject() const;
    const std::vector<VisualConfig>& Configs() const { return _configs; }

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha; }

    void DescribeFields(engine::FieldVisitor& f) override;

private:
    void ShowConfig(const VisualConfig* config);
    engine::GameObject* ObjectOf(std::size_t index) const;

    std::vector<VisualConfig> _configs;
    std::vector<engine::GameObject*> _objects;  // the view object of each config
    const VisualConfig* _current = nullptr;
    float _alpha = 1;
};

}  // namespace game
