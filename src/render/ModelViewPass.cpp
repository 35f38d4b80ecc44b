/*
 * Renders the 3D content of screen-space model views into textures, one for each view, which
 * TextureOf then hands out. Init has to succeed before Render draws. Render collects the views,
 * finds or creates a Target of the right size for each, and calls DrawView, which has Gather
 * flatten the owner's children into a list of shapes and then draws that list. Targets are kept by
 * the owner's id between calls and dropped by the first call that does not use them, so TextureOf
 * speaks for the latest Render. Creating, drawing and destroying all need the GL context to be
 * current.
 */
#include "render/ModelViewPass.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ShapeRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ModelView.h"
#include "engine/ui/UIRect.h"
#include "render/Gl.h"
#include "render/LookPalette.h"
#include "render/MeshBuilder.h"

namespace render {

namespace {

using engine::Mat4;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// The values index Gpu::meshes, and MeshTotal gives that array its size. A new mesh belongs before
// MeshTotal and needs its own case in BuildMesh, or it falls to the default and becomes the coarse
// particle sphere.
enum Mesh { BoxMesh = 0, CylinderMesh, SphereMesh, ConeMesh, PlaneMesh, CapsuleMesh, DotMesh, MeshTotal };

MeshData BuildMesh(int k) {
    switch (k) {
        case BoxMesh: return MeshBuilder::Box();
        case CylinderMesh: return MeshBuilder::Cylinder(20);
        case SphereMesh: return MeshBuilder::Sphere(16, 10);
        case ConeMesh: return MeshBuilder::Cone(20);
        case PlaneMesh: return MeshBuilder::Plane();
        case CapsuleMesh: return MeshBuilder::Capsule(16, 10);
        default: return MeshBuilder::Sphere(6, 4);  // a particle: a few pixels across
    }
}

// One light that turns with the camera (the preview looks the same from every side), a
// sky-to-ground ambient and a little rim so that a black model still shows its outline.
const char* Vertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aStretch;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform float uStretch;
out vec3 vNormal;
out vec3 vPosition;
void main() {
    vec4 p = uModel * vec4(aPosition.x, aPosition.y + aStretch * uStretch, aPosition.z, 1.0);
    vPosition = p.xyz;
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProj * p;
}
)";

// The ambient runs from the ground colour at n.y = -1 to the sky colour at n.y = 1. The rim adds
// nothing where the surface faces the eye and 0.35 where it is seen edge on. An emission of 1
// leaves the plain colour without light or rim, and alpha passes through unchanged.
const char* Fragment = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec3 vPosition;
uniform vec4 uColor;
uniform float uEmission;
uniform vec3 uToLight;
uniform vec3 uEye;
out vec4 oColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 toEye = normalize(uEye - vPosition);
    float sun = max(dot(n, uToLight), 0.0);
    vec3 ambient = mix(vec3(0.36, 0.34, 0.31), vec3(0.52, 0.55, 0.62), 0.5 + 0.5 * n.y);
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.35;
    vec3 lit = uColor.rgb * (ambient + vec3(0.72, 0.68, 0.6) * sun) + vec3(rim);
    oColor = vec4(mix(lit, uColor.rgb, uEmission), uColor.a);
}
)";

}  // namespace

// The GL objects shared by all views. GL ignores the name 0 in delete calls, so a Gpu that Init
// abandons halfway still frees just what it had created.
struct ModelViewPass::Gpu {
    using MeshBuffers = GpuMesh;
    std::array<MeshBuffers, MeshTotal> meshes{};
    GLuint program = 0;
    // GL skips uploads to location -1, which is also what it reports for a uniform the linker has
    // dropped.
    GLint viewProj = -1, model = -1, normalMatrix = -1, stretch = -1, color = -1, emission = -1, toLight = -1, eye = -1;
    int samples = 0;

    ~Gpu() {
        for (MeshBuffers& m : meshes) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ibo);
        }
        glDeleteProgram(program);
    }
};

// One view's picture. With samples, drawing goes to multisampled renderbuffers and is then
// resolved into the texture; without them, it goes straight to the texture's framebuffer, with
// plainDepth as its depth buffer.
struct ModelViewPass::Target {
    int width = 0, height = 0;
    GLuint drawFramebuffer = 0, colorBuffer = 0, depthBuffer = 0;  // multisampled, when the GL has samples
    GLuint framebuffer = 0, texture = 0, plainDepth = 0;            // the picture the painter samples
    bool used = false;

    ~Target() { Release(); }
    // Zeroing the names lets this run again, from Create or the destructor, without deleting
    // anything twice. The zero size matches no picture size, so Render will create the target
    // anew.
    void Release() {
        glDeleteFramebuffers(1, &drawFramebuffer);
        glDeleteRenderbuffers(1, &colorBuffer);
        glDeleteRenderbuffers(1, &depthBuffer);
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &texture);
        glDeleteRenderbuffers(1, &plainDepth);
        drawFramebuffer = colorBuffer = depthBuffer = framebuffer = texture = plainDepth = 0;
        width = height = 0;
    }
    // Starts by releasing what it held, so it serves for resizing and for a second try after a
    // failure. It leaves its own framebuffer bound, which Render undoes at its end.
    bool Create(int w, int h, int samples) {
        Release();
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        SetLinearClamp();
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        if (samples > 0) {
            glGenFramebuffers(1, &drawFramebuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer);
            glGenRenderbuffers(1, &colorBuffer);
            glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
            glGenRenderbuffers(1, &depthBuffer);
            glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
        } else {
            glGenRenderbuffers(1, &plainDepth);
            glBindRenderbuffer(GL_RENDERBUFFER, plainDepth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, plainDepth);
        }
        // Judges the framebuffer bound last, which is the one DrawTo answers. The size is recorded
        // only on success.
        bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (ok) {
            width = w;
            height = h;
        } else {
            Release();
        }
        return ok;
    }
    GLuint DrawTo() const { return drawFramebuffer ? drawFramebuffer : framebuffer; }
};

ModelViewPass::ModelViewPass(const LookPalette& looks) : _looks(looks) {}
// Defined here because destroying the unique_ptrs needs Gpu and Target to be complete types.
ModelViewPass::~ModelViewPass() = default;

bool ModelViewPass::Init() {
    // Everything is built in a local and moved into _gpu only at the end. If a step fails on the
    // first call, _gpu stays null and Render draws nothing.
    auto g = std::make_unique<Gpu>();
    g->program = BuildProgram("model view", Vertex, Fragment);
    if (!g->program) return false;
    GLuint p = g->program;
    g->viewProj = glGetUniformLocation(p, "uViewProj");
    g->model = glGetUniformLocation(p, "uModel");
    g->normalMatrix = glGetUniformLocation(p, "uNormalMatrix");
    g->stretch = glGetUniformLocation(p, "uStretch");
    g->color = glGetUniformLocation(p, "uColor");
    g->emission = glGetUniformLocation(p, "uEmission");
    g->toLight = glGetUniformLocation(p, "uToLight");
    g->eye = glGetUniformLocation(p, "uEye");
    for (int k = 0; k < MeshTotal; ++k) {
        MeshData data = BuildMesh(k);
        g->meshes[static_cast<std::size_t>(k)] = UploadMesh(data, 2);
    }
    // The index buffer binding belongs to the vertex array, so one left bound could be changed by
    // a later buffer binding.
    glBindVertexArray(0);
    GLint samples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &samples);
    // At most 4 samples; a count of 0 would send Create down its plain path.
    g->samples = std::min(samples, 4);
    std::string errors = TakeGlErrors();
    if (!errors.empty()) {
        engine::Log::Error("The model view pass cannot set up its GL objects (GL errors {0})", errors);
        return false;
    }
    _gpu = std::move(g);
    return true;
}

// The rectangle in pixels, with the longer side limited to MaxPixels and the other shrunk in
// proportion: twice MaxPixels by MaxPixels becomes MaxPixels by half of it. The floor of 8 comes
// last, so a very thin view can lose its proportions, but no side is ever zero, which both the
// texture and the aspect division in DrawView need. A negative scale counts as zero.
Vec2 ModelViewPass::PictureSize(Vec2 size, float scale) {
    Vec2 px = glm::max(size * std::max(scale, 0.0f), Vec2(0.0f));
    float longer = std::max(px.x, px.y);
    if (longer > MaxPixels) px *= static_cast<float>(MaxPixels) / longer;
    return glm::max(glm::round(px), Vec2(8.0f));
}

// Answers 0 for a view that the latest Render skipped or could not draw.
unsigned ModelViewPass::TextureOf(const engine::ModelView& view) const {
    auto it = _targets.find(view.Owner()->Id());
    return it != _targets.end() && it->second->used ? it->second->texture : 0;
}

void ModelViewPass::Render(const engine::Scene& scene, unsigned framebuffer, Vec2 viewport) {
    _stats = Stats{};
    // Cleared before the check of _gpu, so that TextureOf never offers a picture from an earlier
    // call.
    for (auto& [id, target] : _targets) target->used = false;
    if (!_gpu) return;
    _views.clear();
    std::vector<engine::Graphic*> graphics;
    for (const engine::Canvas* c : engine::Canvas::Ordered(scene, engine::Canvas::RenderMode::ScreenSpace)) {
        graphics.clear();
        c->CollectGraphics(graphics);
        for (engine::Graphic* g : graphics)
            if (auto* view = dynamic_cast<const engine::ModelView*>(g)) _views.push_back(view);
    }
    for (const engine::ModelView* view : _views) {
        engine::UIRect* rect = view->GetRect();
        engine::Canvas* canvas = view->GetCanvas();
        // A skipped view leaves its target unmarked, so the sweep below frees its picture. Once
        // the view shows again, a new target is made.
        if (!rect || !canvas || view->GetColor().w <= 0) continue;
        Vec2 size = PictureSize(rect->Size(), canvas->RootCanvas()->ScaleFactor());
        std::unique_ptr<Target>& target = _targets[view->Owner()->Id()];
        if (!target) target = std::make_unique<Target>();
        int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
        // A target of the right size is reused and just redrawn. If both attempts fail, the entry
        // stays unused and is erased below, so the next call tries again.
        if ((target->width != w || target->height != h) && !target->Create(w, h, _gpu->samples)) {
            // Some drivers refuse multisampled storage of a size they accept plain.
            if (!target->Create(w, h, 0)) continue;
        }
        DrawView(*view, *target);
        target->used = true;
        ++_stats.views;
    }
    // Destroying the Target frees its GL objects. This covers views that were hidden or removed as
    // well as those whose creation failed.
    std::erase_if(_targets, [](const auto& entry) { return !entry.second->used; });
    // Create and DrawView bind framebuffers of their own, so the caller's is bound again here.
    // Other state is not restored: after a view was drawn, blending is off and the depth test is
    // on, and the next pass has to set what it needs.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, static_cast<GLsizei>(viewport.x), static_cast<GLsizei>(viewport.y));
    glBindVertexArray(0);
}

// Walks the tree depth first and appends to _shapes, which DrawView empties beforehand. An
// inactive object cuts off its whole subtree, while a disabled component drops only itself.
// toModel leads from world space to the space of the view's owner.
void ModelViewPass::Gather(const engine::GameObject* o, const Mat4& toModel) {
    if (!o->ActiveSelf()) return;
    const Mat4 world = toModel * o->GetTransform().LocalToWorld();
    for (const auto& c : o->Components()) {
        if (!c->Enabled()) continue;
        if (auto* s = dynamic_cast<const engine::ShapeRenderer*>(c.get())) {
            if (!s->Visible()) continue;
            Shape item;
            item.color = s->GetColor();
            // The look multiplies the renderer's own colour: (1, 1, 1, 0.5) with a look of (0.2,
            // 0.4, 0.6, 1) gives (0.2, 0.4, 0.6, 0.5). A name the palette does not know leaves the
            // colour as it is.
            if (const Look* look = _looks.Find(s->Look())) {
                item.color *= look->color;
                item.emission = look->emission;
            }
            // DrawView draws without blending, so a fully transparent shape would still cover what
            // lies behind it and has to be left out here.
            if (item.color.w <= 0.0f) continue;
            Mat4 base = world * glm::translate(Mat4(1.0f), s->Center()) * glm::mat4_cast(s->Rotation());
            Vec3 size = s->Size();
            using Kind = engine::ShapeRenderer::Shape;
            switch (s->GetShape()) {
                case Kind::Box: item.mesh = BoxMesh; break;
                case Kind::Cylinder: item.mesh = CylinderMesh; break;
                case Kind::Sphere: item.mesh = SphereMesh; break;
                case Kind::Cone: item.mesh = ConeMesh; break;
                case Kind::Plane:
                    item.mesh = PlaneMesh;
                    // The plane mesh is flat, so its y scale does not show, but a zero would leave
                    // the matrix without the inverse that DrawView takes for the normals.
                    size.y = 1.0f;
                    break;
                case Kind::Capsule: {
                    // As the world pass draws it: round ends of the narrower width, the body between.
                    float diameter = std::min(std::fabs(size.x), std::fabs(size.z));
                    float body = std::max(std::fabs(size.y) - diameter, 0.0f);
                    // Goes on to the next component, ahead of the division by the diameter below.
                    if (diameter <= 0) continue;
                    item.mesh = CapsuleMesh;
                    // The mesh is scaled by the diameter afterwards, so the stretch is half the
                    // body in diameters. Size (2, 6, 2) gives diameter 2, body 4 and stretch 1:
                    // the top pole moves from 0.5 to 1.5 and scales to 3, half the height of 6.
                    // With no body, as in (2, 1, 2), size.y stays and the sphere is flattened to a
                    // height of 1.
                    item.stretch = 0.5f * body / diameter;
                    size.y = body > 0 ? diameter : size.y;
                    break;
                }
            }
            item.model = glm::scale(base, size);
            _shapes.push_back(item);
            ++_stats.shapes;
        } else if (auto* p = dynamic_cast<const engine::ParticleSystem*>(c.get())) {
            bool local = p->simulationSpace == engine::ParticleSystem::SimulationSpace::Local;
            for (const auto& particle : p->Particles()) {
                // Local positions go through the object's matrix, which already contains toModel;
                // the others are in world space and need toModel alone.
                Vec3 at = local ? Vec3(world * Vec4(particle.position, 1.0f))
                                : Vec3(toModel * Vec4(particle.position, 1.0f));
                Shape dot;
                dot.mesh = DotMesh;
                dot.color = particle.color;
                dot.emission = 0.6f;
                // The sphere is one unit across, so the particle's size is its diameter in the
                // owner's units; the object's own scale and rotation do not affect it.
                dot.model = glm::scale(glm::translate(Mat4(1.0f), at), Vec3(particle.size));
                if (dot.color.w > 0.0f) _shapes.push_back(dot);
                ++_stats.particles;
            }
        }
    }
    // toModel is passed on unchanged because each object's LocalToWorld already includes its
    // parents.
    for (const engine::GameObject* child : o->Children()) Gather(child, toModel);
}

void ModelViewPass::DrawView(const engine::ModelView& view, Target& target) {
    Gpu& g = *_gpu;
    _shapes.clear();
    const engine::GameObject* owner = view.Owner();
    // Undoing the owner's transform keeps its place, turn and scale in the interface out of the
    // picture. Only its children are gathered, not components on the owner itself.
    const Mat4 toModel = owner->GetTransform().WorldToLocal();
    for (const engine::GameObject* child : owner->Children()) Gather(child, toModel);

    glBindFramebuffer(GL_FRAMEBUFFER, target.DrawTo());
    glViewport(0, 0, target.width, target.height);
    const Vec4& back = view.BackColor();
    glClearColor(back.x, back.y, back.z, back.w);
    // The scissor and the write masks also limit glClear, so they have to be set before it, or
    // remains of an earlier picture could survive.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);  // planes and thin parts show from both sides
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const float aspect = static_cast<float>(target.width) / static_cast<float>(target.height);
    const Mat4 viewProj = view.ViewProjection(aspect);
    const engine::Quat turn = engine::math::Euler(view.Pitch(), view.Yaw(), 0.0f);
    const Vec3 eye = view.CameraPosition(aspect);
    // Turned by the view's own pitch and yaw. The offset is about 1.03 long and is normalized
    // because the shader uses its dot product directly as brightness.
    const Vec3 toLight = glm::normalize(turn * Vec3(-0.55f, 0.75f, -0.45f));
    glUseProgram(g.program);
    glUniformMatrix4fv(g.viewProj, 1, GL_FALSE, &viewProj[0][0]);
    glUniform3fv(g.toLight, 1, &toLight[0]);
    glUniform3fv(g.eye, 1, &eye[0]);
    // The list needs no sorting: shapes are drawn opaque and the depth test decides which is in
    // front.
    for (const Shape& s : _shapes) {
        const Gpu::MeshBuffers& m = g.meshes[static_cast<std::size_t>(s.mesh)];
        // The inverse transpose keeps normals perpendicular under uneven scaling: with scale (2,
        // 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0), and the shader restores its length.
        glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(s.model)));
        glUniformMatrix4fv(g.model, 1, GL_FALSE, &s.model[0][0]);
        glUniformMatrix3fv(g.normalMatrix, 1, GL_FALSE, &normal[0][0]);
        // Only capsule vertices carry a stretch other than zero, so this value has no effect on
        // the other meshes.
        glUniform1f(g.stretch, s.stretch);
        glUniform4fv(g.color, 1, &s.color[0]);
        glUniform1f(g.emission, s.emission);
        glBindVertexArray(m.vao);
        glDrawElements(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr);
    }
    // The painter cannot sample a multisampled renderbuffer, so the blit resolves it into the
    // texture. GL ES requires both rectangles to be identical for such a resolve. Depth is not
    // copied, as only the colour is used later.
    if (target.drawFramebuffer) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target.drawFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.framebuffer);
        glBlitFramebuffer(0, 0, target.width, target.height, 0, 0, target.width, target.height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    // Switched on whatever it was before, so later passes find culling enabled.
    glEnable(GL_CULL_FACE);
}

}  // namespace render
