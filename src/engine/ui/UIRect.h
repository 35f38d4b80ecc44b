#pragma once
// The rectangle of an interface element, laid out against its parent's rectangle.
//
// The anchors (fractions of the parent's rectangle) give the reference area; SizeDelta is
// the size added to it, AnchoredPosition is where the pivot sits relative to the anchor
// reference point. Scale and rotation are the object's Transform (local scale, Z rotation
// for screen elements), and the Transform's local X/Y is kept equal to the anchored layout:
// moving the Transform (SetPosition, a tween, a re-parent) is read back as a new anchored
// position at the next query, so game code may use either form.
//
// Under a screen-space canvas, world coordinates are screen pixels (origin bottom-left,
// Y up); under a world-space canvas they are scene metres.
#include <array>

#include "engine/scene/Component.h"
#include "engine/ui/UITypes.h"

namespace engine {

class Canvas;

class UIRect : public Component {
public:
    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    Vec2 Pivot() const { return _pivot; }
    Vec2 SizeDelta() const { return _sizeDelta; }
    Vec2 AnchoredPosition();
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    // Sets the size, keeping the anchors (SizeDelta absorbs the difference).
    void SetSize(Vec2 size);
    void SetWidth(float w) { SetSize({w, Size().y}); }
    void SetHeight(float h) { SetSize({Size().x, h}); }

    // Size in own units (before Transform scale).
    Vec2 Size() const;
    // The rectangle in own local space: the pivot is the origin.
    Rect LocalRect() const;
    // Places the element so that its rectangle is `r` in the parent's local space,
    // whatever the anchors are (layout groups use this).
    void SetRectInParent(const Rect& r);

    // Corners in world space (screen pixels under a screen-space canvas):
    // bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> WorldCorners();
    // Axis-aligned bounds of the world corners, X/Y only.
    Rect WorldRect();
    // Whether a point of the canvas plane (screen pixels for a screen-space canvas) falls
    // inside the rectangle, rotation and scale included. A zero scale contains nothing.
    bool ContainsWorldPoint(Vec2 p);
    // Moves the pivot to a point of the canvas plane (screen pixels under a screen-space
    // canvas), e.g. over a world point: SetWorldPosition(camera.WorldToScreen(p, size)).
    void SetWorldPosition(Vec2 p);

    // The UIRect of the parent object; none at the top of an interface tree.
    UIRect* ParentRect() const;
    // The nearest canvas on this object or above; none outside any canvas.
    Canvas* GetCanvas() const;

    // Brings the Transform and the anchored layout into agreement, ancestors first.
    // Every query above does it; call it after bulk changes if you read the Transform.
    void Sync();

    // _anchorMin, _anchorMax, _pivot, _sizeDelta, _anchoredPosition. A template's values
    // win over the object's template position (X/Y), as the first sync lays it out.
    void DescribeFields(FieldVisitor& f) override;
    // Lays the Transform out at once, so it reads right straight after instantiation.
    void Init() override { Sync(); }

private:
    friend class Canvas;
    friend class LayoutGroup;
    void SyncSelf();
    // SyncSelf for a rectangle that is not a fitted canvas, with the parent's LocalRect
    // known (none without a rectangle above): the canvas layout hands it down the tree.
    void Place(const Rect* parentRect);
    // LocalRect of a rectangle that is not a fitted canvas, inside a parent of that size.
    Rect LocalRectIn(Vec2 parentSize) const;
    Vec2 SizeIn(Vec2 parentSize) const { return parentSize * (_anchorMax - _anchorMin) + _sizeDelta; }
    Vec2 AnchorReference() const;
    Vec2 AnchorReferenceIn(const Rect& parentRect) const;
    Canvas* FittedCanvas() const;  // the root screen-space canvas on this object, if any

    Vec2 _anchorMin{0.5f};
    Vec2 _anchorMax{0.5f};
    Vec2 _pivot{0.5f};
    Vec2 _sizeDelta{100.0f};
    Vec2 _anchoredPosition{0.0f};

    // What the last sync wrote, to tell our own writes from moves made by others.
    bool _synced = false;
    Vec2 _syncedLocal{0.0f};
    const GameObject* _syncedParent = nullptr;
};

}  // namespace engine
