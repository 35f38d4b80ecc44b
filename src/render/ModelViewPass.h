#pragma once
// Draws the model of every ModelView shown on a screen-space canvas into a picture of its
// own, which the interface painter then lays over the ModelView's rectangle like an image:
// so the preview sits in the window's layer order, fades and scales with the window, and
// looks the same in the desktop window and in the page (WebGL2 offers the same calls).
//
//   pass.Init(looks);                       // with the GL context current
//   pass.Render(scene, framebuffer, viewport);   // each frame, before painting the interface
//   unsigned texture = pass.TextureOf(view);     // 0 when it has none this frame
//
// A picture is as many pixels as the rectangle covers on the screen at rest (the window's
// opening animation does not resize it), at most MaxPixels on its longer side, multisampled
// when the GL allows it. Shapes are lit by one light from the upper left and a soft ambient,
// with no shadows; particle systems below the view draw their particles as small glowing
// balls. Pictures of views that were not shown in a frame are freed.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"

namespace engine {
class GameObject;
class ModelView;
class Scene;
}  // namespace engine

namespace render {

class LookPalette;

class ModelViewPass {
public:
    static constexpr int MaxPixels = 1024;

    struct Stats {
        int views = 0;
        int shapes = 0;
        int particles = 0;
    };

    explicit ModelViewPass(const LookPalette& looks);
    ~ModelViewPass();
    ModelViewPass(const ModelViewPass&) = delete;
    ModelViewPass& operator=(const ModelViewPass&) = delete;

    // Needs a current GL context; false with an error line when its program cannot be built.
    bool Init();
    // Draws every shown view's picture, then binds `framebuffer` again with `viewport`.
    void Render(const engine::Scene& scene, unsigned framebuffer, engine::Vec2 viewport);
    unsigned TextureOf(const engine::ModelView& view) const;
    const Stats& LastFrame() const { return _stats; }

    // The picture's size in pixels for a rectangle of `size` interface units at `scale`
    // pixels per unit: rounded, at least 8, the longer side at most MaxPixels (aspect kept).
    static engine::Vec2 PictureSize(engine::Vec2 size, float scale);

private:
    struct Gpu;
    struct Target;
    struct Shape {
        engine::Mat4 model{1.0f};
        engine::Vec4 color{1.0f};
        float emission = 0;
        float stretch = 0;
        int mesh = 0;
    };
    void Gather(const engine::GameObject* o, const engine::Mat4& toModel);
    void DrawView(const engine::ModelView& view, Target& target);

    const LookPalette& _looks;
    std::unique_ptr<Gpu> _gpu;
    std::unordered_map<unsigned, std::unique_ptr<Target>> _targets;  // by the view object's id
    std::vector<Shape> _shapes;
    std::vector<const engine::ModelView*> _views;
    Stats _stats;
};

}  // namespace render
