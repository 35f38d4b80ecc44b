#pragma once
// The unit shapes every ShapeRenderer is drawn with, built once on the CPU. Each fits the
// cube from -0.5 to 0.5 (the ShapeRenderer's size scales it): a box, an upright cylinder
// and cone (base at y = -0.5, tip at +0.5), a sphere, and a plane at y = 0 facing +Y.
//
// A capsule is a sphere cut at its equator, the halves joined by a band: each vertex says
// which way its half moves (stretch +1 or -1), and the shader pushes the halves apart by
// the body length of each instance, so one mesh draws capsules of every proportion.
//
// Round shapes come in several levels of detail (segments around, rings from pole to pole)
// so that small and far shapes cost few triangles.
//
// Normals are smooth on round surfaces and flat on caps and boxes; triangles are wound so
// that their front faces the outside as seen through the engine's left-handed camera.
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace render {

using engine::Vec3;

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    float stretch = 0;  // capsules: the direction along y this vertex is pushed
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
};

namespace MeshBuilder {
MeshData Box();
MeshData Cylinder(int segments = 16);
MeshData Sphere(int segments = 16, int rings = 10);
MeshData Cone(int segments = 16);
MeshData Plane();
// `rings` is rounded up to an even count so that the equator is a ring.
MeshData Capsule(int segments = 16, int rings = 10);
}  // namespace MeshBuilder

}  // namespace render
