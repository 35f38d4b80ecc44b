// Staff doors and pop-up signs.
#include <gtest/gtest.h>

#include "PointsTestSupport.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/FieldVisitor.h"
#include "game/points/DoorView.h"
#include "game/points/PointLayers.h"

using namespace points_test;

namespace {

// Writes the door's editor values the way a template does.
struct DoorFields : engine::FieldVisitor {
    // Neither member has a default, so both must be set before the visitor is handed to
    // DescribeFields: Visit copies them into the door as they are.
    engine::ClipPlayer* clips;
    int type;
    // DescribeFields passes each field by name with an untyped address. The casts therefore have
    // to match the door's own member types exactly; a name not matched here keeps the value it
    // already had.
    void Visit(const char* name, void* field, const engine::FieldType&) override {
        if (std::string(name) == "_animationOpen") *static_cast<engine::ClipPlayer**>(field) = clips;
        if (std::string(name) == "_doorType") *static_cast<DoorView::DoorType*>(field) = DoorView::DoorType(type);
    }
};

}  // namespace

TEST(DoorView, OpensForUnitsAndClosesTwoSecondsAfterTheLastLeft) {
    for (const int type : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "door type " << type);
        GameScene g;
        engine::GameObject* o = g.runtime.GetScene().Create("Door", g.LevelRoot());
        o->GetTransform().SetPosition({12, 0, 12});
        auto* trigger = o->AddComponent<engine::BoxCollider>();
        trigger->SetIsTrigger(true);
        auto* clips = o->AddComponent<engine::ClipPlayer>();
        // Both clips last 0.3 s, so the 30-frame wait below, half a second at 60 frames a second,
        // outlasts the opening.
        clips->AddClip({"OpenDoorShop", 0.3f, engine::ClipPlayer::WrapMode::Once, {}});
        clips->AddClip({"CloseDoorShop", 0.3f, engine::ClipPlayer::WrapMode::Once, {}});
        auto* door = o->AddComponent<DoorView>();
        DoorFields fields;
        fields.clips = clips;
        fields.type = type;
        door->DescribeFields(fields);
        // Init runs after the fields are written, so the door already has its clip player and type
        // when it starts.
        door->Init();

        engine::GameObject* unit = g.runtime.GetScene().Create("Worker");
        // Starts 7 m in front of the door, outside its trigger, so that the later move into it is
        // a real entry.
        unit->GetTransform().SetPosition({12, 0.5f, 5});
        unit->AddComponent<engine::SphereCollider>(0.3f)->SetLayer(layers::Unit);
        g.Frames(2);
        unit->GetTransform().SetPosition({12, 0.5f, 12});
        g.Frames(30);
        EXPECT_EQ(door->IsOpen(), type == 0);
        if (type == 1) continue;  // room doors stay as they are
        EXPECT_TRUE(clips->CurrentClip() == "OpenDoorShop");
        unit->GetTransform().SetPosition({12, 0.5f, 5});
        // Two checks bracket the delay: 110 frames are about 1.83 s, still open, and 20 more make
        // about 2.17 s, closed.
        g.Frames(110);
        EXPECT_TRUE(door->IsOpen());
        g.Frames(20);
        EXPECT_FALSE(door->IsOpen());
        EXPECT_EQ(clips->CurrentClip(), "CloseDoorShop");
    }
}
