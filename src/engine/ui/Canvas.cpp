#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIRect.h"

namespace engine {

namespace {
// Every active, enabled canvas of every scene, in the order they came alive.
std::vector<Canvas*>& LiveCanvases() {
    static std::vector<Canvas*> live;
    return live;
}

Canvas* CanvasAbove(const Canvas& c) {
    GameObject* p = c.Owner()->Parent();
    return p ? p->GetComponentInParent<Canvas>() : nullptr;
}
}  // namespace

Canvas* Canvas::RootCanvas() const {
    // The frame asks it of every canvas several times; the answer holds until the tree changes.
    const unsigned version = Owner()->GetScene()->HierarchyVersion();
    if (_root && _rootVersion == version) return _root;
    Canvas* root = const_cast<Canvas*>(this);
    for (Canvas* c = CanvasAbove(*this); c; c = CanvasAbove(*c)) root = c;
    _root = root;
    _rootVersion = version;
    return root;
}

int Canvas::EffectiveSortingOrder() const {
    if (_overrideSorting) return _sortingOrder;
    Canvas* above = CanvasAbove(*this);
    return above ? above->EffectiveSortingOrder() : _sortingOrder;
}

float Canvas::ScaleFactor() const {
    const Canvas* root = RootCanvas();
    if (root->_mode == RenderMode::WorldSpace) return 1.0f;
    if (root->_scaleMode == ScaleMode::ConstantPixelSize) return root->_constantScale > 0 ? root->_constantScale : 1.0f;
    Vec2 ref = root->_referenceResolution;
    if (ref.x <= 0 || ref.y <= 0) return 1.0f;
    Vec2 screen = Screen::Size();
    if (root->_scaleMode == ScaleMode::ScaleWithShorterSide) {
        float side = std::fmin(screen.x, screen.y);
        return side > 0 ? side / std::fmin(ref.x, ref.y) : 1.0f;
    }
    // Blending in log space makes a match of 0.5 treat halving and doubling alike.
    float logW = std::log2(screen.x / ref.x);
    float logH = std::log2(screen.y / ref.y);
    float m = math::Clamp01(root->_match);
    return std::exp2(logW + (logH - logW) * m);
}

UIRect& Canvas::GetRect() {
    UIRect* r = Owner()->GetComponent<UIRect>();
    return r ? *r : *Owner()->AddComponent<UIRect>();
}

void Canvas::UpdateLayout() {
    UIRect& top = GetRect();
    top.Sync();
    if (!Owner()->ActiveInHierarchy()) return;
    Owner()->ForEachComponent<LayoutGroup>([](LayoutGroup* g) {
        if (g->IsActiveAndEnabled()) g->Apply();
    });
    if (!_layoutBuilt || _layoutVersion != Owner()->StructureVersion()) BuildLayoutOrder();
    // Each rectangle is placed against its parent's, done already and kept, so the pass costs
    // one step an active node however deep the tree is.
    const Rect topRect = top.LocalRect();
    for (std::size_t i = 0; i < _layout.size();) {
        const LayoutNode& n = _layout[i];
        if (!n.object->ActiveInHierarchy()) {  // switched off by an earlier step of this pass
            i = n.end;
            continue;
        }
        const Rect* parent = n.parent == TopRect ? &topRect : n.parent >= 0 ? &_layoutRects[n.parent] : nullptr;
        if (n.rect) n.rect->Place(parent);
        if (n.groups)
            n.object->ForEachComponent<LayoutGroup>([](LayoutGroup* g) {
                if (g->IsActiveAndEnabled()) g->Apply();
            });
        if (n.rect) _layoutRects[i] = n.rect->LocalRectIn(parent ? parent->size : Vec2(0.0f));
        ++i;
    }
}

void Canvas::BuildLayoutOrder() {
    _layout.clear();
    AddLayoutNodes(Owner(), TopRect);
    _layoutRects.assign(_layout.size(), Rect{});
    _layoutBuilt = true;
    _layoutVersion = Owner()->StructureVersion();
}

void Canvas::AddLayoutNodes(const GameObject* o, int parentRect) {
    for (GameObject* child : o->Children()) {
        if (!child->ActiveInHierarchy()) continue;
        const int index = static_cast<int>(_layout.size());
        UIRect* rect = child->GetComponent<UIRect>();
        _layout.push_back({child, rect, parentRect, child->GetComponent<LayoutGroup>() != nullptr, 0});
        AddLayoutNodes(child, rect ? index : NoRect);
        _layout[static_cast<std::size_t>(index)].end = _layout.size();
    }
}

void Canvas::UpdateAll(const Scene& scene) {
    // A copy: a layout step may switch a canvas on or off.
    static std::vector<Canvas*> scratch;
    scratch = LiveCanvases();
    for (Canvas* c : scratch)
        if (c->Owner()->GetScene() == &scene && c->IsActiveAndEnabled() && c->IsRoot()) c->UpdateLayout();
}

void Canvas::Init() { GetRect().Sync(); }

void Canvas::OnEnable() { LiveCanvases().push_back(this); }

void Canvas::OnDisable() { std::erase(LiveCanvases(), this); }

// A scene torn down without the usual disable must not leave a dangling entry behind.
Canvas::~Canvas() { std::erase(LiveCanvases(), this); }

void Canvas::DescribeFields(FieldVisitor& f) {
    f.Enum("_mode", _mode);
    f.Enum("_scaleMode", _scaleMode);
    f("_referenceResolution", _referenceResolution);
    f("_match", _match);
    f("_constantScale", _constantScale);
    f("_sortingOrder", _sortingOrder);
    f("_overrideSorting", _overrideSorting);
}

static void Collect(const GameObject* o, bool top, std::vector<Graphic*>& out) {
    if (!o->ActiveInHierarchy()) return;
    if (!top && o->GetComponent<Canvas>()) return;  // a layer of its own
    o->ForEachComponent<Graphic>([&](Graphic* g) {
        if (g->IsActiveAndEnabled()) out.push_back(g);
    });
    for (GameObject* c : o->Children()) Collect(c, false, out);
}

void Canvas::CollectGraphics(std::vector<Graphic*>& out) const { Collect(Owner(), true, out); }

std::vector<Canvas*> Canvas::Ordered(const Scene& scene, RenderMode mode) {
    std::vector<Canvas*> out;
    for (Canvas* c : scene.FindAll<Canvas>())
        if (c->IsActiveAndEnabled() && c->EffectiveMode() == mode) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->EffectiveSortingOrder() < b->EffectiveSortingOrder();
    });
    return out;
}

}  // namespace engine
