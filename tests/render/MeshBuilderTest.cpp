#include <gtest/gtest.h>

#include <functional>

#include "render/MeshBuilder.h"

using namespace render;

namespace {
struct MeshCase {
    const char* name;
    std::function<MeshData()> build;
    bool closed;
};
}  // namespace

// Every unit mesh fits the unit cube, has unit normals pointing away from its middle, and
// winds each triangle so that the renderer's back-face culling keeps the outside: the
// plain (right-hand) cross product of the edges points inwards, as the left-handed view
// needs (see MeshBuilder.h). Capsules are checked stretched, as the shader draws them:
// their halves pushed apart by half a unit each.
TEST(MeshBuilder, UnitShapesFitTheCubeAndFaceOutwards) {
    const MeshCase cases[] = {
        {"Box", [] { return MeshBuilder::Box(); }, true},
        {"Cylinder", [] { return MeshBuilder::Cylinder(); }, true},
        {"Sphere", [] { return MeshBuilder::Sphere(); }, true},
        {"Cone", [] { return MeshBuilder::Cone(); }, true},
        {"Plane", [] { return MeshBuilder::Plane(); }, false},
        {"Capsule", [] { return MeshBuilder::Capsule(); }, true},
        {"Low sphere", [] { return MeshBuilder::Sphere(6, 4); }, true},
        {"Low capsule", [] { return MeshBuilder::Capsule(6, 3); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MeshData m = c.build();
        ASSERT_FALSE(m.indices.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        Vec3 lo(1e9f), hi(-1e9f);
        for (MeshVertex& v : m.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1, 1e-4f);
            v.position.y += 0.5f * v.stretch;
        }
        EXPECT_NEAR(lo.x, -0.5f, 1e-4f);
        EXPECT_NEAR(hi.x, 0.5f, 1e-4f);
        // Few segments around may not reach the full depth (six reach sin 60 degrees).
        EXPECT_LE(hi.z, 0.5f + 1e-4f);
        EXPECT_GE(hi.z, 0.43f);
        EXPECT_NEAR(lo.z, -hi.z, 1e-4f);
        EXPECT_NEAR(hi.y, c.closed ? 0.5f : 0.0f, 1e-4f);
        for (std::size_t i = 0; i < m.indices.size(); i += 3) {
            const Vec3& a = m.vertices[m.indices[i]].position;
            const Vec3& b = m.vertices[m.indices[i + 1]].position;
            const Vec3& d = m.vertices[m.indices[i + 2]].position;
            Vec3 cross = glm::cross(b - a, d - a);
            Vec3 out = c.closed ? (a + b + d) / 3.0f : Vec3(0, 1, 0);
            if (glm::length(cross) < 1e-9f) continue;  // a sliver at a pole
            EXPECT_LT(glm::dot(cross, out), 0) << "triangle " << i / 3;
        }
        for (const MeshVertex& v : m.vertices) {
            if (c.closed && glm::length(v.position) > 1e-4f) {
                EXPECT_GE(glm::dot(v.normal, v.position), -1e-4f);
            }
        }
    }
}
