#pragma once
// A sprite drawn over its rectangle, tinted by the colour, optionally only in part (fill).
// The sprite is a name; the renderer maps names to textures and icons.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };
    // Where the fill starts. Horizontal: Left 0, Right 1. Vertical: Bottom 0, Top 1.
    // Radial360: Bottom 0, Right 1, Top 2, Left 3.
    enum class FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1, RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string name) { _sprite = std::move(name); }

    // Fraction of the image shown, 0..1 (a full image by default).
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float v);
    FillMethod Method() const { return _fillMethod; }
    void SetFillMethod(FillMethod m) { _fillMethod = m; }
    int Origin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    void SetFillOrigin(FillOrigin origin) { _fillOrigin = static_cast<int>(origin); }
    // Radial fills turn clockwise from the origin unless this is false.
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool on) { _fillClockwise = on; }

    // Keeps the sprite's aspect inside the rectangle (letterboxed, centred).
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool on) { _preserveAspect = on; }
    // Nine-slice corner size in own units; 0 stretches the sprite whole (bars use it as the
    // border width).
    float SliceBorder() const { return _sliceBorder; }
    void SetSliceBorder(float v) { _sliceBorder = v < 0 ? 0 : v; }

    // For the renderer. The part of `r` a horizontal or vertical fill shows (the same
    // fraction of the sprite's texture coordinates); `r` itself for radial fills.
    Rect FilledRect(const Rect& r) const;
    // A radial fill as an angle range: start in degrees counter-clockwise from +X, and the
    // signed sweep (negative turns clockwise).
    struct Arc {
        float startDegrees;
        float sweepDegrees;
    };
    Arc RadialArc() const;
    // The largest rectangle of the given width/height ratio centred in `r`.
    static Rect FitAspect(const Rect& r, float aspect);

    // Graphic's fields, then _sprite, _fillAmount, _fillMethod, _fillOrigin, _fillClockwise,
    // _preserveAspect, _sliceBorder.
    void DescribeFields(FieldVisitor& f) override;
    // Brings template-written values into the setters' ranges.
    void Init() override;

private:
    std::string _sprite;
    float _fillAmount = 1.0f;
    FillMethod _fillMethod = FillMethod::Horizontal;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
    float _sliceBorder = 0.0f;
};

}  // namespace engine
