/*
 * Fills and places an order bubble: Construct fetches the resources SetOrder needs to turn a kind
 * into a sprite, so it has to run before the icon can change. A missing icon, label or resource
 * set makes the matching call do nothing.
 */
#include "game/ui/BubbleView.h"

#include "engine/core/Container.h"
#include "engine/core/Format.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/GameResources.h"

namespace game {

void BubbleView::DescribeFields(engine::FieldVisitor& f) {
    f("_icon", _icon);
    f("_count", _count);
}

void BubbleView::Construct(engine::Container& c) { _resources = c.Resolve<GameResources>(); }

void BubbleView::Attach(engine::Transform* parent, const engine::Vec3& position) {
    if (parent) Owner()->SetParent(parent->Owner(), false);
    // Set after the change of parent, so the bubble ends at the given world position whatever the
    // parent's transform is.
    GetTransform().SetPosition(position);
}

void BubbleView::SetPosition(const engine::Vec3& position) { GetTransform().SetPosition(position); }

void BubbleView::SetOrder(GameParamType type) {
    if (_icon && _resources) _icon->SetSprite(_resources->GetSprite(type).Name);
}

void BubbleView::SetCount(float have, float need) {
    if (_count) _count->SetText(engine::Format("{0}/{1}", static_cast<int>(have), static_cast<int>(need)));
}

}  // namespace game
