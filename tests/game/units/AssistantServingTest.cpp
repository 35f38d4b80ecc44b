// The assistants' serving cycle, dormant in play (visitors come only with trucks): a stand-in
// seat with a waiting visitor, the level's item source and a stand-in waiting point. The
// assistant walks to the source, waits there for an item, carries it to the seat, and once
// the visitor is served goes to wait.
#include <gtest/gtest.h>

#include "../points/PointsTestSupport.h"
#include "engine/scene/GameObject.h"
#include "game/defence/AIFactory.h"
#include "game/economy/GameBalanceConfigs.h"
#include "game/items/CollectableItem.h"
#include "game/items/CollectableItemsFactory.h"
#include "game/items/PointStorageView.h"
#include "game/points/ItemSourcePoint.h"
#include "game/points/PointsFactory.h"
#include "game/units/AIAssistant.h"
#include "game/units/AIPoliceSystem.h"
#include "game/units/ICustomerSeat.h"
#include "game/units/IStaffPoints.h"
#include "game/units/IWaitingPoint.h"

using namespace points_test;

namespace {

// A visitor's seat: it waits for one item of its storage's kind and is served when an
// assistant brings it.
struct StandInSeat : ICustomerSeat {
    // The test sets the position and the pointers before the assistant moves; the pointers start
    // null and the seat uses them unchecked on arrival.
    engine::Vec3 at;
    PointStorageView* storage = nullptr;
    AIPoliceSystem* police = nullptr;
    CollectableItemsFactory* items = nullptr;
    AIAssistant* assistant = nullptr;
    bool free = true, served = false;
    int received = 0;
    // The seat accepts an assistant at any time, even once served; GetBusyStayPoint is what shows
    // whether there is still a visitor to serve.
    bool CanAssistantComeOver() const override { return true; }
    void OnAssistantComing(AIAssistant&) override {}
    engine::Vec3 GetPosition() const override { return at; }
    // Empties the assistant's storage, decides whether the visitor got what it wanted, then sends
    // the assistant to look for its next job. The served flag has to be set before that search:
    // until then GetBusyStayPoint still returns this seat.
    void OnAssistantCame(AIAssistant& a) override {
        for (CollectableItem* item : items->GetParentItems(a.StorageView())) {
            // The comparison adds 1 for an item of the wanted kind and 0 for another, while the
            // next line removes the item either way.
            received += item->Type() == storage->ParamType();
            items->RemoveItem(item);
        }
        // A delivery without a single matching item leaves the seat unserved, so it goes on asking
        // for one.
        served = received > 0;
        a.IsFreeAssistant = true;
        police->TryFindEatingTable(&a);
    }
    bool IsAssistantFree() const override { return free; }
    void SetIsAssistantFree(bool f) override { free = f; }
    PointStorageView* Storage() const override { return storage; }
    void OnAssistantLiving(AIAssistant&) override {}
    ICustomerSeat* GetBusyStayPoint() override { return served ? nullptr : this; }
    bool IsGetFood() const override { return served; }
    AIAssistant* CurrentAssistant() const override { return assistant; }
    void SetCurrentAssistant(AIAssistant* a) override { assistant = a; }
    void OnSetIsFreeForAssistant() override {}
};

// The two interfaces share one free flag, so a change made through either of them shows in
// CanAssistantComeOver.
struct StandInWaiting : IAssistantPoint, IWaitingPoint {
    engine::Vec3 at;
    AIAssistant* current = nullptr;
    int arrivals = 0;
    bool free = true;
    bool CanAssistantComeOver() const override { return free; }
    // Reserves the point while the assistant is still on its way: CanAssistantComeOver is false
    // from here on, so a second assistant is turned down.
    void OnAssistantComing(AIAssistant& a) override {
        current = &a;
        free = false;
    }
    engine::Vec3 GetPosition() const override { return at; }
    // Repeats the reservation, so the point is also held for an assistant that came without
    // announcing itself. Only this method counts an arrival.
    void OnAssistantCame(AIAssistant& a) override {
        OnAssistantComing(a);
        ++arrivals;
    }
    bool IsAssistantFree() const override { return free; }
    void SetIsAssistantFree(bool f) override { free = f; }
    PointStorageView* Storage() const override { return nullptr; }
    void OnAssistantLiving(AIAssistant&) override { SetIsFreePointForAssistant(true); }
    WaitingType WaitingPointType() const override { return WaitingType::Assistant; }
    void SetIsFreePointForWorker(bool) override {}
    // Freeing the point also forgets its assistant, whereas SetIsAssistantFree changes the flag
    // alone.
    void SetIsFreePointForAssistant(bool f) override {
        free = f;
        if (f) current = nullptr;
    }
    AIAssistant* CurrentAssistant() const override { return current; }
};

// The lists are returned by value from the public vectors, so a test can fill them after the
// police system has been constructed with this object.
struct Stations : IStaffPoints {
    std::vector<IAssistantPoint*> sources, waiting;
    std::vector<ICustomerSeat*> seats;
    std::vector<IWorkerPoint*> BoughtWorkerPoints(PointType) const override { return {}; }
    // The two kinds the assistants use have their own lists; a request for another kind gets an
    // empty one.
    std::vector<IAssistantPoint*> BoughtAssistantPoints(PointType type) const override {
        return type == PointType::ItemSourcePoint ? sources : type == PointType::WaitingPoint ? waiting
                                                                                              : std::vector<IAssistantPoint*>{};
    }
    std::vector<ICustomerSeat*> BoughtSeats() const override { return seats; }
    std::vector<IMechanicPoint*> MechanicPoints() const override { return {}; }
    std::vector<IPoliceSpawnPoint*> SpawnPoints() const override { return {}; }
    IAssistantPoint* WorkPoint() const override { return nullptr; }
};

struct Serving : ::testing::Test {
    GameScene g;
    Stations stations;
    AIPoliceSystem police;
    StandInSeat seat;
    StandInWaiting waiting;
    ItemSourcePoint* source = nullptr;
    AIAssistant* assistant = nullptr;

    Serving() {
        police.Construct(&g.Get<GameBalanceConfigs>(), &stations, &g.Get<AIFactory>(), nullptr);
        police.Init();
        source = dynamic_cast<ItemSourcePoint*>(g.Get<PointsFactory>().GetPointViewTypeOf(PointType::ItemSourcePoint));
        seat.at = {2, 0, -2};
        // Sharing the source's storage makes the wanted type equal to the produced one, which is
        // what lets the seat count the delivery.
        seat.storage = source->Storage();  // the visitor wants what the source makes
        seat.police = &police;
        seat.items = &g.Get<CollectableItemsFactory>();
        waiting.at = {-2, 0, 2};
        stations.sources = {source};
        stations.waiting = {&waiting};
        assistant = g.Get<AIFactory>().SpawnAssistant();
        assistant->SetStations(&stations, &police);
        assistant->SetPosition({0, 0, 0});
    }
    // Runs single frames until the condition holds or the time is up; 20 seconds allow 1200
    // frames. A timeout is silent, so the caller has to check the result afterwards.
    void Until(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) g.Frames(1);
    }
};

TEST_F(Serving, AnAssistantFetchesTheWantedItemCarriesItToTheSeatAndThenWaits) {
    stations.seats = {&seat};
    // A few frames let the source make its first items; the assertion below stops the case if
    // there is nothing to fetch.
    g.Frames(6);
    const int stock = source->Stock();
    ASSERT_GT(stock, 0);
    // No frame runs between this call and the checks, so the seat, the link back to the assistant
    // and the new state must all be set within the call.
    police.TryFindEatingTable(assistant);
    EXPECT_EQ(assistant->CurrentStayPoint(), &seat);
    EXPECT_EQ(seat.CurrentAssistant(), assistant);
    EXPECT_EQ(assistant->AIState(), AIAssistantState::MovingToSource);

    Until([&] { return assistant->AIState() == AIAssistantState::MovingCase; }, 20);
    ASSERT_EQ(assistant->AIState(), AIAssistantState::MovingCase) << "it took an item at the source";
    EXPECT_EQ(assistant->GetParamType(), source->Storage()->ParamType());
    Until([&] { return seat.served; }, 20);
    EXPECT_EQ(seat.received, 1);
    // The seat itself starts this last leg: once served, it asks for another table, and with no
    // visitor left the waiting point is the remaining choice.
    Until([&] { return waiting.arrivals > 0; }, 20);
    EXPECT_EQ(waiting.arrivals, 1);
    EXPECT_EQ(assistant->CurrentAssistantPoint(), static_cast<IAssistantPoint*>(&waiting));
    EXPECT_LT(glm::distance(assistant->GetTransform().Position(), waiting.at), 0.05f);
    // The seat removed the item, so the assistant's storage must no longer name a type.
    EXPECT_EQ(assistant->GetParamType(), GameParamType::None);
}

// The seats list stays empty here, so the search has to fall back to the waiting point within the
// same call.
TEST_F(Serving, WithNoSeatAtAllTheAssistantGoesToWait) {
    police.TryFindEatingTable(assistant);
    EXPECT_EQ(assistant->CurrentAssistantPoint(), static_cast<IAssistantPoint*>(&waiting));
    EXPECT_EQ(assistant->AIState(), AIAssistantState::Move);
    Until([&] { return waiting.arrivals > 0; }, 20);
    EXPECT_EQ(waiting.arrivals, 1);
}

}  // namespace
