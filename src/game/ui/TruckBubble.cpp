/*
 * Shows a goods icon in the world. Construct fetches the game resources that SetImage needs to
 * turn a kind into a sprite; the other methods only place the object.
 */
#include "game/ui/TruckBubble.h"

#include "engine/core/Container.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/economy/GameResources.h"

namespace game {

void TruckBubble::DescribeFields(engine::FieldVisitor& f) { f("_image", _image); }

void TruckBubble::Construct(engine::Container& c) { _resources = c.Resolve<GameResources>(); }

void TruckBubble::Attach(engine::Transform* parent) {
    if (parent) Owner()->SetParent(parent->Owner(), false);
}

// Before Construct has run, or with no image set, this leaves the picture as it was.
void TruckBubble::SetImage(GameParamType type) {
    if (_image && _resources) _image->SetSprite(_resources->GetSprite(type).Name);
}

void TruckBubble::SetPosition(const engine::Vec3& position) { GetTransform().SetPosition(position); }

void TruckBubble::SetRotation(const engine::Vec3& eulerAngels) { GetTransform().SetLocalEulerAngles(eulerAngels); }

}  // namespace game
