#pragma once
// Draws one frame of the engine's scene and interface with OpenGL ES 3.0 (WebGL2 in the
// browser: the same shaders, GLSL ES 3.00). It reads the scene and the interface model and
// never changes them; the only global it touches is the text metrics, which Init installs
// (Text::SetFontMetrics) so that layout measures with the font that is drawn.
//
//   render::Renderer renderer;                  // with a current GL context
//   renderer.Init("data");                      // font, icons from data/icons, looks.json
//   ... each frame, after the game's tick and Canvas::UpdateAll:
//   renderer.Draw(scene, camera, {width, height}, &input.GetJoystick());
//
// What a frame shows, in order:
//   1. the ground (an endless plane with faint tiles) and every active, visible
//      ShapeRenderer, lit by a warm sun and a sky/ground ambient, with soft shadows from a
//      shadow map fitted to the view and a little darkening where walls meet the ground;
//      translucent shapes (alpha < 1) after the solid ones, farthest first;
//   2. particles (soft round billboards) and trails (ribbons facing the camera);
//   3. world-space canvases, turned to face the camera (progress bars, labels over
//      stations), farthest first; hidden by what stands in front of them;
//   4. screen-space canvases by sorting order, then the floating joystick while pressed;
//      a ModelView among them shows the picture ModelViewPass drew of its model this frame.
// Walking characters are posed while drawn (see DrawList.h for the naming convention).
//
// Draw renders into whatever framebuffer is bound (a window, or a RenderTarget), over the
// whole viewport it is given. Create, use and destroy the renderer with its GL context
// current (it frees its GL objects when destroyed).
//
// Cost. Software GL (Mesa llvmpipe) spends most of a frame per vertex on one thread, so
// meshes are instanced per kind, round shapes drop to coarser meshes as they get small on
// the screen, shadow casters use one level coarser still and only count when their shadow
// can reach the view. Pixels are the rest: the world (shapes, particles, world canvases)
// can be drawn at a share of the window's resolution and stretched over it, the screen
// interface always at full resolution. A front end that reports its frame times lets
// ResolutionScale pick that share (and the shadow map shrinks with it); one that does not
// draws everything at full resolution.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "render/DrawList.h"
#include "render/Font.h"
#include "render/InterfacePainter.h"
#include "render/LookPalette.h"
#include "render/ModelViewPass.h"
#include "render/ResolutionScale.h"
#include "render/SpriteBatch.h"
#include "render/SpriteLibrary.h"

namespace engine {
class Camera;
class FloatingJoystick;
class Scene;
}  // namespace engine

namespace render {

struct RenderSettings {
    engine::Vec4 clearColor{0.53f, 0.74f, 0.86f, 1.0f};  // beyond the ground

    // Light. The direction is the way the sunlight travels: from behind the camera's left
    // shoulder, so the faces turned to a camera looking along +Z are lit and shadows fall
    // to the right and a little away.
    engine::Vec3 sunDirection{0.5f, -1.0f, 0.35f};
    engine::Vec3 sunColor{0.64f, 0.60f, 0.53f};
    engine::Vec3 skyAmbient{0.50f, 0.53f, 0.60f};
    engine::Vec3 groundAmbient{0.40f, 0.37f, 0.33f};

    // The share of the window's width and height the world is drawn at (0.5 to 1); the
    // screen interface is always drawn at full resolution.
    float resolutionScale = 1.0f;

    bool shadows = true;
    int shadowMapSize = 1024;  // at full resolution; it shrinks with the world's scale
    float shadowStrength = 0.6f;   // 1: shadowed ground gets only ambient light
    float shadowDistance = 70.0f;  // metres along the view that receive shadows
    float shadowCasterHeight = 6.0f;
    // Sides of shapes darken towards the ground, so a box reads as standing on it.
    float occlusion = 0.28f;
    float occlusionHeight = 0.7f;

    bool drawGround = true;
    float groundHeight = 0.0f;
    engine::Vec4 groundColor{0.55f, 0.75f, 0.42f, 1.0f};
    float groundTile = 2.0f;      // metres
    float groundPattern = 0.03f;  // brightness difference of neighbouring tiles

    // World-space canvases face the camera whatever their own rotation.
    bool billboardWorldCanvases = true;
};

class Renderer {
public:
    struct Stats {
        int shapeRenderers = 0;  // visible ShapeRenderers in the scene
        int instances = 0;       // meshes drawn in the main pass
        int shadowCasters = 0;
        int drawCalls = 0;
        int particles = 0;
        int spriteTriangles = 0;
        float cpuMilliseconds = 0;  // time spent in Draw on the CPU (GPU work excluded)
        float resolutionScale = 1;  // the world's share of the window's width and height
        int shadowMapSize = 0;
    };

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The baked font in a font folder (its metrics; the atlas image lies beside them).
    static constexpr const char* FontFile = "DejaVuSans-Bold.json";

    // Needs a current GLES 3 context. Loads the font (fontFolder/FontFile, baked by the
    // build), points the sprites at dataFolder/icons and reads dataFolder/looks.json if
    // present. False, with an error line, when the GL objects cannot be made; a missing font
    // or a bad looks file is reported and drawing goes on without them.
    bool Init(const std::string& dataFolder, const std::string& fontFolder);
    bool IsReady() const { return _ready; }

    void Draw(const engine::Scene& scene, const engine::Camera& camera, engine::Vec2 viewportSize,
              const engine::FloatingJoystick* joystick = nullptr);

    // A frame's whole work (game, drawing, presenting) in milliseconds: the resolution
    // scale follows it into Settings().resolutionScale from the next frame on.
    void ReportFrameTime(double milliseconds);
    ResolutionScale& Resolution() { return _resolution; }

    RenderSettings& Settings() { return _settings; }
    InterfaceStyle& Style() { return _style; }
    LookPalette& Looks() { return _looks; }
    SpriteLibrary& Sprites() { return _sprites; }
    Font& GetFont() { return _font; }
    const ModelViewPass& ModelViews() const { return _modelViews; }
    const Stats& LastFrame() const { return _stats; }

    // The light's view-projection of the last frame (tests, debugging).
    const engine::Mat4& LightViewProjection() const { return _lightViewProj; }

private:
    struct Gpu;
    void DrawShapes(const engine::Mat4& viewProj, const engine::Camera& camera, int framebuffer, engine::Vec2 viewport);
    void BuildWorldSprites(const engine::Scene& scene, const engine::Camera& camera);
    void BuildScreenSprites(const engine::Scene& scene, engine::Vec2 viewport, const engine::FloatingJoystick* joystick);
    void DrawSprites(const SpriteBatch& batch, const engine::Mat4& viewProj, bool depthTest);
    void Upscale(int framebuffer, engine::Vec2 viewport);

    bool _ready = false;
    RenderSettings _settings;
    InterfaceStyle _style;
    LookPalette _looks;
    SpriteLibrary _sprites;
    Font _font;
    InterfacePainter _painter;
    ModelViewPass _modelViews;
    DrawList _drawList;
    SpriteBatch _worldSprites;
    SpriteBatch _screenSprites;
    std::vector<engine::Vec3> _trailPoints;  // one ribbon's points, reused
    std::vector<float> _trailAges;
    std::unique_ptr<Gpu> _gpu;
    engine::Mat4 _lightViewProj{1.0f};
    Stats _stats;
    ResolutionScale _resolution;
};

}  // namespace render
