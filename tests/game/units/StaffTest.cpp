// The staff in the first level: hiring through the staff system, the workers' choice of
// weapon, the mechanics' jobs and the assistants taken by the player.
#include <gtest/gtest.h>

#include "../points/PointsTestSupport.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/base/DamageData.h"
#include "game/core/AppEventProvider.h"
#include "game/core/GameFlags.h"
#include "game/defence/AIFactory.h"
#include "game/defence/GateView.h"
#include "game/defence/WeaponView.h"
#include "game/economy/GameProgress.h"
#include "game/points/PointsFactory.h"
#include "game/units/AIAssistant.h"
#include "game/units/AIMechanic.h"
#include "game/units/AIPoliceSystem.h"
#include "game/units/AIWorker.h"
#include "game/units/PlayerView.h"

using namespace points_test;

namespace {

struct Staff : ::testing::Test {
    GameScene g;
    AIPoliceSystem& Police() { return g.Get<AIPoliceSystem>(); }
    AIFactory& Units() { return g.Get<AIFactory>(); }
    template <typename T>
    std::vector<T*> Points(PointType type) {
        std::vector<T*> out;
        for (BasePointView* p : g.Get<PointsFactory>().GetPointsViewTypeOf(type))
            if (auto* t = dynamic_cast<T*>(p)) out.push_back(t);
        return out;
    }
    engine::Collider& PlayerBody() { return *g.Get<PlayerView>().Owner()->GetComponent<engine::CapsuleCollider>(); }
    void Seconds(float s) { g.Frames(static_cast<int>(s * 60.0f)); }
};

TEST_F(Staff, WorkerCapacityRoundsHalvesToTheEvenNeighbour) {
    ASSERT_TRUE(Police().SpawnWorker(UnitType::AIWorker, false));
    AIWorker* w = Units().GetAllWorkers().front();
    const std::pair<float, int> cases[] = {{2.5f, 2}, {3.5f, 4}, {4.4f, 4}, {4.6f, 5}};
    for (auto [value, carried] : cases) {
        w->ApplyGameParam(GameParamType::WorkerCapacity, value);
        EXPECT_EQ(w->Capacity, carried) << value;
    }
}

TEST_F(Staff, ATieBetweenTwoWeaponsGoesToTheLaterOne) {
    std::vector<WeaponView*> weapons = Points<WeaponView>(PointType::ShootWeapon);
    ASSERT_GE(weapons.size(), 2u);
    for (WeaponView* w : weapons) w->Owner()->SetActive(true);
    ASSERT_TRUE(Police().SpawnWorker(UnitType::AIWorker, false));
    AIWorker* worker = Units().GetAllWorkers().front();
    worker->MoveToWeapon();
    EXPECT_EQ(worker->CurrentPoint(), static_cast<IWorkerPoint*>(weapons.back()));
    EXPECT_EQ(worker->WorkerState(), AIWorkerState::MovingWithBox);
}

TEST_F(Staff, BuyingClerkCountTwiceStartsBothWorkersAtOnePoint) {
    Police().UpgradeParam(GameParamType::ClerkCount);
    Police().UpgradeParam(GameParamType::ClerkCount);
    ASSERT_EQ(Units().GetAllWorkers().size(), 2u);
    EXPECT_EQ(Police().GetLevel(GameParamType::ClerkCount), 3);
    const engine::Vec3 a = Units().GetAllWorkers()[0]->GetTransform().Position();
    const engine::Vec3 b = Units().GetAllWorkers()[1]->GetTransform().Position();
    EXPECT_LT(glm::distance(a, b), 1e-3f);
}

TEST_F(Staff, AWorkerAtAWaitingPointLeavesAtOnceForTheLine) {
    for (BasePointView* p : g.Get<PointsFactory>().GetPointsViewTypeOf(PointType::Conveyor)) p->ForceBuy();
    ASSERT_TRUE(Police().SpawnWorker(UnitType::AIWorker, false));
    AIWorker* w = Units().GetAllWorkers().front();
    w->GoToWaitingPoint();
    ASSERT_EQ(w->WorkerState(), AIWorkerState::Move);
    for (int i = 0; i < 600 && w->WorkerState() == AIWorkerState::Move; ++i) g.Frames(1);
    EXPECT_EQ(w->WorkerState(), AIWorkerState::MovingToSource);
}

TEST_F(Staff, ASavedMechanicCountOfTwoWithOneFreeSpawnPointHiresOne) {
    std::vector<UpgradableParam> saved = Police().UpgradableParams();
    for (UpgradableParam& p : saved)
        if (p.GameParamType == GameParamType::MechanicCount) p.ParamValueConfig = {3, 350, 2};
    Police().LoadSave(saved);
    EXPECT_EQ(Units().GetAllMechanics().size(), 1u);
}

TEST_F(Staff, QueriesFollowTheTableAndTheCapIsFive) {
    EXPECT_EQ(Police().GetMaxLevel(GameParamType::AssistantCount), 5);  // 11 levels configured
    EXPECT_TRUE(Police().IsCap(GameParamType::Room1Income));           // not a staff upgrade
    EXPECT_FALSE(Police().CanUpgrade(GameParamType::Room1Income));
    EXPECT_EQ(Police().GetPrice(GameParamType::ClerkCount), 40);
    EXPECT_EQ(Police().GetParamValue(GameParamType::ClerkCount, 1), 1.0f);
}

TEST_F(Staff, RemoveAllAIKeepsWorkersAndMechanics) {
    Police().UpgradeParam(GameParamType::ClerkCount);
    Police().UpgradeParam(GameParamType::MechanicCount);
    AIAssistant* a = Units().SpawnAssistant();
    ASSERT_NE(a, nullptr);
    Units().RemoveAllAI();
    EXPECT_EQ(Units().GetAllWorkers().size(), 1u);
    EXPECT_EQ(Units().GetAllMechanics().size(), 1u);
    EXPECT_TRUE(Units().GetAllAssistant().empty());
    EXPECT_FALSE(a->Owner()->ActiveSelf());
}

TEST_F(Staff, AHitGateBringsAMechanicWhoseTimerRestartsWhenItsWorkTimeChanges) {
    Police().UpgradeParam(GameParamType::MechanicCount);
    AIMechanic* m = Units().GetAllMechanics().front();
    auto* gate = Points<GateView>(PointType::Gate).front();
    gate->TakeDamage(DamageData(static_cast<int>(gate->MaxHealth() * 0.4f), false));
    EXPECT_EQ(m->State(), MechanicState::MoveToPoint);
    for (int i = 0; i < 1200 && m->State() != MechanicState::Working; ++i) g.Frames(1);
    ASSERT_EQ(m->State(), MechanicState::Working);
    Seconds(1.0f);
    m->ApplyGameParam(GameParamType::MechanicWorkTime, 3.0f);
    EXPECT_EQ(m->WorkProgress()->CurrentValue(), 0.0f);
    EXPECT_EQ(m->WorkProgress()->TargetValue(), 3.0f);
    // The job ends when the gate is at 99 % again (2 s after the hit) or its time is up;
    // then it walks back.
    for (int i = 0; i < 1200 && m->State() == MechanicState::Working; ++i) g.Frames(1);
    EXPECT_EQ(m->State(), MechanicState::MoveToSpawn);
}

TEST_F(Staff, ADeadPlayerTakesNoAssistantAndOneLeftByTheDeathCanBeTakenAgain) {
    AIAssistant* a = Units().SpawnAssistant();
    ASSERT_NE(a, nullptr);
    a->SetPosition({0, 0, 0});
    PlayerView& player = g.Get<PlayerView>();
    a->OnInteractiveTriggerEnter(PlayerBody());
    ASSERT_TRUE(a->IsFollowing());
    EXPECT_EQ(player.GetAIAssistants().size(), 1u);
    player.TakeDamage(DamageData(100000, false));
    Seconds(0.3f);
    EXPECT_FALSE(a->IsFollowing());
    EXPECT_EQ(a->AIState(), AIAssistantState::Idle);
    EXPECT_TRUE(a->MarkerShown());
    a->OnInteractiveTriggerEnter(PlayerBody());  // while dead
    EXPECT_FALSE(a->IsFollowing());
    Seconds(2.5f);  // respawned
    ASSERT_TRUE(player.Alive());
    EXPECT_TRUE(player.GetAIAssistants().empty());
    a->OnInteractiveTriggerEnter(PlayerBody());
    EXPECT_TRUE(a->IsFollowing());
}

TEST_F(Staff, TheFirstAssistantTakenRaisesTakeAssistantOnce) {
    int raised = 0;
    auto sub = g.Get<AppEventProvider>().OnTriggered.Subscribe([&](AppEventType t, GameEvents e) {
        if (t == AppEventType::Tutorial && e == GameEvents::TakeAssistant) ++raised;
    });
    for (int i = 0; i < 3; ++i) {
        AIAssistant* a = Units().SpawnAssistant();
        a->OnInteractiveTriggerEnter(PlayerBody());
    }
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(g.project.Flags().Has(GameFlag::TakeAsistant));
}

}  // namespace
