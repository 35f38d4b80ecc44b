/*
 * Gives game code one component through which to reach fixed objects of the scene. DescribeFields
 * exposes the private members to a visitor, and the getters return them unchanged. LevelSystem
 * also uses the object that owns this component as the parent of the levels it creates.
 */
#pragma once
// Scene references set in the game scene's template and only read by the code.
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "game/economy/ResourceBubbleSetup.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class SceneData : public engine::Component {
public:
    // Root of the screen-space interface.
    engine::GameObject* UI() const { return _ui; }
    engine::Transform* WindowsOverlay() const { return _windowsOverlay; }
    engine::Transform* WorldSpaceCanvas() const { return _worldSpaceCanvas; }
    // Returned by reference, so it is valid only as long as this component lives.
    const std::vector<ResourceBubbleSetup>& ResourceBubbleSetups() const { return _resourceBubbleSetups; }
    engine::Transform* MaxText() const { return _maxText; }
    engine::GameObject* MainCanvas() const { return _mainCanvas; }
    engine::Vec3 ItemFocusOffset() const { return _itemFocusOffset; }

    void DescribeFields(engine::FieldVisitor& f) override;

private:
    // These pointers are not owned: the class never deletes what they point to. They stay null
    // unless filled in, so a caller cannot assume an object is there.
    engine::GameObject* _ui = nullptr;
    engine::Transform* _windowsOverlay = nullptr;
    engine::Transform* _worldSpaceCanvas = nullptr;
    std::vector<ResourceBubbleSetup> _resourceBubbleSetups;
    engine::Transform* _maxText = nullptr;
    engine::GameObject* _mainCanvas = nullptr;
    // Starts as a zero vector, meaning no offset.
    engine::Vec3 _itemFocusOffset{0.0f};
};

}  // namespace game
