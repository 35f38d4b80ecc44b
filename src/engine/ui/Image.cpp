/*
 * Turns the fill settings into geometry: a shortened rectangle for straight fills, a start angle
 * with a signed sweep for radial ones. Fields described to a visitor are bound directly and bypass
 * the setters, so Init runs amount and border through them again.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/scene/FieldVisitor.h"

namespace engine {

void Image::DescribeFields(FieldVisitor& f) {
    Graphic::DescribeFields(f);
    f("_sprite", _sprite);
    f("_fillAmount", _fillAmount);
    f.Enum("_fillMethod", _fillMethod);
    f("_fillOrigin", _fillOrigin);
    f("_fillClockwise", _fillClockwise);
    f("_preserveAspect", _preserveAspect);
    f("_sliceBorder", _sliceBorder);
}

void Image::Init() {
    SetFillAmount(_fillAmount);
    SetSliceBorder(_sliceBorder);
}

// NaN is caught first because comparisons with it are false, so a clamp could let it through.
void Image::SetFillAmount(float v) { _fillAmount = std::isnan(v) ? 0.0f : math::Clamp01(v); }

Rect Image::FilledRect(const Rect& r) const {
    Rect out = r;
    float f = _fillAmount;
    if (_fillMethod == FillMethod::Horizontal) {
        out.size.x = r.size.x * f;
        // Keeps the far edge fixed: width 200 at fill 0.25 gives width 50, with min.x moved by
        // 150.
        if (_fillOrigin == 1) out.min.x = r.min.x + r.size.x - out.size.x;
    } else if (_fillMethod == FillMethod::Vertical) {
        out.size.y = r.size.y * f;
        if (_fillOrigin == 1) out.min.y = r.min.y + r.size.y - out.size.y;
    }
    return out;
}

Image::Arc Image::RadialArc() const {
    // Origins go bottom, right, top, left: 270, 0, 90, 180 degrees from +X.
    static const float start[4] = {270.0f, 0.0f, 90.0f, 180.0f};
    // The double modulo keeps the index in 0..3 for negative origins too: -1 becomes 3.
    float s = start[(_fillOrigin % 4 + 4) % 4];
    float sweep = 360.0f * _fillAmount;
    return {s, _fillClockwise ? -sweep : sweep};
}

Rect Image::FitAspect(const Rect& r, float aspect) {
    if (aspect <= 0 || r.size.x <= 0 || r.size.y <= 0) return r;
    Vec2 size = r.size;
    if (size.x / size.y > aspect)
        size.x = size.y * aspect;
    else
        size.y = size.x / aspect;
    return {r.min + (r.size - size) * 0.5f, size};
}

}  // namespace engine
