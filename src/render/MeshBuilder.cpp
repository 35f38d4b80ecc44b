/*
 * Generates vertices and 16-bit indices for unit shapes. Each shape function fills a local
 * Builder: it adds vertices, joins the indices it gets back into quads, triangles and caps, and
 * moves the finished mesh out with Take. Triangle settles the winding from an outward direction,
 * so the shape functions need not care which way round they list corners.
 */
#include "render/MeshBuilder.h"

#include <cmath>
#include <utility>

namespace render {

namespace {

using engine::math::Pi;

class Builder {
public:
    // Answers the new vertex's index, which fits 16 bits only while the mesh has at most 65536
    // vertices. The normal may have any length but zero.
    std::uint16_t Vertex(Vec3 p, Vec3 n, float stretch = 0) {
        _mesh.vertices.push_back({p, glm::normalize(n), stretch});
        return static_cast<std::uint16_t>(_mesh.vertices.size() - 1);
    }
    // Wound so the face looks along `outward`. The engine's view keeps a left-handed world
    // left-handed on screen, so GL's counter-clockwise front is clockwise by the right-hand
    // rule: the plain cross product of the edges points inwards.
    void Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c, Vec3 outward) {
        // Judged on the stretched shape: a capsule's band has no area until stretched.
        auto at = [&](std::uint16_t i) {
            // The capsule's two equator rings both lie at y = 0; with stretch +1 and -1 they are
            // judged at 0.5 and -0.5, which gives the band an area and a usable cross product.
            const MeshVertex& v = _mesh.vertices[i];
            return v.position + Vec3(0, 0.5f * v.stretch, 0);
        };
        Vec3 n = glm::cross(at(b) - at(a), at(c) - at(a));
        if (glm::dot(n, outward) > 0) std::swap(b, c);
        _mesh.indices.insert(_mesh.indices.end(), {a, b, c});
    }
    // The summed normals serve as the outward direction; only the sign of the dot product counts,
    // so they need no scaling.
    void Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
        const auto& v = _mesh.vertices;
        Triangle(a, b, c, v[a].normal + v[b].normal + v[c].normal);
    }
    // The corners must follow the outline in order, either way round, because the quad is split
    // along the diagonal from a to c.
    void Quad(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // A flat disc at height y facing `up` (+1 or -1).
    void Cap(int segments, float y, float up) {
        // The rim gets vertices of its own, as its flat normal differs from that of the side it
        // meets. With 16 segments a cap adds 18 vertices: the centre and 17 on the rim, the last
        // closing the circle.
        Vec3 n(0, up, 0);
        std::uint16_t centre = Vertex({0, y, 0}, n);
        for (int i = 0; i <= segments; ++i) {
            float t = 2 * Pi * static_cast<float>(i) / static_cast<float>(segments);
            std::uint16_t v = Vertex({0.5f * std::cos(t), y, 0.5f * std::sin(t)}, n);
            if (i > 0) Triangle(centre, static_cast<std::uint16_t>(v - 1), v, n);
        }
    }
    MeshData Take() { return std::move(_mesh); }

private:
    MeshData _mesh;
};

}  // namespace

MeshData MeshBuilder::Box() {
    Builder b;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            Vec3 n(0.0f);
            n[axis] = side;
            // Two axes spanning the face.
            Vec3 u(0.0f), w(0.0f);
            // For axis 1 and side +1, n is (0, 1, 0), u is (0, 0, 0.5) and w is (0.5, 0, 0), so
            // the first corner is (-0.5, 0.5, -0.5).
            u[(axis + 1) % 3] = 0.5f;
            w[(axis + 2) % 3] = 0.5f;
            Vec3 c = n * 0.5f;
            // C++ may evaluate these arguments in any order, so the vertices' order in the mesh is
            // not fixed; the returned indices still name the right corners.
            b.Quad(b.Vertex(c - u - w, n), b.Vertex(c + u - w, n), b.Vertex(c + u + w, n), b.Vertex(c - u + w, n));
        }
    }
    return b.Take();
}

MeshData MeshBuilder::Cylinder(int segments) {
    Builder b;
    std::uint16_t previousTop = 0, previousBottom = 0;
    for (int i = 0; i <= segments; ++i) {
        float t = 2 * Pi * static_cast<float>(i) / static_cast<float>(segments);
        Vec3 n(std::cos(t), 0, std::sin(t));
        std::uint16_t top = b.Vertex(n * 0.5f + Vec3(0, 0.5f, 0), n);
        std::uint16_t bottom = b.Vertex(n * 0.5f - Vec3(0, 0.5f, 0), n);
        if (i > 0) b.Quad(previousBottom, bottom, top, previousTop);
        previousTop = top;
        previousBottom = bottom;
    }
    b.Cap(segments, 0.5f, 1);
    b.Cap(segments, -0.5f, -1);
    return b.Take();
}

// Each pole is a whole ring of coinciding vertices, so the first and last bands use single
// triangles where a quad would have an empty half. It takes at least 2 rings to enclose a volume;
// 16 segments and 10 rings give 288 triangles.
MeshData MeshBuilder::Sphere(int segments, int rings) {
    Builder b;
    std::vector<std::uint16_t> previous, current;
    for (int r = 0; r <= rings; ++r) {
        float phi = Pi * static_cast<float>(r) / static_cast<float>(rings);  // from the top
        current.clear();
        for (int i = 0; i <= segments; ++i) {
            float t = 2 * Pi * static_cast<float>(i) / static_cast<float>(segments);
            Vec3 n(std::sin(phi) * std::cos(t), std::cos(phi), std::sin(phi) * std::sin(t));
            current.push_back(b.Vertex(n * 0.5f, n));
        }
        if (r > 0) {
            for (int i = 0; i < segments; ++i) {
                if (r == 1) b.Triangle(previous[i], current[i], current[i + 1]);
                else if (r == rings) b.Triangle(previous[i], current[i], previous[i + 1]);
                else b.Quad(previous[i], current[i], current[i + 1], previous[i + 1]);
            }
        }
        std::swap(previous, current);
    }
    return b.Take();
}

MeshData MeshBuilder::Cone(int segments) {
    Builder b;
    // The side's normal leans up by the slope: radius 0.5 over height 1.
    for (int i = 0; i < segments; ++i) {
        float t0 = 2 * Pi * static_cast<float>(i) / static_cast<float>(segments);
        float t1 = 2 * Pi * static_cast<float>(i + 1) / static_cast<float>(segments);
        float tm = 0.5f * (t0 + t1);
        auto normal = [](float t) { return Vec3(std::cos(t), 0.5f, std::sin(t)); };
        std::uint16_t a = b.Vertex({0.5f * std::cos(t0), -0.5f, 0.5f * std::sin(t0)}, normal(t0));
        std::uint16_t c = b.Vertex({0.5f * std::cos(t1), -0.5f, 0.5f * std::sin(t1)}, normal(t1));
        // The tip is repeated for each segment because each needs its own normal there, taken
        // halfway between its two edges.
        std::uint16_t tip = b.Vertex({0, 0.5f, 0}, normal(tm));
        b.Triangle(a, c, tip, normal(tm));
    }
    b.Cap(segments, -0.5f, -1);
    return b.Take();
}

MeshData MeshBuilder::Capsule(int segments, int rings) {
    rings += rings % 2;
    Builder b;
    std::vector<std::uint16_t> previous, current;
    // Rings from the top pole to the bottom one; the equator comes twice, once for each
    // half, and the band between the two copies is the body.
    for (int r = 0; r <= rings + 1; ++r) {
        // With 10 rings, r from 0 to 5 gives k from 0 to 5 with stretch +1; r = 6 repeats k = 5
        // with stretch -1, and r = 11 reaches the bottom pole at k = 10.
        int k = r <= rings / 2 ? r : r - 1;
        float stretch = r <= rings / 2 ? 1.0f : -1.0f;
        float phi = Pi * static_cast<float>(k) / static_cast<float>(rings);
        current.clear();
        for (int i = 0; i <= segments; ++i) {
            float t = 2 * Pi * static_cast<float>(i) / static_cast<float>(segments);
            Vec3 n(std::sin(phi) * std::cos(t), std::cos(phi), std::sin(phi) * std::sin(t));
            current.push_back(b.Vertex(n * 0.5f, n, stretch));
        }
        if (r > 0) {
            for (int i = 0; i < segments; ++i) {
                if (r == 1) b.Triangle(previous[i], current[i], current[i + 1]);
                else if (r == rings + 1) b.Triangle(previous[i], current[i], previous[i + 1]);
                else b.Quad(previous[i], current[i], current[i + 1], previous[i + 1]);
            }
        }
        std::swap(previous, current);
    }
    return b.Take();
}

MeshData MeshBuilder::Plane() {
    Builder b;
    Vec3 n(0, 1, 0);
    // Here the edges' cross product is (0, -1, 0), against the normal, so Triangle keeps this
    // order.
    b.Quad(b.Vertex({-0.5f, 0, -0.5f}, n), b.Vertex({0.5f, 0, -0.5f}, n), b.Vertex({0.5f, 0, 0.5f}, n),
           b.Vertex({-0.5f, 0, 0.5f}, n));
    return b.Take();
}

}  // namespace render
