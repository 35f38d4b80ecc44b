/*
 * Keeps an element's anchored layout and its Transform's local X/Y equal, in both directions.
 * Place compares the Transform with what the last sync wrote: an outside move becomes the new
 * anchored position, otherwise the anchored fields are written to the Transform. SyncSelf chooses
 * between Place and fitting a root screen canvas to the screen. The field setters sync before a
 * change and again after it, and the world-space queries sync the ancestors first, while Size and
 * LocalRect only read fields up the parent chain.
 */
#include "engine/ui/UIRect.h"

#include <cmath>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

namespace engine {

void UIRect::DescribeFields(FieldVisitor& f) {
    // Plain writes: before the first sync nothing is laid out yet, so the setters' extra
    // syncs have nothing to take in.
    f("_anchorMin", _anchorMin);
    f("_anchorMax", _anchorMax);
    f("_pivot", _pivot);
    f("_sizeDelta", _sizeDelta);
    f("_anchoredPosition", _anchoredPosition);
}

UIRect* UIRect::ParentRect() const {
    GameObject* p = Owner() ? Owner()->Parent() : nullptr;
    return p ? p->GetComponent<UIRect>() : nullptr;
}

Canvas* UIRect::GetCanvas() const { return Owner() ? Owner()->GetComponentInParent<Canvas>() : nullptr; }

Canvas* UIRect::FittedCanvas() const {
    if (!Owner()) return nullptr;
    Canvas* c = Owner()->GetComponent<Canvas>();
    return c && c->Mode() == Canvas::RenderMode::ScreenSpace && c->IsRoot() ? c : nullptr;
}

Vec2 UIRect::Size() const {
    // A fitted canvas ignores its own anchors and takes the screen in canvas units: 1080 x 1920 at
    // a scale factor of 2 gives 540 x 960.
    if (Canvas* c = FittedCanvas()) return Screen::Size() / c->ScaleFactor();
    UIRect* p = ParentRect();
    return SizeIn(p ? p->Size() : Vec2(0.0f));
}

Rect UIRect::LocalRectIn(Vec2 parentSize) const {
    Vec2 size = SizeIn(parentSize);
    return {-_pivot * size, size};
}

Rect UIRect::LocalRect() const {
    Vec2 size = Size();
    // The centre is used outright because this const query may run before a sync has written
    // _pivot.
    Vec2 pivot = FittedCanvas() ? Vec2(0.5f) : _pivot;
    return {-pivot * size, size};
}

Vec2 UIRect::AnchorReference() const {
    UIRect* p = ParentRect();
    return p ? AnchorReferenceIn(p->LocalRect()) : Vec2(0.0f);
}

Vec2 UIRect::AnchorReferenceIn(const Rect& parentRect) const {
    // The pivot picks a point between the two anchors. For a parent starting at -100 with width
    // 200 and anchors 0.25 and 0.75, pivot 0 gives -50 and pivot 1 gives 50.
    return parentRect.min + parentRect.size * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
}

void UIRect::SyncSelf() {
    if (!Owner()) return;
    if (Canvas* c = FittedCanvas()) {
        // World units below a screen canvas are pixels: centre it on the screen, scale it.
        Transform& t = GetTransform();
        float s = c->ScaleFactor();
        Vec2 screen = Screen::Size();
        Vec3 pos(screen * 0.5f, 0.0f);
        // Each write happens only on a difference, so a repeated sync leaves the Transform
        // untouched.
        if (t.Position() != pos) t.SetPosition(pos);
        if (t.LocalScale() != Vec3(s)) t.SetLocalScale(Vec3(s));
        if (t.LocalRotation() != math::Identity) t.SetLocalRotation(math::Identity);
        // The fields mirror the fit, so the plain getters report it and earlier values are
        // overwritten. Recording it as synced keeps Place from taking it for an outside move if
        // the canvas later stops being fitted.
        _pivot = Vec2(0.5f);
        _sizeDelta = screen / s;
        _anchoredPosition = Vec2(t.LocalPosition());
        _synced = true;
        _syncedLocal = _anchoredPosition;
        _syncedParent = Owner()->Parent();
        return;
    }
    if (UIRect* p = ParentRect()) {
        const Rect parentRect = p->LocalRect();
        Place(&parentRect);
    } else {
        Place(nullptr);
    }
}

// With the reference at 50 and an anchored position of 10, a sync writes 60. If a tween then sets
// 80, the next sync reads back 30. If the parent grows instead and the reference becomes 70, the
// Transform still holds 60, so nobody moved it and 80 is written.
void UIRect::Place(const Rect* parentRect) {
    Transform& t = GetTransform();
    Vec3 local = t.LocalPosition();
    Vec2 ref = parentRect ? AnchorReferenceIn(*parentRect) : Vec2(0.0f);
    const GameObject* parent = Owner()->Parent();
    // Someone else moved the Transform or re-parented the object: their position wins. So
    // does the pose a rectangle with no rectangle above it starts with (a world canvas inside
    // a station, placed by its template).
    if ((_synced && (parent != _syncedParent || Vec2(local) != _syncedLocal)) || (!_synced && !parentRect))
        _anchoredPosition = Vec2(local) - ref;
    Vec2 want = ref + _anchoredPosition;
    // Layout owns X and Y only; the local depth is passed through.
    if (Vec2(local) != want) t.SetLocalPosition(Vec3(want, local.z));
    _synced = true;
    _syncedLocal = want;
    _syncedParent = parent;
}

void UIRect::Sync() {
    // World matrices depend on every Transform above, so the ancestors are settled first. The walk
    // ends at the first parent without a rectangle.
    if (UIRect* p = ParentRect()) p->Sync();
    SyncSelf();
}

Vec2 UIRect::AnchoredPosition() {
    SyncSelf();
    return _anchoredPosition;
}

void UIRect::SetAnchorMin(Vec2 v) { SetAnchors(v, _anchorMax); }
void UIRect::SetAnchorMax(Vec2 v) { SetAnchors(_anchorMin, v); }

void UIRect::SetAnchors(Vec2 min, Vec2 max) {
    SyncSelf();  // first take in any outside move against the old reference
    _anchorMin = min;
    _anchorMax = max;
    SyncSelf();
}

void UIRect::SetPivot(Vec2 v) {
    SyncSelf();
    // With both anchors at one point the pivot stays where it is and the rectangle shifts around
    // it: at width 100, going from pivot 0.5 to 0 moves the left edge 50 to the right.
    _pivot = v;
    SyncSelf();
}

void UIRect::SetSizeDelta(Vec2 v) {
    SyncSelf();
    _sizeDelta = v;
    SyncSelf();
}

void UIRect::SetAnchoredPosition(Vec2 v) {
    // Without this sync, an outside move not yet taken in would look new to the second one and
    // overwrite v.
    SyncSelf();
    _anchoredPosition = v;
    SyncSelf();
}

void UIRect::SetSize(Vec2 size) {
    UIRect* p = ParentRect();
    Vec2 parentSize = p ? p->Size() : Vec2(0.0f);
    // Solves SizeIn for the delta: stretched across a parent 300 wide, a width of 280 needs a
    // delta of -20.
    SetSizeDelta(size - parentSize * (_anchorMax - _anchorMin));
}

void UIRect::SetRectInParent(const Rect& r) {
    SyncSelf();
    UIRect* p = ParentRect();
    Vec2 parentSize = p ? p->Size() : Vec2(0.0f);
    _sizeDelta = r.size - parentSize * (_anchorMax - _anchorMin);
    // The pivot's place in the parent less the anchor reference: a rectangle from 10 with width 40
    // and pivot 0.5 has its pivot at 30, so a reference of 50 gives -20.
    _anchoredPosition = r.min + r.size * _pivot - AnchorReference();
    SyncSelf();
}

std::array<Vec3, 4> UIRect::WorldCorners() {
    Sync();
    Rect r = LocalRect();
    const Mat4& m = GetTransform().LocalToWorld();
    Vec2 lo = r.min, hi = r.Max();
    auto at = [&](float x, float y) { return Vec3(m * Vec4(x, y, 0.0f, 1.0f)); };
    return {at(lo.x, lo.y), at(lo.x, hi.y), at(hi.x, hi.y), at(hi.x, lo.y)};
}

Rect UIRect::WorldRect() {
    auto c = WorldCorners();
    Vec2 lo(c[0]), hi(c[0]);
    // Rotation or a negative scale can make any corner the outermost, so all four are compared.
    for (const Vec3& p : c) {
        lo = glm::min(lo, Vec2(p));
        hi = glm::max(hi, Vec2(p));
    }
    return {lo, hi - lo};
}

bool UIRect::ContainsWorldPoint(Vec2 p) {
    Sync();
    // Invert the X/Y part of the local-to-world map on the element's own plane (z = 0).
    const Mat4& m = GetTransform().LocalToWorld();
    // Matrices are indexed column first, so b is what local Y adds to world X. At a uniform scale
    // of 2 the determinant is 4, and a point 10 to the right of the pivot maps to local 2 * 10 / 4
    // = 5.
    float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return false;  // scaled to nothing: a hidden banner
    float px = p.x - m[3][0], py = p.y - m[3][1];
    Vec2 local((d * px - b * py) / det, (a * py - c * px) / det);
    return LocalRect().Contains(local);
}

void UIRect::SetWorldPosition(Vec2 p) {
    Sync();
    Transform& t = GetTransform();
    // The world depth is kept. The sync that follows reads the move back as an anchored position,
    // except on a fitted canvas, which returns to the screen centre.
    t.SetPosition(Vec3(p, t.Position().z));
    SyncSelf();
}

}  // namespace engine
