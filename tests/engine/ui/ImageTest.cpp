/*
 * Checks the geometry an Image derives from its fill settings and from an aspect ratio, using
 * plain rectangles and no canvas.
 */
#include "UITestScene.h"

using namespace engine;
using namespace uitest;

TEST(Image, FillShowsThePartTheRendererDraws) {
    Image img;
    const Rect r{{10, 20}, {100, 50}};
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        Rect shown;
    } cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.25f, {{10, 20}, {25, 50}}},
        {Image::FillMethod::Horizontal, 1, 0.25f, {{85, 20}, {25, 50}}},  // drains towards the right
        {Image::FillMethod::Vertical, 0, 0.5f, {{10, 20}, {100, 25}}},
        {Image::FillMethod::Vertical, 1, 0.5f, {{10, 45}, {100, 25}}},
        {Image::FillMethod::Horizontal, 0, 7.0f, r},  // clamped to 1
        {Image::FillMethod::Radial360, 0, 0.3f, r},   // radial fills use the arc instead
    };
    // One image serves all the cases, so each sets method, origin and amount anew. Filled from the
    // right, 0.25 of 100 starts at 10 + 100 - 25 = 85.
    for (const Case& c : cases) {
        img.SetFillMethod(c.method);
        img.SetFillOrigin(c.origin);
        img.SetFillAmount(c.amount);
        ExpectRect(img.FilledRect(r), c.shown.min, c.shown.size);
    }
    img.SetFillOrigin(Image::FillOrigin::RadialTop);
    img.SetFillAmount(0.25f);
    // The top lies at 90 degrees, and a quarter of 360 gives the size of the sweep.
    EXPECT_FLOAT_EQ(img.RadialArc().startDegrees, 90.0f);
    EXPECT_FLOAT_EQ(img.RadialArc().sweepDegrees, -90.0f);  // clockwise
    img.SetFillAmount(-1.0f);
    EXPECT_FLOAT_EQ(img.FillAmount(), 0.0f);

    // The result is the largest centred rectangle of that width to height ratio: 1 gives 50 x 50,
    // moved in by 25, and 4 gives 100 x 25, moved by 12.5.
    ExpectRect(Image::FitAspect(r, 1.0f), {35, 20}, {50, 50});
    ExpectRect(Image::FitAspect(r, 4.0f), {10, 32.5f}, {100, 25});
}
