// The unit factory's live lists: ticking over copies, and what RemoveAllAI takes back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/pool/ScenePool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/defence/AIFactory.h"
#include "game/units/AIAssistant.h"
#include "game/units/AICustomer.h"
#include "game/units/AIMechanic.h"
#include "game/units/AIWorker.h"

namespace {

using game::AIFactory;

// A visitor that counts its ticks and may leave the factory during one.
struct Visitor : game::AICustomer {
    AIFactory* factory = nullptr;
    bool leaveOnTick = false;
    int ticks = 0;
    void Tick(float) override {
        ++ticks;
        // This shrinks the factory's live list while the factory is still going through its tick.
        if (leaveOnTick) factory->RemoveCustomer(this);
    }
};

// The fixture owns the pools and hands the factory plain pointers to them. The scene is declared
// first, so it is destroyed last, after the pools that were built on it.
struct Units : ::testing::Test {
    engine::Scene scene;
    AIFactory factory;
    template <typename T>
    std::unique_ptr<AIFactory::Pool> PoolOf(const std::string& name) {
        // The name is captured by value, since the reference parameter is gone once PoolOf has
        // returned.
        return std::make_unique<AIFactory::Pool>(scene, name, 2, [name](engine::GameObject& group) -> engine::Component* {
            return group.CreateChild(name)->AddComponent<T>();
        });
    }
    std::unique_ptr<AIFactory::Pool> visitors = PoolOf<Visitor>("AICustomer"), assistants = PoolOf<game::AIAssistant>("AIAssistant"),
                                     workers = PoolOf<game::AIWorker>("AIWaiter"), mechanics = PoolOf<game::AIMechanic>("AIMechanic");
    // The pools' default initialisers have run by the time this body starts, so the pointers are
    // already set.
    Units() { factory.Construct(AIFactory::Pools{visitors.get(), assistants.get(), workers.get(), mechanics.get()}); }
    Visitor* SpawnVisitor() {
        // The visitors pool creates Visitor components, so the cast recovers the test's own type.
        // The factory pointer must be set before a tick with leaveOnTick on.
        auto* v = dynamic_cast<Visitor*>(factory.SpawnCustomer());
        v->factory = &factory;
        return v;
    }
};

TEST_F(Units, AVisitorLeavingDuringItsTickDisturbsNoOtherTick) {
    Visitor* a = SpawnVisitor();
    Visitor* b = SpawnVisitor();
    Visitor* c = SpawnVisitor();
    // The middle one leaves: if the tick walked the live list itself, c could slide into b's place
    // and be skipped. The second tick then reaches a and c only, giving counts of 2, 1 and 2.
    b->leaveOnTick = true;
    factory.Tick(0.016f);
    EXPECT_EQ(a->ticks, 1);
    EXPECT_EQ(b->ticks, 1);
    EXPECT_EQ(c->ticks, 1);
    ASSERT_EQ(factory.GetAllCustomers().size(), 2u);
    factory.Tick(0.016f);
    EXPECT_EQ(a->ticks, 2);
    EXPECT_EQ(b->ticks, 1);
    EXPECT_EQ(c->ticks, 2);
}

TEST_F(Units, RemoveAllAITakesBackOnlyTheAssistants) {
    SpawnVisitor();
    factory.SpawnWorker();
    factory.SpawnMechanic();
    game::AIAssistant* a = factory.SpawnAssistant();
    ASSERT_NE(a, nullptr);
    int despawned = 0;
    auto sub = a->OnDespawned.Subscribe([&] { ++despawned; });
    factory.RemoveAllAI();
    EXPECT_TRUE(factory.GetAllAssistant().empty());
    // The assistant is switched off rather than destroyed, so the pointer can still be read here.
    EXPECT_FALSE(a->Owner()->ActiveSelf());
    EXPECT_EQ(despawned, 1);
    EXPECT_EQ(factory.GetAllCustomers().size(), 1u);
    EXPECT_EQ(factory.GetAllWorkers().size(), 1u);
    EXPECT_EQ(factory.GetAllMechanics().size(), 1u);
}

}  // namespace
