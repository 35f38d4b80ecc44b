#pragma once
// Lines up the active children of its object in a row (Horizontal: left to right) or a
// column (Vertical: top to bottom), inside the rectangle less the padding, with Spacing
// between them. Children are placed through their UIRects; their anchors are kept.
//
// A child's preferred size is its LayoutElement's, else a Text's or a nested group's
// content size, else its current size (0 on an axis the group controls, so that a
// controlled child never feeds its last size back in and grows).
//   ControlChildWidth/Height: the group sets the child's size on that axis: the preferred
//       size, or, with ChildForceExpand on that axis, all the room there is (shared equally
//       along the line, the full inner extent across it).
//   ChildForceExpand without control: the room along the line is shared into equal cells
//       and each child is aligned in its cell.
// ChildAlignment places the whole line, and each child across the line.
// Canvas::UpdateLayout applies every group; Apply() does one at once.
#include "engine/scene/Component.h"
#include "engine/ui/UITypes.h"

namespace engine {

class UIRect;

class LayoutGroup : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
        template <class V>
        void Visit(V& v) {
            v("left", left);
            v("right", right);
            v("top", top);
            v("bottom", bottom);
        }
    };

    Axis GetAxis() const { return _axis; }
    void SetAxis(Axis a) { _axis = a; }
    float Spacing() const { return _spacing; }
    void SetSpacing(float s) { _spacing = s; }
    const Padding& GetPadding() const { return _padding; }
    void SetPadding(const Padding& p) { _padding = p; }
    Alignment ChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(Alignment a) { _childAlignment = a; }
    bool ControlChildWidth() const { return _control[0]; }
    bool ControlChildHeight() const { return _control[1]; }
    void SetControlChildSize(bool width, bool height) { _control[0] = width; _control[1] = height; }
    bool ChildForceExpandWidth() const { return _expand[0]; }
    bool ChildForceExpandHeight() const { return _expand[1]; }
    void SetChildForceExpand(bool width, bool height) { _expand[0] = width; _expand[1] = height; }

    void Apply();
    // Padding plus the children's preferred sizes and spacing (a content-sized panel).
    Vec2 PreferredSize() const;

    // _axis, _spacing, _padding {left, right, top, bottom}, _childAlignment,
    // _controlChildWidth, _controlChildHeight, _childForceExpandWidth, _childForceExpandHeight.
    void DescribeFields(FieldVisitor& f) override;

private:
    Vec2 ChildPreferred(UIRect& child) const;

    Axis _axis = Axis::Horizontal;
    float _spacing = 0;
    Padding _padding;
    Alignment _childAlignment = Alignment::UpperLeft;
    bool _control[2] = {false, false};
    bool _expand[2] = {false, false};
};

}  // namespace engine
