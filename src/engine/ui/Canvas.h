#pragma once
// The root of an interface tree. Needs a UIRect on the same object (added if missing).
//
// A screen-space canvas is a top-level object that covers the screen: its Transform is set
// so that world coordinates below it are screen pixels, and its UIRect measures the screen
// in reference units (ScaleWithScreenSize keeps a 1080 x 1920 design readable on any phone).
// A world-space canvas is an ordinary scene object: its rectangles live in the 3D scene at
// the pose and scale of its Transform (indicators over stations).
//
// A canvas below another canvas is a separate layer with its own SortingOrder, laid out in
// its parent's rectangle and drawn in the parent's render mode.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/UITypes.h"

namespace engine {

class Graphic;
class Scene;
class UIRect;

class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpace = 0, WorldSpace = 1 };
    // ScaleWithShorterSide measures the shorter side of the screen against the shorter side
    // of the reference: a phone turned to landscape keeps its interface at the size it had
    // in portrait, so it leaves the scene in view.
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ScaleWithShorterSide = 2 };

    RenderMode Mode() const { return _mode; }
    void SetMode(RenderMode m) { _mode = m; }
    ScaleMode Scaling() const { return _scaleMode; }
    void SetScaling(ScaleMode m) { _scaleMode = m; }
    Vec2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vec2 r) { _referenceResolution = r; }
    // 0 follows the width, 1 the height, in between blends them logarithmically.
    float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float m) { _match = m; }
    // The scale of ConstantPixelSize.
    float ConstantScale() const { return _constantScale; }
    void SetConstantScale(float s) { _constantScale = s; }
    // Higher is drawn later, on top; ties go by hierarchy order. A nested canvas uses its
    // own order only with OverrideSorting, otherwise the one of the canvas above it.
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool on) { _overrideSorting = on; }
    int EffectiveSortingOrder() const;

    // Screen pixels per reference unit for screen-space canvases; 1 for world-space ones.
    float ScaleFactor() const;
    // The outermost canvas this one belongs to (itself when it has no canvas above).
    Canvas* RootCanvas() const;
    bool IsRoot() const { return RootCanvas() == this; }
    // The render mode in effect (the root canvas decides).
    RenderMode EffectiveMode() const { return RootCanvas()->_mode; }

    // Its UIRect (added if missing).
    UIRect& GetRect();

    // Syncs every active rectangle and applies layout groups, parents before children.
    // The event system runs it before hit-testing; the renderer before drawing.
    void UpdateLayout();
    // Active, enabled graphics of this canvas, back to front; nested canvases excluded.
    void CollectGraphics(std::vector<Graphic*>& out) const;

    // UpdateLayout on every active canvas of the scene: the frame runs it once after the
    // game's tick (and after a screen resize) so that Transforms read as laid out. Live
    // canvases are kept in a list, so this costs what the interface costs, not a walk of the
    // whole scene.
    static void UpdateAll(const Scene& scene);

    // Fits a root screen-space canvas to the screen at once, so its Transform reads right
    // from the start. (Not on enable: a template sets the render mode after adding.)
    void Init() override;
    void OnEnable() override;
    void OnDisable() override;
    ~Canvas() override;

    // _mode, _scaleMode, _referenceResolution, _match, _constantScale, _sortingOrder,
    // _overrideSorting.
    void DescribeFields(FieldVisitor& f) override;

    // Active, enabled canvases of one effective render mode, back to front (sorting order,
    // then hierarchy order).
    static std::vector<Canvas*> Ordered(const Scene& scene, RenderMode mode);

private:
    // The active objects below this canvas in hierarchy order, each with the index of its
    // parent's rectangle, kept until the subtree's shape changes.
    struct LayoutNode {
        GameObject* object;
        UIRect* rect;     // none when the object has no rectangle
        int parent;       // an index of _layout, TopRect, or NoRect (no rectangle above)
        bool groups;      // has a LayoutGroup
        std::size_t end;  // one past its last descendant
    };
    static constexpr int TopRect = -1, NoRect = -2;
    void BuildLayoutOrder();
    void AddLayoutNodes(const GameObject* o, int parentRect);

    RenderMode _mode = RenderMode::ScreenSpace;
    ScaleMode _scaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 _referenceResolution{1080.0f, 1920.0f};
    float _match = 0.0f;
    float _constantScale = 1.0f;
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    mutable Canvas* _root = nullptr;  // RootCanvas() as of _rootVersion of the scene's hierarchy
    mutable unsigned _rootVersion = 0;
    std::vector<LayoutNode> _layout;
    std::vector<Rect> _layoutRects;  // each node's LocalRect as this pass laid it out
    bool _layoutBuilt = false;
    unsigned _layoutVersion = 0;
};

}  // namespace engine
