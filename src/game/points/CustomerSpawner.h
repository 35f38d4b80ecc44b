#pragma once
// Where visitors come from and go back to. Trucks would bring them; the game sends no
// trucks, so in play nobody arrives. The development setting Visitors makes the spawner
// itself send one every _spawnDelay seconds while a bought seat is free.
//
//   {"type": "CustomerSpawner", "_type": 8, "_spawnPoint": {"ref": "Gate"}, "_spawnDelay": 6}
//
// A visitor sent here walks back and goes back to the pool on arrival.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Event.h"
#include "game/points/BasePointView.h"
#include "game/units/ICustomerPoint.h"

namespace engine {
class Transform;
}

namespace game {

class AICustomer;
class IUnitFactory;
class LevelSystem;
class PointsFactory;
struct ProjectSettings;

class CustomerSpawner : public BasePointView, public ICustomerPoint {
public:
    engine::Event<> OnFreePlace;
    bool Free = false;

    void Construct(engine::Container& container) override;
    void DescribeFields(engine::FieldVisitor& f) override;
    void SetConfig(const BasePointConfig* config) override;
    void TearDown() override;
    void Tick(float deltaTime) override;

    // At least `value` bought seats are free.
    bool CanSpawnCustomers(int value) const;
    AICustomer* SpawnCustomer();
    // To the first free bought seat, unless the visitors alive (this one counted) would be
    // as many as the level's seats.
    void MoveToFreePoint(AICustomer* customer);

    bool CanComeOver() const override { return true; }
    void OnCustomerComing(AICustomer&) override {}
    engine::Vec3 GetPosition() const override;
    void OnCustomerCame(AICustomer& customer) override;
    bool IsFree() const override { return Free; }
    void SetIsFree(bool free) override { Free = free; }
    ICustomerSeat* GetFreeCustomerStayPoint() override;
    PointStorageView* GetStorageView() const override;
    ICustomerSeat* GetBusyStayPoint() override;

    // Visitors sent so far.
    int Sent() const { return _sent; }
    void DumpState(nlohmann::json& entry) const override;

private:
    void OnAllInited();

    engine::Transform* _spawnPoint = nullptr;
    float _spawnDelay = 6.0f;

    IUnitFactory* _aiFactory = nullptr;
    PointsFactory* _pointsFactory = nullptr;
    LevelSystem* _levelSystem = nullptr;
    const ProjectSettings* _projectSettings = nullptr;
    int _maxCustomers = 0;
    int _sent = 0;
    float _untilNext = 0;
    engine::ScopedSubscription _allInited;
    std::vector<engine::Subscription> _seatFree;
};

}  // namespace game
