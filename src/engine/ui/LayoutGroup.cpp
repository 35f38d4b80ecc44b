/*
 * Measures the children of a group and places them in a line. PreferredSize and Apply gather the
 * same child list and ask ChildPreferred about each entry; that calls PreferredSize on nested
 * groups, so measuring recurses down the tree. Apply settles sizes first, then shares out the room
 * left, then walks a cursor along the line. Throughout, m indexes the axis along the line and c
 * the one across it.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

namespace engine {

namespace {
// The order of the children is their order in the line. An inactive LayoutElement is disregarded,
// so its ignore flag then has no effect.
std::vector<UIRect*> LaidOutChildren(const GameObject* o) {
    std::vector<UIRect*> out;
    for (GameObject* c : o->Children()) {
        if (!c->ActiveInHierarchy()) continue;
        auto* r = c->GetComponent<UIRect>();
        auto* e = c->GetComponent<LayoutElement>();
        if (r && !(e && e->IsActiveAndEnabled() && e->IgnoreLayout())) out.push_back(r);
    }
    return out;
}
}  // namespace

void LayoutGroup::DescribeFields(FieldVisitor& f) {
    f.Enum("_axis", _axis);
    f("_spacing", _spacing);
    f("_padding", _padding);
    f.Enum("_childAlignment", _childAlignment);
    f("_controlChildWidth", _control[0]);
    f("_controlChildHeight", _control[1]);
    f("_childForceExpandWidth", _expand[0]);
    f("_childForceExpandHeight", _expand[1]);
}

Vec2 LayoutGroup::ChildPreferred(UIRect& child) const {
    Vec2 p = child.Size();
    for (int a = 0; a < 2; ++a)
        if (_control[a]) p[a] = 0;
    GameObject* o = child.Owner();
    // Later lookups overwrite earlier ones, so this order is the priority. The LayoutElement comes
    // last and replaces each axis on its own, leaving the other as measured.
    if (auto* t = o->GetComponent<Text>(); t && t->IsActiveAndEnabled()) p = t->PreferredSize();
    if (auto* g = o->GetComponent<LayoutGroup>(); g && g->IsActiveAndEnabled()) p = g->PreferredSize();
    if (auto* e = o->GetComponent<LayoutElement>(); e && e->IsActiveAndEnabled()) {
        if (e->PreferredWidth() >= 0) p.x = e->PreferredWidth();
        if (e->PreferredHeight() >= 0) p.y = e->PreferredHeight();
    }
    return p;
}

Vec2 LayoutGroup::PreferredSize() const {
    const int m = _axis == Axis::Horizontal ? 0 : 1, c = 1 - m;
    auto children = LaidOutChildren(Owner());
    Vec2 size(0.0f);
    for (UIRect* r : children) {
        Vec2 current = r->Size(), pref = ChildPreferred(*r);
        Vec2 used(_control[0] ? pref.x : current.x, _control[1] ? pref.y : current.y);
        size[m] += used[m];
        size[c] = std::max(size[c], used[c]);
    }
    // The guard matters: size() is unsigned, so size() - 1 would wrap round for an empty list.
    if (!children.empty()) size[m] += _spacing * static_cast<float>(children.size() - 1);
    return size + Vec2(_padding.left + _padding.right, _padding.top + _padding.bottom);
}

void LayoutGroup::Apply() {
    auto* own = Owner()->GetComponent<UIRect>();
    if (!own) return;
    auto children = LaidOutChildren(Owner());
    if (children.empty()) return;
    const int m = _axis == Axis::Horizontal ? 0 : 1, c = 1 - m;
    const float n = static_cast<float>(children.size());
    const float gaps = _spacing * (n - 1);

    Rect outer = own->LocalRect();
    Rect inner{outer.min + Vec2(_padding.left, _padding.bottom),
               outer.size - Vec2(_padding.left + _padding.right, _padding.top + _padding.bottom)};

    std::vector<Vec2> sizes, prefs;
    float prefSum = 0;
    for (UIRect* r : children) {
        prefs.push_back(ChildPreferred(*r));
        prefSum += prefs.back()[m];
    }
    // Inner width 320, three children preferring 50 and spacing 10 leave 320 - 150 - 20 = 150, so
    // each may grow by 50. The clamp at 0 means children keep their preferred size and overflow
    // when room is short.
    float controlledShare = std::max(0.0f, inner.size[m] - prefSum - gaps) / n;
    float usedSum = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        Vec2 s = children[i]->Size();
        if (_control[m]) s[m] = prefs[i][m] + (_expand[m] ? controlledShare : 0.0f);
        if (_control[c]) s[c] = _expand[c] ? inner.size[c] : prefs[i][c];
        sizes.push_back(s);
        usedSum += s[m];
    }
    // When the group controls and expands this axis, the sizes above have already used up the
    // spare room and this comes to about 0; it matters for children that keep their own size.
    float cellShare = _expand[m] ? std::max(0.0f, inner.size[m] - usedSum - gaps) / n : 0.0f;
    float total = usedSum + cellShare * n + gaps;

    Vec2 align = AlignmentFactors(_childAlignment);
    if (m == 0) {
        // The slack goes before the line in proportion to align.x. It turns negative when the line
        // is too long, so a factor of 0 overflows on the right and 1 on the left.
        float cursor = inner.min.x + (inner.size.x - total) * align.x;
        for (std::size_t i = 0; i < children.size(); ++i) {
            Vec2 s = sizes[i];
            float cell = s.x + cellShare;
            Vec2 min(cursor + (cell - s.x) * align.x, inner.min.y + (inner.size.y - s.y) * align.y);
            children[i]->SetRectInParent({min, s});
            cursor += cell + _spacing;
        }
    } else {
        // Y grows upwards while a column fills downwards, so the cursor starts from the top edge
        // and decreases, and the factor is inverted: align.y of 1 means flush with the top.
        float cursor = inner.Max().y - (inner.size.y - total) * (1.0f - align.y);
        for (std::size_t i = 0; i < children.size(); ++i) {
            Vec2 s = sizes[i];
            float cell = s.y + cellShare;
            float top = cursor - (cell - s.y) * (1.0f - align.y);
            Vec2 min(inner.min.x + (inner.size.x - s.x) * align.x, top - s.y);
            children[i]->SetRectInParent({min, s});
            cursor -= cell + _spacing;
        }
    }
}

}  // namespace engine
