#pragma once
// Something the renderer draws inside a UIRect on the same object: the base of Image and
// Text. A raycast target also catches the pointer, so nothing below it is hit.
#include "engine/scene/Component.h"
#include "engine/ui/UITypes.h"

namespace engine {

class Canvas;
class UIRect;

class Graphic : public Component {
public:
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& c) { _color = c; }
    float Alpha() const { return _color.w; }
    void SetAlpha(float a) { _color.w = a; }

    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool on) { _raycastTarget = on; }

    // The rectangle it fills; none when the object has no UIRect (then it is never hit).
    UIRect* GetRect() const;
    Canvas* GetCanvas() const;

    // _color, _raycastTarget (a subclass lists these first).
    void DescribeFields(FieldVisitor& f) override;

private:
    Color _color{1.0f};
    bool _raycastTarget = true;
};

}  // namespace engine
