#include "render/Renderer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/data/FileReader.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/log/Log.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "render/Gl.h"
#include "render/MeshBuilder.h"
#include "render/Shaders.h"

namespace render {

namespace {

using engine::Mat4;
using engine::Vec3;
using engine::Vec4;

constexpr int MeshCount = static_cast<int>(MeshKind::Count);
constexpr int LodCount = 3;
constexpr int GroupCount = MeshCount * LodCount * 2;

// Levels of detail of the round meshes: (segments, rings) from near to far.
constexpr int RoundDetail[LodCount][2] = {{16, 10}, {10, 6}, {6, 4}};
// A shape this many pixels across or more gets the level (else the next one).
constexpr float LodPixels[LodCount - 1] = {110.0f, 36.0f};

int LodsOf(MeshKind k) { return k == MeshKind::Box || k == MeshKind::Plane ? 1 : LodCount; }

MeshData BuildMesh(MeshKind k, int lod) {
    int segments = RoundDetail[lod][0], rings = RoundDetail[lod][1];
    switch (k) {
        case MeshKind::Box: return MeshBuilder::Box();
        case MeshKind::Cylinder: return MeshBuilder::Cylinder(segments + 4);
        case MeshKind::Sphere: return MeshBuilder::Sphere(segments, rings);
        case MeshKind::Cone: return MeshBuilder::Cone(segments + 4);
        case MeshKind::Plane: return MeshBuilder::Plane();
        case MeshKind::Capsule: return MeshBuilder::Capsule(segments, rings);
        case MeshKind::Count: break;
    }
    return {};
}

int GroupOf(MeshKind k, int lod, bool mirrored) {
    lod = std::min(lod, LodsOf(k) - 1);
    return (static_cast<int>(k) * LodCount + lod) * 2 + (mirrored ? 1 : 0);
}

// One instance as the lit and shadow shaders read it.
struct Instance {
    float rows[12];
    std::uint32_t color;
    float emission;
    float stretch;
    float pad;
};
static_assert(sizeof(Instance) == 64);

Instance MakeInstance(const Mat4& m, const Vec4& color, float emission, float stretch) {
    Instance in{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) in.rows[r * 4 + c] = m[c][r];
    in.color = SpriteBatch::Pack(color);
    in.emission = emission;
    in.stretch = stretch;
    return in;
}

// Planes of a view-projection (inside: dot(n, p) + d >= 0), for sphere tests.
struct Frustum {
    std::array<Vec4, 6> planes;
    explicit Frustum(const Mat4& m) {
        auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
        Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
        planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
        for (Vec4& p : planes) p /= std::max(glm::length(Vec3(p)), 1e-12f);
    }
    bool Sees(const Vec3& c, float radius) const {
        for (const Vec4& p : planes)
            if (glm::dot(Vec3(p), c) + p.w < -radius) return false;
        return true;
    }
};

bool Mirrored(const Mat4& m) { return glm::determinant(glm::mat3(m)) < 0; }

// An orthographic light view holding everything the camera sees of the ground up to a
// few metres high, plus what stands between it and the sun. Snapped to whole texels so
// that shadows do not crawl while the camera glides.
Mat4 FitShadow(const Mat4& viewProj, Vec3 toLight, const RenderSettings& s, int mapSize, float& texelWorld) {
    Mat4 inv = glm::inverse(viewProj);
    std::array<Vec3, 8> points;
    std::size_t n = 0;
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f}) {
            Vec4 a = inv * Vec4(x, y, -1, 1), b = inv * Vec4(x, y, 1, 1);
            Vec3 o = Vec3(a) / a.w, d = glm::normalize(Vec3(b) / b.w - o);
            for (float h : {s.groundHeight, s.groundHeight + s.shadowCasterHeight}) {
                float t = s.shadowDistance;
                if (d.y < -1e-4f) t = std::clamp((h - o.y) / d.y, 0.0f, s.shadowDistance);
                points[n++] = o + d * t;
            }
        }
    Vec3 f = -glm::normalize(toLight);
    Vec3 r = glm::cross(engine::math::Up, f);
    r = glm::length(r) < 1e-4f ? engine::math::Right : glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    Mat4 view(1.0f);
    for (int i = 0; i < 3; ++i) {
        view[i][0] = r[i];
        view[i][1] = u[i];
        view[i][2] = f[i];
    }
    Vec3 lo(1e30f), hi(-1e30f);
    for (const Vec3& p : points) {
        Vec3 l = Vec3(view * Vec4(p, 1));
        lo = glm::min(lo, l);
        hi = glm::max(hi, l);
    }
    float extent = std::ceil(std::max(hi.x - lo.x, hi.y - lo.y) + 1.0f);
    texelWorld = extent / static_cast<float>(std::max(mapSize, 16));
    lo.x = std::floor(lo.x / texelWorld) * texelWorld;
    lo.y = std::floor(lo.y / texelWorld) * texelWorld;
    // Casters up to 60 m towards the sun still throw their shadow into view.
    Mat4 proj = glm::orthoLH_NO(lo.x, lo.x + extent, lo.y, lo.y + extent, lo.z - 60.0f, hi.z + 5.0f);
    return proj * view;
}

GLint Uniform(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

float ClampedScale(float scale) { return std::isfinite(scale) ? std::clamp(scale, 0.5f, 1.0f) : 1.0f; }

// The shadow map keeps about as many texels per pixel of the world as at full resolution,
// in whole steps of 128 so that a scale moving a little keeps the map it has.
int ShadowSizeFor(int fullSize, float scale) {
    int size = static_cast<int>(std::lround(static_cast<float>(std::clamp(fullSize, 256, 4096)) * scale / 128.0f)) * 128;
    return std::clamp(size, 256, 4096);
}

}  // namespace

struct Renderer::Gpu {
    using Mesh = GpuMesh;
    std::array<Mesh, MeshCount * LodCount> meshes{};
    GLuint instanceBuffer = 0;
    GLuint lit[3][2] = {};  // by (no shadows, four-tap shadows, one-tap shadows; ground)
    GLuint shadowProgram = 0, spriteProgram = 0, upscaleProgram = 0;
    GLuint shadowTexture = 0, shadowFramebuffer = 0;
    int shadowSize = 0;
    GLuint spriteVao = 0, spriteVbo = 0, spriteIbo = 0;
    GLuint whiteTexture = 0, fontTexture = 0;
    // The world at a share of the window's resolution, stretched over it afterwards.
    GLuint sceneFramebuffer = 0, sceneColor = 0, sceneDepth = 0, emptyVao = 0;
    int sceneWidth = 0, sceneHeight = 0;

    // This frame's instances: per (mesh, mirrored) group, a range of the buffer.
    struct Range {
        int first = 0, count = 0;
    };
    std::vector<Instance> instances;
    std::array<Range, GroupCount> mainRanges{}, shadowRanges{};
    Range ground;
    struct TransparentRun {
        int group;
        Range range;
    };
    std::vector<TransparentRun> transparent;
    // Kept from frame to frame so that steady drawing allocates nothing.
    std::array<std::vector<Instance>, GroupCount> mainGroups, shadowGroups;
    struct Clear {
        float depth;
        const ShapeItem* item;
        int group;
    };
    std::vector<Clear> clear;

    ~Gpu() {
        for (Mesh& m : meshes) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ibo);
        }
        glDeleteBuffers(1, &instanceBuffer);
        for (auto& row : lit)
            for (GLuint p : row) glDeleteProgram(p);
        glDeleteProgram(shadowProgram);
        glDeleteProgram(spriteProgram);
        glDeleteProgram(upscaleProgram);
        glDeleteFramebuffers(1, &sceneFramebuffer);
        glDeleteTextures(1, &sceneColor);
        glDeleteRenderbuffers(1, &sceneDepth);
        glDeleteVertexArrays(1, &emptyVao);
        glDeleteTextures(1, &shadowTexture);
        glDeleteFramebuffers(1, &shadowFramebuffer);
        glDeleteVertexArrays(1, &spriteVao);
        glDeleteBuffers(1, &spriteVbo);
        glDeleteBuffers(1, &spriteIbo);
        glDeleteTextures(1, &whiteTexture);
        glDeleteTextures(1, &fontTexture);
    }

    bool MakeShadowMap(int size) {
        if (size == shadowSize && shadowTexture) return true;
        glDeleteTextures(1, &shadowTexture);
        glDeleteFramebuffers(1, &shadowFramebuffer);
        glGenTextures(1, &shadowTexture);
        glBindTexture(GL_TEXTURE_2D, shadowTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        SetLinearClamp();
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &shadowFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
        GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        shadowSize = ok ? size : 0;
        return ok;
    }

    bool MakeSceneTarget(int width, int height) {
        if (width == sceneWidth && height == sceneHeight && sceneFramebuffer) return true;
        glDeleteFramebuffers(1, &sceneFramebuffer);
        glDeleteTextures(1, &sceneColor);
        glDeleteRenderbuffers(1, &sceneDepth);
        glGenTextures(1, &sceneColor);
        glBindTexture(GL_TEXTURE_2D, sceneColor);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        SetLinearClamp();
        glGenRenderbuffers(1, &sceneDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glGenFramebuffers(1, &sceneFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth);
        bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        sceneWidth = ok ? width : 0;
        sceneHeight = ok ? height : 0;
        return ok;
    }

    // Points the instance attributes of the bound VAO at a range of the instance buffer
    // (GLES 3.0 has no base instance).
    void PointInstances(int first) const {
        auto offset = [&](std::size_t field) {
            return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(first) * sizeof(Instance) + field);
        };
        for (int i = 0; i < 3; ++i)
            glVertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), offset(16 * i));
        glVertexAttribPointer(5, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Instance), offset(offsetof(Instance, color)));
        glVertexAttribPointer(6, 2, GL_FLOAT, GL_FALSE, sizeof(Instance), offset(offsetof(Instance, emission)));
    }
    const Mesh& MeshOf(int group) const { return meshes[static_cast<std::size_t>(group / 2)]; }
};

Renderer::Renderer() : _painter(_font, _sprites, _style), _modelViews(_looks) {
    _painter.SetModelPictures([this](const engine::ModelView& view) { return _modelViews.TextureOf(view); });
}

Renderer::~Renderer() {
    if (&engine::Text::FontMetrics() == &_font) engine::Text::SetFontMetrics(nullptr);
}

bool Renderer::Init(const std::string& dataFolder, const std::string& fontFolder) {
    const bool fontLoaded = _font.LoadFile(fontFolder + "/" + FontFile);
    _gpu = std::make_unique<Gpu>();
    Gpu& g = *_gpu;
    bool built = true;
    for (int shadows = 0; shadows < 3; ++shadows)
        for (int ground = 0; ground < 2; ++ground) {
            std::string defines = "#define SHADOWS " + std::to_string(shadows) + "\n#define GROUND " +
                                  std::to_string(ground) + "\n";
            std::string fs = WithDefines(shaders::LitFragment, defines);
            g.lit[shadows][ground] = BuildProgram("lit", shaders::LitVertex, fs.c_str());
            built = built && g.lit[shadows][ground];
        }
    g.shadowProgram = BuildProgram("shadow", shaders::ShadowVertex, shaders::ShadowFragment);
    g.spriteProgram = BuildProgram("sprite", shaders::SpriteVertex, shaders::SpriteFragment);
    g.upscaleProgram = BuildProgram("upscale", shaders::UpscaleVertex, shaders::UpscaleFragment);
    if (!built || !g.shadowProgram || !g.spriteProgram || !g.upscaleProgram || !_modelViews.Init()) {
        _gpu.reset();
        return false;
    }

    glGenBuffers(1, &g.instanceBuffer);
    for (int k = 0; k < MeshCount; ++k)
        for (int lod = 0; lod < LodsOf(static_cast<MeshKind>(k)); ++lod) {
            MeshData data = BuildMesh(static_cast<MeshKind>(k), lod);
            g.meshes[static_cast<std::size_t>(k * LodCount + lod)] = UploadMesh(data, 7);
            glBindBuffer(GL_ARRAY_BUFFER, g.instanceBuffer);
            for (int a = 2; a <= 6; ++a) {
                glEnableVertexAttribArray(a);
                glVertexAttribDivisor(a, 1);
            }
            g.PointInstances(0);
        }

    glGenVertexArrays(1, &g.spriteVao);
    glBindVertexArray(g.spriteVao);
    glGenBuffers(1, &g.spriteVbo);
    glGenBuffers(1, &g.spriteIbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.spriteVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.spriteIbo);
    const auto stride = static_cast<GLsizei>(sizeof(SpriteVertex));
    auto at = [](std::size_t o) { return reinterpret_cast<const void*>(o); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(SpriteVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(SpriteVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(SpriteVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(SpriteVertex, color2)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(SpriteVertex, params)));
    glGenVertexArrays(1, &g.emptyVao);
    glBindVertexArray(0);

    const std::uint32_t white = 0xFFFFFFFFu;
    glGenTextures(1, &g.whiteTexture);
    glBindTexture(GL_TEXTURE_2D, g.whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenTextures(1, &g.fontTexture);
    glBindTexture(GL_TEXTURE_2D, g.fontTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Without its font the atlas is one empty pixel: text then draws nothing.
    const unsigned char nothing = 0;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, fontLoaded ? _font.AtlasWidth() : 1, fontLoaded ? _font.AtlasHeight() : 1, 0,
                 GL_RED, GL_UNSIGNED_BYTE, fontLoaded ? _font.AtlasPixels().data() : &nothing);
    SetLinearClamp();

    std::string errors = TakeGlErrors();
    if (!errors.empty()) {
        engine::Log::Error("The renderer cannot set up its GL objects (GL errors {0})", errors);
        _gpu.reset();
        return false;
    }

    if (fontLoaded) engine::Text::SetFontMetrics(&_font);
    _sprites.SetFolder(dataFolder + "/icons");
    std::string looks = dataFolder + "/looks.json";
    if (engine::FileReader::Readable(looks)) _looks.LoadFile(looks);
    _ready = true;
    return true;
}

void Renderer::Draw(const engine::Scene& scene, const engine::Camera& camera, engine::Vec2 viewport,
                    const engine::FloatingJoystick* joystick) {
    auto started = std::chrono::steady_clock::now();
    _stats = Stats{};
    if (!_ready || viewport.x < 1 || viewport.y < 1) return;
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);

    _drawList.Build(scene, _looks, engine::Time::DeltaTime());
    _stats.shapeRenderers = _drawList.ShapeRendererCount();
    Mat4 viewProj = camera.ViewProjection(viewport.x / viewport.y);

    // The world at a share of the resolution when asked (and when the GL can make the
    // target); the interface below always at the window's own.
    const float scale = ClampedScale(_settings.resolutionScale);
    const engine::Vec2 scenePixels = glm::max(glm::round(viewport * scale), engine::Vec2(1.0f));
    const bool scaled = scenePixels != glm::round(viewport) && _gpu->MakeSceneTarget(static_cast<int>(scenePixels.x),
                                                                                    static_cast<int>(scenePixels.y));
    const int worldFramebuffer = scaled ? static_cast<int>(_gpu->sceneFramebuffer) : framebuffer;
    const engine::Vec2 worldViewport = scaled ? scenePixels : viewport;
    _stats.resolutionScale = scaled ? scenePixels.y / viewport.y : 1.0f;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(worldFramebuffer));
    DrawShapes(viewProj, camera, worldFramebuffer, worldViewport);

    _modelViews.Render(scene, static_cast<unsigned>(worldFramebuffer), worldViewport);
    BuildWorldSprites(scene, camera);
    BuildScreenSprites(scene, viewport, joystick);
    DrawSprites(_worldSprites, viewProj, true);
    if (scaled) Upscale(framebuffer, viewport);
    DrawSprites(_screenSprites, glm::ortho(0.0f, viewport.x, 0.0f, viewport.y, -1.0f, 1.0f), false);

    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    _stats.cpuMilliseconds =
        std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - started).count();
}

void Renderer::DrawShapes(const Mat4& viewProj, const engine::Camera& camera, int framebuffer, engine::Vec2 viewport) {
    Gpu& g = *_gpu;
    const RenderSettings& s = _settings;
    Vec3 toSun = -glm::normalize(s.sunDirection);
    float texelWorld = 0.05f;
    // The map exists even with shadows off: the lit shader's shadow sampler needs a depth
    // texture bound whether or not it reads it.
    // The map follows the world's share of the resolution.
    bool haveMap = g.MakeShadowMap(ShadowSizeFor(s.shadowMapSize, ClampedScale(s.resolutionScale)));
    bool shadows = s.shadows && s.shadowStrength > 0 && haveMap;
    _stats.shadowMapSize = shadows ? g.shadowSize : 0;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));  // a new map leaves its own bound
    _lightViewProj = FitShadow(viewProj, toSun, s, std::max(g.shadowSize, 256), texelWorld);
    Frustum view(viewProj), light(_lightViewProj);
    const Vec3 cameraPos = camera.GetTransform().Position();
    const Vec3 forward = camera.GetTransform().Forward();
    // Along the sunlight, one metre down for each metre of height.
    const Vec3 toFloor = glm::normalize(s.sunDirection) / std::max(-glm::normalize(s.sunDirection).y, 0.05f);
    // Pixels per metre at one metre in front of the camera: sizes shapes on the screen.
    const float focal = 0.5f * viewport.y / std::tan(0.5f * camera.FieldOfView() * engine::math::Deg2Rad);

    // Group this frame's instances by pass, then by (mesh, detail, mirrored), into one buffer.
    auto& mainGroups = g.mainGroups;
    auto& shadowGroups = g.shadowGroups;
    auto& clear = g.clear;
    for (auto& group : mainGroups) group.clear();
    for (auto& group : shadowGroups) group.clear();
    clear.clear();
    using Clear = Gpu::Clear;
    for (const ShapeItem& it : _drawList.Shapes()) {
        Vec3 c = it.Centre();
        float radius = it.BoundingRadius();
        float depth = glm::dot(c - cameraPos, forward);
        float pixels = depth > 1e-3f ? 2 * radius * focal / depth : 1e9f;
        int lod = pixels >= LodPixels[0] ? 0 : pixels >= LodPixels[1] ? 1 : 2;
        bool mirrored = Mirrored(it.world);
        bool opaque = it.color.w >= 0.999f;
        bool seen = view.Sees(c, radius);
        if (seen) {
            Instance in = MakeInstance(it.world, it.color, it.emission, it.stretch);
            if (opaque) mainGroups[GroupOf(it.mesh, lod, mirrored)].push_back(in);
            else clear.push_back({glm::dot(c - cameraPos, c - cameraPos), &it, GroupOf(it.mesh, lod, mirrored)});
        }
        // Shadows are soft and small on the screen: one level coarser does. A caster counts
        // only if it or its shadow on the ground can be in view: the stretch between the
        // two is tested as one sphere round its middle.
        // Something out of view and high in the air (a helicopter parked above the level)
        // would leave a shadow of nothing on the ground, so only what stands within the
        // casters' height may throw a shadow in from outside the view.
        Vec3 shadowEnd = c + toFloor * std::max(c.y - s.groundHeight, 0.0f);
        bool standsLow = c.y - radius <= s.groundHeight + s.shadowCasterHeight;
        bool castsIntoView =
            seen || (standsLow && view.Sees(0.5f * (c + shadowEnd), radius + 0.5f * glm::length(shadowEnd - c)));
        if (shadows && opaque && it.castShadows && castsIntoView && light.Sees(c, radius))
            shadowGroups[GroupOf(it.mesh, std::min(lod + 1, LodCount - 1), mirrored)].push_back(
                MakeInstance(it.world, it.color, 0, it.stretch));
    }
    std::sort(clear.begin(), clear.end(), [](const Clear& a, const Clear& b) { return a.depth > b.depth; });

    g.instances.clear();
    auto append = [&](const std::vector<Instance>& group) {
        Gpu::Range r{static_cast<int>(g.instances.size()), static_cast<int>(group.size())};
        g.instances.insert(g.instances.end(), group.begin(), group.end());
        return r;
    };
    for (int i = 0; i < GroupCount; ++i) {
        g.mainRanges[i] = append(mainGroups[i]);
        g.shadowRanges[i] = append(shadowGroups[i]);
        _stats.instances += g.mainRanges[i].count;
        _stats.shadowCasters += g.shadowRanges[i].count;
    }
    g.ground = {};
    if (s.drawGround) {
        // A plane far larger than any view, centred under the camera.
        Mat4 m = glm::scale(glm::translate(Mat4(1.0f), Vec3(cameraPos.x, s.groundHeight, cameraPos.z)), Vec3(4000, 1, 4000));
        g.ground = {static_cast<int>(g.instances.size()), 1};
        g.instances.push_back(MakeInstance(m, s.groundColor, 0, 0));
    }
    g.transparent.clear();
    for (const Clear& c : clear) {
        if (g.transparent.empty() || g.transparent.back().group != c.group)
            g.transparent.push_back({c.group, {static_cast<int>(g.instances.size()), 0}});
        g.instances.push_back(MakeInstance(c.item->world, c.item->color, c.item->emission, c.item->stretch));
        ++g.transparent.back().range.count;
        ++_stats.instances;
    }
    glBindBuffer(GL_ARRAY_BUFFER, g.instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.instances.size() * sizeof(Instance)), g.instances.data(),
                 GL_STREAM_DRAW);

    auto drawGroup = [&](int group, const Gpu::Range& r) {
        if (r.count == 0) return;
        const Gpu::Mesh& m = g.MeshOf(group);
        glBindVertexArray(m.vao);
        g.PointInstances(r.first);
        glFrontFace(group % 2 ? GL_CW : GL_CCW);
        glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr, r.count);
        ++_stats.drawCalls;
    };

    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);

    if (shadows) {
        glBindFramebuffer(GL_FRAMEBUFFER, g.shadowFramebuffer);
        glViewport(0, 0, g.shadowSize, g.shadowSize);
        glClear(GL_DEPTH_BUFFER_BIT);
        // The light's view keeps the winding like the camera's, so the same culling holds
        // (planes lit from above still cast).
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(2.0f, 4.0f);
        glUseProgram(g.shadowProgram);
        glUniformMatrix4fv(Uniform(g.shadowProgram, "uLightViewProj"), 1, GL_FALSE, &_lightViewProj[0][0]);
        for (int i = 0; i < GroupCount; ++i) drawGroup(i, g.shadowRanges[i]);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    }

    glViewport(0, 0, static_cast<GLsizei>(viewport.x), static_cast<GLsizei>(viewport.y));
    glClearColor(s.clearColor.x, s.clearColor.y, s.clearColor.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    float texel = g.shadowSize > 0 ? 1.0f / static_cast<float>(g.shadowSize) : 0.0f;
    // The soft four-tap filter at full resolution; a world drawn smaller for the budget
    // takes one tap (a quarter of the shadow's texel reads, on a pixel already coarse).
    const int filter = !shadows ? 0 : ClampedScale(s.resolutionScale) < 1.0f ? 2 : 1;
    auto useLit = [&](bool ground) {
        GLuint p = g.lit[filter][ground ? 1 : 0];
        glUseProgram(p);
        glUniformMatrix4fv(Uniform(p, "uViewProj"), 1, GL_FALSE, &viewProj[0][0]);
        glUniformMatrix4fv(Uniform(p, "uLightViewProj"), 1, GL_FALSE, &_lightViewProj[0][0]);
        glUniform1f(Uniform(p, "uNormalOffset"), 1.5f * texelWorld);
        glUniform1f(Uniform(p, "uShadowStrength"), std::clamp(s.shadowStrength, 0.0f, 1.0f));
        glUniform2f(Uniform(p, "uShadowTexel"), texel, texel);
        glUniform3fv(Uniform(p, "uToSun"), 1, &toSun[0]);
        glUniform3fv(Uniform(p, "uSunColor"), 1, &s.sunColor[0]);
        glUniform3fv(Uniform(p, "uSkyAmbient"), 1, &s.skyAmbient[0]);
        glUniform3fv(Uniform(p, "uGroundAmbient"), 1, &s.groundAmbient[0]);
        glUniform1f(Uniform(p, "uGroundY"), s.groundHeight);
        glUniform1f(Uniform(p, "uOcclusion"), s.occlusion);
        glUniform1f(Uniform(p, "uOcclusionHeight"), std::max(s.occlusionHeight, 1e-3f));
        glUniform1f(Uniform(p, "uGroundTile"), std::max(s.groundTile, 1e-3f));
        glUniform1f(Uniform(p, "uPattern"), s.groundPattern);
        glUniform1i(Uniform(p, "uShadowMap"), 0);
    };
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g.shadowTexture);
    useLit(false);
    for (int i = 0; i < GroupCount; ++i) drawGroup(i, g.mainRanges[i]);
    // The ground last: what stands on it hides most of it, so fewer of its pixels are shaded.
    if (g.ground.count) {
        useLit(true);
        drawGroup(GroupOf(MeshKind::Plane, 0, false), g.ground);
        useLit(false);
    }

    if (!g.transparent.empty()) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const auto& run : g.transparent) drawGroup(run.group, run.range);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glFrontFace(GL_CCW);
}

void Renderer::Upscale(int framebuffer, engine::Vec2 viewport) {
    Gpu& g = *_gpu;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    glViewport(0, 0, static_cast<GLsizei>(viewport.x), static_cast<GLsizei>(viewport.y));
    // A blit is the cheaper stretch (software GL): alternated frame by frame with two
    // threads it took 3.7 ms at 1280x720 where a drawn quad or a fullscreen triangle took
    // 4.2, whatever the formats (RGBA or BGRA source, a window with or without depth), so
    // the cost is the filtering of every window pixel, not a conversion. GLES cannot blit
    // into a multisampled framebuffer (a test's picture, a page's antialiased canvas),
    // which gets a drawn one. Timed alone in the game (finished before and after) it takes
    // 5-6 ms at 1280x720; Mesa's LP_PERF=no_linear seems to save 2 of them only because it
    // samples every texture nearest, which makes the stretched world and the shadows jagged.
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &samples);
    if (samples == 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, g.sceneFramebuffer);
        glBlitFramebuffer(0, 0, g.sceneWidth, g.sceneHeight, 0, 0, static_cast<GLint>(viewport.x),
                          static_cast<GLint>(viewport.y), GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
        return;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glUseProgram(g.upscaleProgram);
    glUniform1i(Uniform(g.upscaleProgram, "uImage"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g.sceneColor);
    glBindVertexArray(g.emptyVao);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++_stats.drawCalls;
}

void Renderer::ReportFrameTime(double milliseconds) {
    _resolution.Report(milliseconds);
    _settings.resolutionScale = _resolution.Value();
}

void Renderer::BuildWorldSprites(const engine::Scene& scene, const engine::Camera& camera) {
    _worldSprites.Clear();
    const engine::Transform& ct = camera.GetTransform();
    Vec3 camPos = ct.Position();
    engine::Quat camRot = ct.Rotation();
    Vec3 right = camRot * engine::math::Right, up = camRot * engine::math::Up;

    // Particles: round soft billboards.
    for (const engine::ParticleSystem* ps : _drawList.Particles()) {
        bool local = ps->simulationSpace == engine::ParticleSystem::SimulationSpace::Local;
        const Mat4& toWorld = ps->GetTransform().LocalToWorld();
        for (const auto& particle : ps->Particles()) {
            Vec3 c = local ? Vec3(toWorld * Vec4(particle.position, 1)) : particle.position;
            float h = 0.5f * particle.size;
            SpriteVertex v[4];
            engine::Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            std::uint32_t color = SpriteBatch::Pack(particle.color);
            for (int k = 0; k < 4; ++k) {
                v[k].position = c + (right * corners[k].x + up * corners[k].y) * h;
                v[k].uv = corners[k];
                v[k].color = color;
                v[k].params.x = static_cast<float>(SpriteMode::SoftDot);
            }
            _worldSprites.AddQuad(v);
            ++_stats.particles;
        }
    }

    // Trails: a ribbon from the oldest point to the object, turned towards the camera.
    std::vector<Vec3>& points = _trailPoints;
    std::vector<float>& ages = _trailAges;
    for (const engine::TrailRenderer* t : _drawList.Trails()) {
        points.clear();
        ages.clear();
        for (int i = 0; i < t->PointCount(); ++i) {
            points.push_back(t->GetPoint(i).position);
            ages.push_back(t->GetPoint(i).age);
        }
        Vec3 head = t->GetTransform().Position();
        if (glm::length(head - points.back()) > 1e-4f) {
            points.push_back(head);
            ages.push_back(0);
        }
        if (points.size() < 2) continue;
        std::uint32_t previousLeft = 0, previousRight = 0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            Vec3 along = points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0];
            Vec3 side = glm::cross(along, points[i] - camPos);
            float len = glm::length(side);
            side = len > 1e-6f ? side / len : right;
            float half = 0.5f * t->WidthAt(ages[i]);
            SpriteVertex v[2];
            v[0].position = points[i] - side * half;
            v[1].position = points[i] + side * half;
            v[0].color = v[1].color = SpriteBatch::Pack(t->ColorAt(ages[i]));
            std::uint32_t first = _worldSprites.AddVertices(v, 2);
            if (i > 0) {
                _worldSprites.AddTriangle(previousLeft, first, first + 1);
                _worldSprites.AddTriangle(previousLeft, first + 1, previousRight);
            }
            previousLeft = first;
            previousRight = first + 1;
        }
    }

    // World-space canvases, farthest first.
    auto canvases = engine::Canvas::Ordered(scene, engine::Canvas::RenderMode::WorldSpace);
    struct Layer {
        float depth;
        const engine::Canvas* canvas;
        Mat4 turn;  // the camera's rotation against the root canvas's own
    };
    std::vector<Layer> layers;
    for (const engine::Canvas* c : canvases) {
        const engine::Transform& rt = c->RootCanvas()->GetTransform();
        Vec3 pos = rt.Position();
        Mat4 turn = glm::mat4_cast(camRot * glm::inverse(rt.Rotation()));
        layers.push_back({glm::dot(pos - camPos, pos - camPos), c, turn});
    }
    std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) { return a.depth > b.depth; });
    const bool billboard = _settings.billboardWorldCanvases;
    for (const Layer& l : layers) {
        const engine::Transform* root = &l.canvas->RootCanvas()->GetTransform();
        _painter.PaintCanvas(_worldSprites, *l.canvas, [&](const engine::Graphic& g) {
            if (!billboard) return Mat4(1.0f);
            // Each child of the root canvas is an indicator of its own (a health bar, the
            // full label): it turns to the camera about its own place, not about the root's,
            // which may be metres away.
            const engine::Transform* t = &g.GetTransform();
            while (t->Parent() && t->Parent() != root) t = t->Parent();
            Vec3 pivot = t->Parent() ? t->Position() : root->Position();
            return Mat4(glm::translate(Mat4(1.0f), pivot) * l.turn * glm::translate(Mat4(1.0f), -pivot));
        });
    }
}

void Renderer::BuildScreenSprites(const engine::Scene& scene, engine::Vec2 viewport,
                                  const engine::FloatingJoystick* joystick) {
    _screenSprites.Clear();
    for (const engine::Canvas* c : engine::Canvas::Ordered(scene, engine::Canvas::RenderMode::ScreenSpace))
        _painter.PaintCanvas(_screenSprites, *c, Mat4(1.0f));
    if (joystick && joystick->IsPressed()) {
        _painter.PaintJoystick(_screenSprites, joystick->Centre(), joystick->Knob(), joystick->Radius());
    }
}

void Renderer::DrawSprites(const SpriteBatch& batch, const Mat4& viewProj, bool depthTest) {
    if (batch.Empty()) return;
    Gpu& g = *_gpu;
    glBindVertexArray(g.spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.spriteVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.Vertices().size() * sizeof(SpriteVertex)),
                 batch.Vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.Indices().size() * sizeof(std::uint32_t)),
                 batch.Indices().data(), GL_STREAM_DRAW);
    glDisable(GL_CULL_FACE);
    depthTest ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    GLuint p = g.spriteProgram;
    glUseProgram(p);
    glUniformMatrix4fv(Uniform(p, "uViewProj"), 1, GL_FALSE, &viewProj[0][0]);
    glUniform1i(Uniform(p, "uImage"), 0);
    glUniform1i(Uniform(p, "uFont"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, g.fontTexture);
    glActiveTexture(GL_TEXTURE0);
    for (const SpriteCommand& c : batch.Commands()) {
        if (c.indexCount == 0) continue;
        glBindTexture(GL_TEXTURE_2D, c.texture ? c.texture : g.whiteTexture);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(c.firstIndex) * sizeof(std::uint32_t)));
        ++_stats.drawCalls;
    }
    _stats.spriteTriangles += static_cast<int>(batch.Indices().size() / 3);
    glDisable(GL_BLEND);
}

}  // namespace render
