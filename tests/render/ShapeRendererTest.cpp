/*
 * Checks how a ShapeRenderer is filled from JSON templates and how it places its unit shape. The
 * template tests add JSON text to the library, and those with valid text load it by name,
 * instantiate it into the scene and read the component back through its getters. The last test
 * sets a component up in code and multiplies points by its matrix.
 */
#include <gtest/gtest.h>

#include "engine/core/Container.h"
#include "engine/data/DataError.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/runtime/EngineComponents.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ShapeRenderer.h"
#include "engine/scene/TemplateLibrary.h"

using namespace engine;

namespace {
class ShapeRendererTemplates : public ::testing::Test {
protected:
    ShapeRendererTemplates() : library("unused", registry) { RegisterEngineComponents(registry); }
    // Declared before the library, whose constructor is given it: members are built in this order,
    // so the registry exists first.
    ComponentRegistry registry;
    TemplateLibrary library;
    Scene scene;
    Container container;
};
}  // namespace

TEST_F(ShapeRendererTemplates, EveryFieldLoadsByItsEditorName) {
    library.Add("model", R"({"name": "Crate", "components": [{"type": "ShapeRenderer",
        "_shape": 3, "_size": [0.5, 2, 0.5], "_center": [0, 1, 0], "_rotation": [0, 90, 0],
        "_color": [1, 0.5, 0.25, 1], "_look": "Wood", "_castShadows": false, "_visible": false}]})");
    GameObject* o = library.Load("model").Instantiate(scene, container);
    auto* s = o->GetComponent<ShapeRenderer>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetShape(), ShapeRenderer::Shape::Capsule);
    EXPECT_EQ(s->Size(), Vec3(0.5f, 2, 0.5f));
    EXPECT_EQ(s->Center(), Vec3(0, 1, 0));
    EXPECT_NEAR(math::ToEuler(s->Rotation()).y, 90, 1e-3f);
    EXPECT_EQ(s->GetColor(), Vec4(1, 0.5f, 0.25f, 1));
    EXPECT_EQ(s->Look(), "Wood");
    EXPECT_FALSE(s->CastShadows());
    EXPECT_FALSE(s->Visible());
}

TEST_F(ShapeRendererTemplates, UnwrittenFieldsKeepAWhiteUnitBoxThatCastsShadows) {
    library.Add("plain", R"({"components": [{"type": "ShapeRenderer"}]})");
    auto* s = library.Load("plain").Instantiate(scene, container)->GetComponent<ShapeRenderer>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetShape(), ShapeRenderer::Shape::Box);
    EXPECT_EQ(s->Size(), Vec3(1));
    EXPECT_EQ(s->GetColor(), Vec4(1));
    EXPECT_TRUE(s->CastShadows());
    EXPECT_TRUE(s->Visible());
}

TEST_F(ShapeRendererTemplates, AWrongValueRefusesTheFileNamingTheField) {
    try {
        // The error has to come from Add itself, before any Load; reaching FAIL would mean that
        // the wrong type went unnoticed.
        library.Add("bad", R"({"components": [{"type": "ShapeRenderer", "_size": "big"}]})");
        FAIL() << "loaded";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("_size"), std::string::npos) << e.what();
    }
}

TEST(ShapeRenderer, LocalMatrixPlacesTheUnitShapeAtItsCentreTurnedAndSized) {
    Scene scene;
    auto* s = scene.Create("o")->AddComponent<ShapeRenderer>();
    s->SetSize({2, 4, 6});
    s->SetCenter({0, 2, 0});
    s->SetEulerAngles({0, 90, 0});
    Mat4 m = s->LocalMatrix();
    // Size applies before the turn and the centre last: the top goes to 0.5 x 4 + 2 = 4, the front
    // to 0.5 x 6 = 3 along X. Turning first would give 0.5 x 2 = 1.
    Vec3 top = Vec3(m * Vec4(0, 0.5f, 0, 1));
    Vec3 front = Vec3(m * Vec4(0, 0, 0.5f, 1));  // the unit +Z face, turned to +X by the yaw
    EXPECT_NEAR(top.y, 4, 1e-5f);
    EXPECT_NEAR(front.x, 3, 1e-5f);
    EXPECT_NEAR(front.z, 0, 1e-5f);
}
