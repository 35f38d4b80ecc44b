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
#include "game/units/IPoliceSpawnPoint.h"
#include "game/units/IStaffPoints.h"
#include "game/units/PlayerView.h"
#include "game/economy/GameBalanceConfigs.h"
#include "game/units/IMechanicPoint.h"

using namespace points_test;

namespace {

// Works on the scene's real police system and unit factory. Where a case needs its own points, it
// builds a separate police system further down.
struct Staff : ::testing::Test {
    GameScene g;
    AIPoliceSystem& Police() { return g.Get<AIPoliceSystem>(); }
    AIFactory& Units() { return g.Get<AIFactory>(); }
    template <typename T>
    std::vector<T*> Points(PointType type) {
        // Keeps the factory's order, which the tie between weapons relies on, and leaves out the
        // points that are not of the type asked for.
        std::vector<T*> out;
        for (BasePointView* p : g.Get<PointsFactory>().GetPointsViewTypeOf(type))
            if (auto* t = dynamic_cast<T*>(p)) out.push_back(t);
        return out;
    }
    // The collider handed to an assistant's trigger by hand, which stands for the player walking
    // up to it.
    engine::Collider& PlayerBody() { return *g.Get<PlayerView>().Owner()->GetComponent<engine::CapsuleCollider>(); }
    void Seconds(float s) { g.Frames(static_cast<int>(s * 60.0f)); }
};

TEST_F(Staff, WorkerCapacityRoundsHalvesToTheEvenNeighbour) {
    ASSERT_TRUE(Police().SpawnWorker(UnitType::AIWorker, false));
    AIWorker* w = Units().GetAllWorkers().front();
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, where adding a half and
    // cutting off would turn 2.5 into 3. The last two values show ordinary rounding.
    const std::pair<float, int> cases[] = {{2.5f, 2}, {3.5f, 4}, {4.4f, 4}, {4.6f, 5}};
    for (auto [value, carried] : cases) {
        w->ApplyGameParam(GameParamType::WorkerCapacity, value);
        EXPECT_EQ(w->Capacity, carried) << value;
    }
}

TEST_F(Staff, ATieBetweenTwoWeaponsGoesToTheLaterOne) {
    std::vector<WeaponView*> weapons = Points<WeaponView>(PointType::ShootWeapon);
    ASSERT_GE(weapons.size(), 2u);
    // All the weapons are switched on so that they compete on equal terms; the tie then falls to
    // the last in the list.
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
    // The level starts at 1, so two purchases make it 3.
    EXPECT_EQ(Police().GetLevel(GameParamType::ClerkCount), 3);
    // Read before a frame has run, so these are the places where the workers were spawned.
    const engine::Vec3 a = Units().GetAllWorkers()[0]->GetTransform().Position();
    const engine::Vec3 b = Units().GetAllWorkers()[1]->GetTransform().Position();
    EXPECT_LT(glm::distance(a, b), 1e-3f);
}

TEST_F(Staff, AWorkerAtAWaitingPointLeavesAtOnceForTheLine) {
    // With the conveyors bought, the worker has somewhere to go when it reaches the waiting point.
    for (BasePointView* p : g.Get<PointsFactory>().GetPointsViewTypeOf(PointType::Conveyor)) p->ForceBuy();
    ASSERT_TRUE(Police().SpawnWorker(UnitType::AIWorker, false));
    AIWorker* w = Units().GetAllWorkers().front();
    w->GoToWaitingPoint();
    // Without this check the loop below could end at once and hide that the worker never set out.
    ASSERT_EQ(w->WorkerState(), AIWorkerState::Move);
    // At most ten seconds of walking, cut short in the frame in which the state changes.
    for (int i = 0; i < 600 && w->WorkerState() == AIWorkerState::Move; ++i) g.Frames(1);
    EXPECT_EQ(w->WorkerState(), AIWorkerState::MovingToSource);
}

TEST_F(Staff, ASavedMechanicCountOfTwoWithOneFreeSpawnPointHiresOne) {
    // A copy of the present table in which only the mechanics' entry is changed, so the load gets
    // a complete set.
    std::vector<UpgradableParam> saved = Police().UpgradableParams();
    for (UpgradableParam& p : saved)
        if (p.GameParamType == GameParamType::MechanicCount) p.ParamValueConfig = {3, 350, 2};
    Police().LoadSave(saved);
    // Each mechanic needs a spawn point of its own, so the second saved one is not hired.
    EXPECT_EQ(Units().GetAllMechanics().size(), 1u);
}

TEST_F(Staff, QueriesFollowTheTableAndTheCapIsFive) {
    EXPECT_EQ(Police().GetMaxLevel(GameParamType::AssistantCount), 5);  // 11 levels configured
    // A parameter outside the staff table counts as already at its cap, which is why it cannot be
    // upgraded either.
    EXPECT_TRUE(Police().IsCap(GameParamType::Room1Income));           // not a staff upgrade
    EXPECT_FALSE(Police().CanUpgrade(GameParamType::Room1Income));
    EXPECT_EQ(Police().GetPrice(GameParamType::ClerkCount), 40);
    EXPECT_EQ(Police().GetParamValue(GameParamType::ClerkCount, 1), 1.0f);
}

TEST_F(Staff, AHitGateBringsAMechanicWhoseTimerRestartsWhenItsWorkTimeChanges) {
    // The purchase itself hires the mechanic, so it can be read from the factory straight away.
    Police().UpgradeParam(GameParamType::MechanicCount);
    AIMechanic* m = Units().GetAllMechanics().front();
    auto* gate = Points<GateView>(PointType::Gate).front();
    // Takes 40 % of the gate's health, which damages it without destroying it. The mechanic must
    // set out within this call, as the next check comes before a frame.
    gate->TakeDamage(DamageData(static_cast<int>(gate->MaxHealth() * 0.4f), false));
    EXPECT_EQ(m->State(), MechanicState::MoveToPoint);
    for (int i = 0; i < 1200 && m->State() != MechanicState::Working; ++i) g.Frames(1);
    ASSERT_EQ(m->State(), MechanicState::Working);
    // Lets the work bar advance, so that its return to zero below can be told from a bar that
    // never moved.
    Seconds(1.0f);
    m->ApplyGameParam(GameParamType::MechanicWorkTime, 3.0f);
    // No frame runs after the change, so the restarted bar must stand at exactly zero, with the
    // new time as its target.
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
    // The trigger is called directly, so the assistant joins whatever the distance to the player.
    a->OnInteractiveTriggerEnter(PlayerBody());
    ASSERT_TRUE(a->IsFollowing());
    EXPECT_EQ(player.GetAIAssistants().size(), 1u);
    player.TakeDamage(DamageData(100000, false));
    // Long enough for the assistant to notice the death, yet well before the respawn, so the next
    // attempt meets a dead player.
    Seconds(0.3f);
    EXPECT_FALSE(a->IsFollowing());
    EXPECT_EQ(a->AIState(), AIAssistantState::Idle);
    EXPECT_TRUE(a->MarkerShown());
    a->OnInteractiveTriggerEnter(PlayerBody());  // while dead
    EXPECT_FALSE(a->IsFollowing());
    // About 2.8 s after the killing hit, which is past the respawn.
    Seconds(2.5f);  // respawned
    ASSERT_TRUE(player.Alive());
    // The respawn leaves the list empty, so taking the same assistant again starts from a clean
    // count.
    EXPECT_TRUE(player.GetAIAssistants().empty());
    a->OnInteractiveTriggerEnter(PlayerBody());
    EXPECT_TRUE(a->IsFollowing());
}

TEST_F(Staff, TheFirstAssistantTakenRaisesTakeAssistantOnce) {
    int raised = 0;
    auto sub = g.Get<AppEventProvider>().OnTriggered.Subscribe([&](AppEventType t, GameEvents e) {
        // Other events may pass through the same provider, so only the tutorial's TakeAssistant is
        // counted.
        if (t == AppEventType::Tutorial && e == GameEvents::TakeAssistant) ++raised;
    });
    // Three assistants are taken one after another, but only the first raises the event; the flag
    // checked at the end records that it happened.
    for (int i = 0; i < 3; ++i) {
        AIAssistant* a = Units().SpawnAssistant();
        a->OnInteractiveTriggerEnter(PlayerBody());
    }
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(g.project.Flags().Has(GameFlag::TakeAsistant));
}

}  // namespace

namespace {

// A gate as the mechanics see it.
struct StandInGate : IMechanicPoint {
    engine::Vec3 at;
    bool need = false, repairing = false;
    int jobs = 0;
    // The test never raises this event; it reports the second gate by calling GateRepair itself.
    engine::Event<IMechanicPoint*> needCome;
    explicit StandInGate(engine::Vec3 p) : at(p) {}
    // A gate under repair is not offered again, even though its need lasts until the job is done.
    bool CanCome() const override { return need && !repairing; }
    void OnComing(AIMechanic*) override {}
    void OnCame(AIMechanic*) override { repairing = true; }
    engine::Vec3 GetPosition() const override { return at; }
    // Clears the need together with the repair; otherwise CanCome would be true again and the
    // mechanic could be sent back to the same gate.
    void OnJobDone() override {
        repairing = need = false;
        ++jobs;
    }
    engine::Event<IMechanicPoint*>& NeedComeEvent() override { return needCome; }
};

struct StandInSpawn : IPoliceSpawnPoint {
    bool free = true;
    UnitType PoliceType() const override { return UnitType::AIMechanic; }
    bool IsFree() const override { return free; }
    void SetPointBusy() override { free = false; }
    // Some 18 units from both gates, so that a mechanic on its way home can be told from one that
    // stays near them.
    engine::Vec3 SpawnPosition() const override { return {8, 0, -10}; }
};

// Offers only gates and spawn points; the empty lists leave the workers and assistants of this
// police system with nothing to do.
struct StandInStations : IStaffPoints {
    std::vector<IMechanicPoint*> gates;
    std::vector<IPoliceSpawnPoint*> spawns;
    std::vector<IWorkerPoint*> BoughtWorkerPoints(PointType) const override { return {}; }
    std::vector<IAssistantPoint*> BoughtAssistantPoints(PointType) const override { return {}; }
    std::vector<ICustomerSeat*> BoughtSeats() const override { return {}; }
    std::vector<IMechanicPoint*> MechanicPoints() const override { return gates; }
    std::vector<IPoliceSpawnPoint*> SpawnPoints() const override { return spawns; }
    IAssistantPoint* WorkPoint() const override { return nullptr; }
};

}  // namespace

TEST_F(Staff, AMechanicDoneWithOneGateTurnsToTheNextWithoutGoingHome) {
    StandInGate east({4, 0, 8}), west({-2, 0, 8});
    StandInSpawn spawn;
    StandInStations stations;
    stations.gates = {&east, &west};
    stations.spawns = {&spawn};
    AIPoliceSystem police;
    // Separate from the scene's police system, but hiring through the same unit factory, which is
    // why the test looks there for the mechanic.
    police.Construct(&g.Get<GameBalanceConfigs>(), &stations, &Units(), nullptr);
    police.Init();
    police.OnAllInited();
    // Set before the hire, so the new mechanic finds a job at once and never idles at its spawn
    // point.
    east.need = true;
    police.UpgradeParam(GameParamType::MechanicCount);
    ASSERT_EQ(Units().GetAllMechanics().size(), 1u);
    AIMechanic* m = Units().GetAllMechanics().front();
    EXPECT_EQ(m->CurrentPoint(), &east);
    for (int i = 0; i < 1200 && m->State() != MechanicState::Working; ++i) g.Frames(1);
    ASSERT_EQ(m->State(), MechanicState::Working);
    ASSERT_NE(m->WorkBar(), nullptr);
    west.need = true;
    police.GateRepair(&west);  // the only mechanic is busy
    // The request does not pull the mechanic off its present job, and it is not lost either: the
    // west gate still reports its need when the east one is finished.
    EXPECT_EQ(m->CurrentPoint(), &east);
    for (int i = 0; i < 600 && m->State() == MechanicState::Working; ++i) g.Frames(1);
    EXPECT_EQ(east.jobs, 1);
    // The state moves straight from working to the next walk, with no trip to the spawn point in
    // between.
    EXPECT_EQ(m->State(), MechanicState::MoveToPoint);
    EXPECT_EQ(m->CurrentPoint(), &west);
    // The bar belongs to the job, so it is gone while the mechanic walks.
    EXPECT_EQ(m->WorkBar(), nullptr);
    EXPECT_GT(glm::distance(m->GetTransform().Position(), spawn.SpawnPosition()), 5.0f);
}

TEST_F(Staff, FiveFollowersWalkedIntoTheWorkshopEachTakeTheNextSpotAndWork) {
    PlayerView& player = g.Get<PlayerView>();
    std::vector<AIAssistant*> followers;
    for (int i = 0; i < 5; ++i) {
        AIAssistant* a = Units().SpawnAssistant();
        // Starts them 0.8 apart in a row, at x = -12, -11.2, -10.4, -9.6 and -8.8, so they do not
        // stand in one place.
        a->SetPosition({-12.0f + static_cast<float>(i) * 0.8f, 0, 0});
        a->OnInteractiveTriggerEnter(PlayerBody());
        followers.push_back(a);
    }
    ASSERT_EQ(player.GetAIAssistants().size(), 5u);
    auto* shop = Points<BasePointView>(PointType::HardResourcesProducing).front();
    engine::GameObject* door = shop->Owner()->Find("Door");
    // Places the player in the doorway; the two frames after it let the workshop notice and take
    // over all the followers.
    player.SetPosition(door->GetTransform().Position());
    g.Frames(2);
    EXPECT_TRUE(player.GetAIAssistants().empty());
    // Each assistant handed over raises the level by one: 1 + 5 = 6. This goes past the 5 that
    // GetMaxLevel reports for the same parameter.
    EXPECT_EQ(Police().GetLevel(GameParamType::AssistantCount), 6);
    player.SetPosition({0, 0, -6});
    // Time for the farthest follower to walk to its spot and start working.
    Seconds(10.0f);
    for (int i = 0; i < 5; ++i) {
        // The spots are named by number, so follower i must stand on spot i: they are given out in
        // the order in which the assistants joined.
        const engine::Vec3 spot = shop->Owner()->Find("Spot" + std::to_string(i))->GetTransform().Position();
        EXPECT_LT(glm::distance(followers[i]->GetTransform().Position(), spot), 1e-3f) << i;
        EXPECT_EQ(followers[i]->AIState(), AIAssistantState::IdleCase) << i;
        EXPECT_TRUE(followers[i]->PikeShown()) << i;
        // A running bar shows that the assistant is producing, and not merely standing at its
        // spot.
        EXPECT_FALSE(followers[i]->SpawnItemProgress()->IsPaused()) << i;
    }
}
