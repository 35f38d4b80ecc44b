/*
 * Gives render tests a hidden GL context, an offscreen target and a renderer, made anew for each
 * test. A test fills the scene, calls Draw and examines the Picture it returns, which is a copy in
 * main memory and needs no GL. Points from ScreenOf can be passed to Picture::At, as both count
 * from the bottom left.
 */
#pragma once
// A fixture that draws into an offscreen picture and reads it back, and pixel helpers
// in the interface's convention (origin at the bottom-left, y up).
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "render/RenderTarget.h"
#include "render/Renderer.h"
#include "render/GlTestContext.h"

namespace rendertest {

struct Rgb {
    int r = 0, g = 0, b = 0;
    int Brightness() const { return r + g + b; }
    // Sum of the channel differences, from 0 for equal colours to 765 for black against white.
    int DistanceTo(const Rgb& o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
};

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

class Picture {
public:
    // Expects w * h * 4 bytes, top row first. The size is not checked here.
    Picture(int w, int h, std::vector<std::uint8_t> rgba) : _w(w), _h(h), _rgba(std::move(rgba)) {}
    int Width() const { return _w; }
    int Height() const { return _h; }
    // y up from the bottom, as screen points are.
    Rgb At(int x, int y) const {
        // Points outside the picture read the nearest edge pixel, so a helper point slightly off
        // screen stays within the buffer.
        x = std::clamp(x, 0, _w - 1);
        y = std::clamp(y, 0, _h - 1);
        // Turns y over, since the rows are stored from the top: at height 960, y = 0 reads row
        // 959. Four bytes per pixel, of which alpha is dropped.
        const std::uint8_t* p = &_rgba[(static_cast<std::size_t>(_h - 1 - y) * _w + x) * 4];
        return {p[0], p[1], p[2]};
    }
    Rgb At(engine::Vec2 p) const { return At(static_cast<int>(p.x), static_cast<int>(p.y)); }
    // Pixels in [x0, x1) x [y0, y1) that satisfy a test.
    template <typename F>
    int Count(int x0, int y0, int x1, int y1, F&& test) const {
        // An empty or reversed range counts 0. Parts beyond the border count the clamped edge
        // pixels again.
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(At(x, y)) ? 1 : 0;
        return n;
    }
    const std::vector<std::uint8_t>& Rgba() const { return _rgba; }

private:
    int _w, _h;
    std::vector<std::uint8_t> _rgba;
};

class RenderFixture : public ::testing::Test {
protected:
    static constexpr int Width = 540;
    static constexpr int Height = 960;

    void SetUp() override {
        gl = std::make_unique<GlTestContext>();
        // The skip returns from this function only. A derived SetUp runs on, so it must check
        // IsSkipped and HasFatalFailure before using the renderer.
        if (!*gl) GTEST_SKIP() << gl->Reason();
        engine::Time::ResetClock();
        engine::Screen::SetSize({Width, Height});
        target = std::make_unique<render::RenderTarget>();
        ASSERT_TRUE(target->Create(Width, Height));
        renderer = std::make_unique<render::Renderer>();
        ASSERT_TRUE(renderer->Init(STACKADE_DATA_DIR, STACKADE_FONT_DIR));
    }
    void TearDown() override {
        // The context goes last, because the renderer and target release their GL objects while it
        // is still current. After a skip the empty pointers make these resets harmless.
        renderer.reset();
        target.reset();
        gl.reset();
        engine::Screen::SetSize(engine::Screen::DefaultSize);
    }

    Picture Draw(const engine::Camera& camera, const engine::FloatingJoystick* joystick = nullptr) {
        // Brings the interface layout up to date with changes made since the last draw, before the
        // renderer reads it.
        engine::Canvas::UpdateAll(scene);
        target->Bind();
        renderer->Draw(scene, camera, {Width, Height}, joystick);
        return Picture(Width, Height, target->ReadPixels());
    }
    engine::Vec2 ScreenOf(const engine::Camera& camera, engine::Vec3 world) const {
        return engine::Vec2(camera.WorldToScreen(world, {Width, Height}));
    }

    std::unique_ptr<GlTestContext> gl;
    engine::Scene scene;
    std::unique_ptr<render::RenderTarget> target;
    std::unique_ptr<render::Renderer> renderer;
};

}  // namespace rendertest
