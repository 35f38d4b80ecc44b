/*
 * Keeps the current level of each staff upgrade, hires the staff those levels call for and hands
 * out their work. The levels come from ReadFirstLevels or LoadSave; BuyUpgrade checks level and
 * money, then UpgradeParam stores the next level and either hires a unit or pushes the new value
 * to the units through ApplySpeed and ApplyCapacity. Gates and mechanics are matched from both
 * sides: GateRepair looks for a mechanic when a gate calls, MechanicOnFree looks for a gate when a
 * mechanic is free. Both need the gate list that OnAllInited fills and the end of the level
 * empties. Assistants get their errands from TryFindEatingTable.
 */
#include "game/units/AIPoliceSystem.h"

#include <cmath>
#include <string>

#include "engine/core/Container.h"
#include "engine/log/Log.h"
#include "engine/math/Math.h"
#include "game/base/GameEvents.h"
#include "game/core/AppEventProvider.h"
#include "game/core/CheatsSystem.h"
#include "game/core/GameSystem.h"
#include "game/core/LevelSystem.h"
#include "game/economy/GameBalanceConfigs.h"
#include "game/economy/UpgradeParamConfig.h"
#include "game/items/PointStorageView.h"
#include "game/units/AIAssistant.h"
#include "game/units/AIMechanic.h"
#include "game/units/AIWorker.h"
#include "game/units/IAssistantPoint.h"
#include "game/units/ICustomerSeat.h"
#include "game/units/IMechanicPoint.h"
#include "game/units/IPoliceSpawnPoint.h"
#include "game/units/IStaffPoints.h"
#include "game/units/IUnitFactory.h"
#include "game/units/IWaitingPoint.h"

namespace game {

namespace {
// A fractional count hires up to the next whole unit.
int WholeCount(float value) { return static_cast<int>(std::ceil(value)); }
}  // namespace

void AIPoliceSystem::Construct(engine::Container& c) {
    Construct(c.Resolve<GameBalanceConfigs>(), c.Resolve<IStaffPoints>(), c.Resolve<IUnitFactory>(),
              c.Resolve<AppEventProvider>());
    _game = c.Resolve<GameSystem>();
    if (auto* levels = c.Resolve<LevelSystem>()) {
        _allInited = levels->OnAllInited.Subscribe([this] { OnAllInited(); });
        _levelDestroyed = levels->OnDestroyLevel.Subscribe([this] {
            // The subscriptions and the gate pointers go together, so that MechanicOnFree finds no
            // gate of the old level until OnAllInited fills the list again.
            _gateCalls.clear();
            _gateRepairPoints.clear();
        });
    }
    // The staff key goes through BuyUpgrade, so it obeys the same level limit and price as any
    // other purchase.
    if (auto* cheats = c.Resolve<CheatsSystem>())
        _hireKey = cheats->OnStaffKey.Subscribe([this](GameParamType type) { BuyUpgrade(type); });
}

// Takes the four services directly and subscribes to nothing; the level events, the staff key and
// the game system used for money come only with the container overload.
void AIPoliceSystem::Construct(const GameBalanceConfigs* balance, IStaffPoints* points, IUnitFactory* units,
                               AppEventProvider* events) {
    _balance = balance;
    _pointsFactory = points;
    _aiFactory = units;
    _provider = events;
}

void AIPoliceSystem::ReadFirstLevels() {
    _upgradeParamConfig.clear();
    if (!_balance) return;
    for (const UpgradeParamConfig& config : _balance->DefaultBalance().UpgradePoliceParamConfig) {
        const ParamValueConfig* first = config.FindLevel(1);
        // A type without a level 1 entry ends the whole read: the types before it stay, and those
        // after it get no entry, so CanUpgrade refuses them and their value and price read as 0.
        if (!first) {
            engine::Log::Error("Can`t find ParamValueConfig 1 level for type {0}", ToString(config.Type));
            return;
        }
        _upgradeParamConfig.push_back({config.Type, *first});
    }
}

void AIPoliceSystem::LoadSave(std::vector<UpgradableParam> params) {
    _upgradeParamConfig = std::move(params);
    // The loop runs over a copy, so a change to _upgradeParamConfig during hiring cannot
    // invalidate it.
    const std::vector<UpgradableParam> saved = _upgradeParamConfig;
    // The counters start at the staff still here (each level load reads the save again), so
    // only the missing ones are hired.
    for (const UpgradableParam& p : saved) {
        // For example, a saved value of 2.5 gives 3; with one worker already here the loop runs
        // for i = 1 and 2 and tries to hire two. A hire that fails is not tried again in this
        // loop.
        const int count = WholeCount(p.ParamValueConfig.Value);
        switch (p.GameParamType) {
            case GameParamType::ClerkCount:
                for (int i = _aiFactory ? static_cast<int>(_aiFactory->GetAllWorkers().size()) : 0; i < count; ++i)
                    SpawnWorker(UnitType::AIWorker, false);
                break;
            case GameParamType::MechanicCount:
                for (int i = _aiFactory ? static_cast<int>(_aiFactory->GetAllMechanics().size()) : 0; i < count; ++i)
                    SpawnMechanic();
                break;
            case GameParamType::AssistantCount:
                for (int i = _aiFactory ? static_cast<int>(_aiFactory->GetAllAssistant().size()) : 0; i < count; ++i)
                    SpawnWaiter(UnitType::AIAssistant, false);
                break;
            default: break;
        }
    }
    // Staff who were here before the load still carry their earlier values, so the loaded ones are
    // pushed to them even when nobody was hired.
    ApplySpeed(UnitType::AIWorker);
    ApplySpeed(UnitType::AIPolicemanClerk);
    ApplySpeed(UnitType::AIMechanic);
    ApplyCapacity(UnitType::AIMechanic);
}

// Puts the levels back to the first ones and removes the units. Nobody is hired here; that is left
// to LoadSave or to a purchase.
void AIPoliceSystem::Reinitialize() {
    ReadFirstLevels();
    if (_aiFactory) _aiFactory->RemoveAllAI();
}

UpgradableParam* AIPoliceSystem::Find(GameParamType type) {
    for (UpgradableParam& p : _upgradeParamConfig)
        if (p.GameParamType == type) return &p;
    return nullptr;
}

const UpgradableParam* AIPoliceSystem::Find(GameParamType type) const {
    for (const UpgradableParam& p : _upgradeParamConfig)
        if (p.GameParamType == type) return &p;
    return nullptr;
}

// Find gives the entry of the level now held, this gives the table with the levels of that type.
// Questions about another level need both.
const UpgradeParamConfig* AIPoliceSystem::Config(GameParamType type) const {
    if (!_balance) return nullptr;
    for (const UpgradeParamConfig& c : _balance->DefaultBalance().UpgradePoliceParamConfig)
        if (c.Type == type) return &c;
    return nullptr;
}

// A type without an entry gives 0, and ApplySpeed and ApplyCapacity pass that 0 on to the units,
// so the levels must be loaded before staff are hired.
float AIPoliceSystem::ValueOf(GameParamType type) const {
    const UpgradableParam* p = Find(type);
    return p ? p->ParamValueConfig.Value : 0.0f;
}

// The price for leaving a level stands in that level's own entry. If level 1 has price 100 and
// level 2 has 250, going from 1 to 2 costs 100.
int AIPoliceSystem::GetPrice(GameParamType type) const {
    const UpgradableParam* p = Find(type);
    return p ? p->ParamValueConfig.Price : 0;
}

int AIPoliceSystem::GetLevel(GameParamType type) const {
    const UpgradableParam* p = Find(type);
    const UpgradeParamConfig* c = Config(type);
    if (!p || !c) return 0;
    // The held level is looked up in the table again, so a saved level that the table does not
    // have reads as 0.
    const ParamValueConfig* entry = c->FindLevel(p->ParamValueConfig.Level);
    return entry ? entry->Level : 0;
}

bool AIPoliceSystem::CanUpgrade(GameParamType type) const {
    const UpgradableParam* p = Find(type);
    const UpgradeParamConfig* c = Config(type);
    return p && c && c->FindLevel(p->ParamValueConfig.Level + 1);
}

// Not the exact opposite of CanUpgrade: a type that has a table but no held entry gives false in
// both. A type without a table counts as capped.
bool AIPoliceSystem::IsCap(GameParamType type) const {
    const UpgradeParamConfig* c = Config(type);
    if (!c) return true;
    const UpgradableParam* p = Find(type);
    return p && !c->FindLevel(p->ParamValueConfig.Level + 1);
}

// nextLevel is an offset from the held level: at level 2, 0 reads level 2 and 1 reads level 3. An
// offset that leads outside the table gives 0.
float AIPoliceSystem::GetParamValue(GameParamType type, int nextLevel) const {
    const UpgradableParam* p = Find(type);
    const UpgradeParamConfig* c = Config(type);
    const ParamValueConfig* entry = p && c ? c->FindLevel(p->ParamValueConfig.Level + nextLevel) : nullptr;
    return entry ? entry->Value : 0.0f;
}

// Takes no money and does not check for it; that is the part of BuyUpgrade. At the last level it
// returns before anything is applied or reported.
void AIPoliceSystem::UpgradeParam(GameParamType type) {
    UpgradableParam* p = Find(type);
    const UpgradeParamConfig* c = Config(type);
    const ParamValueConfig* next = p && c ? c->FindLevel(p->ParamValueConfig.Level + 1) : nullptr;
    if (!next) return;
    // Stored before the switch, because the Apply and Spawn methods called there read the held
    // value through ValueOf.
    p->ParamValueConfig = *next;
    switch (type) {
        case GameParamType::Capacity:
        case GameParamType::WorkerCapacity: ApplyCapacity(UnitType::AIPolicemanClerk); break;
        case GameParamType::SecuritySpeed: ApplySpeed(UnitType::AIWorker); break;
        case GameParamType::ClerkCount: SpawnWorker(UnitType::AIWorker, false); break;
        case GameParamType::ClerkSpeed: ApplySpeed(UnitType::AIPolicemanClerk); break;
        case GameParamType::MechanicSpeed: ApplySpeed(UnitType::AIMechanic); break;
        case GameParamType::MechanicCount: SpawnMechanic(); break;
        case GameParamType::MechanicWorkTime: ApplyCapacity(UnitType::AIMechanic); break;
        default: break;
    }
    if (_provider) {
        _provider->TriggerEvent(AppEventType::Analytics, GameEvents::BuyUpgrade, {type});
        _provider->TriggerEvent(AppEventType::Tutorial, GameEvents::BuyUpgrade);
    }
}

// Raises the stored level only: no unit is hired, no value is pushed to the staff and no event is
// sent, unlike in UpgradeParam.
void AIPoliceSystem::SaveUpgradeParam(GameParamType type) {
    engine::Log::Info("SAVE");
    UpgradableParam* p = Find(type);
    const UpgradeParamConfig* c = Config(type);
    const ParamValueConfig* next = p && c ? c->FindLevel(p->ParamValueConfig.Level + 1) : nullptr;
    if (next) p->ParamValueConfig = *next;
}

bool AIPoliceSystem::BuyUpgrade(GameParamType type) {
    if (!CanUpgrade(type)) {
        engine::Log::Info("{0} cannot be raised further", ToString(type));
        return false;
    }
    // Read before UpgradeParam, which replaces the held entry. With prices 100 and 250 for levels
    // 1 and 2, reading it afterwards would charge 250 for the step to level 2.
    const int price = GetPrice(type);
    if (_game && !_game->IsEnoughCurrency(GameParamType::Soft, static_cast<float>(price))) {
        engine::Log::Info("{0} costs {1}: not enough money", ToString(type), price);
        return false;
    }
    UpgradeParam(type);
    if (_game) _game->SpendCurrency(GameParamType::Soft, static_cast<float>(price));
    return true;
}

// Busy points are included, so the callers test IsFree themselves.
std::vector<IPoliceSpawnPoint*> AIPoliceSystem::GetAllSpawnPolicePoint(game::UnitType unitType) const {
    std::vector<IPoliceSpawnPoint*> out;
    if (!_pointsFactory) return out;
    for (IPoliceSpawnPoint* p : _pointsFactory->SpawnPoints())
        if (p->PoliceType() == unitType) out.push_back(p);
    return out;
}

bool AIPoliceSystem::SpawnWorker(game::UnitType unitType, bool) {
    IPoliceSpawnPoint* point = nullptr;
    for (IPoliceSpawnPoint* p : GetAllSpawnPolicePoint(unitType))
        if (p->IsFree()) {
            point = p;
            break;
        }
    if (!point || !_aiFactory) return false;
    // The point stays free: every worker starts at the same one.
    AIWorker* worker = _aiFactory->SpawnWorker();
    if (!worker) return false;
    worker->SetSpawnPosition(point->SpawnPosition());
    worker->SetPosition(point->SpawnPosition());
    worker->SetRotation(engine::math::Euler(0.0f, 180.0f, 0.0f));
    worker->IsWorkerFree = true;
    // The values are pushed to the whole list of workers, so the new one gets them only if the
    // factory already lists it. This comes before MoveAfterSpawn so that the worker sets off with
    // its speed and capacity in place.
    ApplyCapacity(UnitType::AIPolicemanClerk);
    ApplySpeed(UnitType::AIPolicemanClerk);
    worker->MoveAfterSpawn();
    return true;
}

void AIPoliceSystem::SpawnMechanic() {
    IPoliceSpawnPoint* point = nullptr;
    for (IPoliceSpawnPoint* p : GetAllSpawnPolicePoint(UnitType::AIMechanic))
        if (p->IsFree()) {
            point = p;
            break;
        }
    if (!point || !_aiFactory) return;
    // Unlike a worker, a mechanic takes the point for itself, so the number of free points limits
    // how many can be hired.
    point->SetPointBusy();
    AIMechanic* mechanic = _aiFactory->SpawnMechanic();
    if (!mechanic) return;
    mechanic->SetSpawnPosition(point->SpawnPosition());
    mechanic->SetPosition(point->SpawnPosition());
    mechanic->SetRotation(engine::math::Euler(0.0f, 90.0f, 0.0f));
    _mechanicCalls.push_back(mechanic->OnFree.Subscribe([this](AIMechanic* m) { MechanicOnFree(m); }));
    ApplySpeed(UnitType::AIMechanic);
    ApplyCapacity(UnitType::AIMechanic);
    // A gate may already be waiting, so the new mechanic is offered work at once. Before
    // OnAllInited the gate list can be empty; the mechanic then finds its gate through the OnFree
    // it raises while idle.
    MechanicOnFree(mechanic);
}

bool AIPoliceSystem::SpawnWaiter(game::UnitType unitType, bool activatePoliceman) {
    if (!_aiFactory || !_pointsFactory) return false;
    // Without activatePoliceman the assistant is placed straight at the work point, and unitType
    // and the spawn points play no part. With it, the assistant takes a free spawn point of that
    // type and is marked free, which TryFindEatingTable requires.
    if (!activatePoliceman) {
        IAssistantPoint* workPoint = _pointsFactory->WorkPoint();
        if (!workPoint) return false;
        AIAssistant* assistant = _aiFactory->SpawnAssistant();
        if (!assistant) return false;
        assistant->SetPosition(workPoint->GetPosition());
        assistant->SetRotation(engine::math::Euler(0.0f, 180.0f, 0.0f));
        assistant->HideInteractiveView();
        workPoint->OnAssistantCame(*assistant);
        return true;
    }
    IPoliceSpawnPoint* point = nullptr;
    for (IPoliceSpawnPoint* p : GetAllSpawnPolicePoint(unitType))
        if (p->IsFree()) {
            point = p;
            break;
        }
    if (!point) return false;
    point->SetPointBusy();
    AIAssistant* assistant = _aiFactory->SpawnAssistant();
    if (!assistant) return false;
    assistant->SetSpawnPosition(point->SpawnPosition());
    assistant->SetPosition(point->SpawnPosition());
    assistant->SetRotation(engine::math::Euler(0.0f, 180.0f, 0.0f));
    assistant->IsFreeAssistant = true;
    return true;
}

// For mechanics the value pushed here is the work time, not a load. AIWorker and AIPolicemanClerk
// lead to the same list of workers, and other types are ignored.
void AIPoliceSystem::ApplyCapacity(game::UnitType unitType) {
    if (!_aiFactory) return;
    if (unitType == UnitType::AIWorker || unitType == UnitType::AIPolicemanClerk) {
        const float v = ValueOf(GameParamType::WorkerCapacity);
        for (AIWorker* w : _aiFactory->GetAllWorkers()) w->ApplyGameParam(GameParamType::WorkerCapacity, v);
    } else if (unitType == UnitType::AIMechanic) {
        const float v = ValueOf(GameParamType::MechanicWorkTime);
        for (AIMechanic* m : _aiFactory->GetAllMechanics()) m->ApplyGameParam(GameParamType::MechanicWorkTime, v);
    }
}

void AIPoliceSystem::ApplySpeed(game::UnitType unitType) {
    if (!_aiFactory) return;
    if (unitType == UnitType::AIWorker || unitType == UnitType::AIPolicemanClerk) {
        const float v = ValueOf(GameParamType::ClerkSpeed);
        for (AIWorker* w : _aiFactory->GetAllWorkers()) w->ApplyGameParam(GameParamType::ClerkSpeed, v);
    } else if (unitType == UnitType::AIMechanic) {
        const float v = ValueOf(GameParamType::MechanicSpeed);
        for (AIMechanic* m : _aiFactory->GetAllMechanics()) m->ApplyGameParam(GameParamType::MechanicSpeed, v);
    }
}

void AIPoliceSystem::OnAllInited() {
    // Old subscriptions go first; otherwise a gate that is listed again would call GateRepair
    // twice for one request.
    _gateCalls.clear();
    _gateRepairPoints = _pointsFactory ? _pointsFactory->MechanicPoints() : std::vector<IMechanicPoint*>{};
    for (IMechanicPoint* gate : _gateRepairPoints)
        _gateCalls.push_back(gate->NeedComeEvent().Subscribe([this](IMechanicPoint* g) { GateRepair(g); }));
}

void AIPoliceSystem::GateRepair(IMechanicPoint* point) {
    if (!point || !point->CanCome() || !_aiFactory) return;
    // Takes the first free mechanic in the factory's order, not the nearest, and one walking back
    // counts as free. If none is free the call is simply dropped, and MechanicOnFree finds the
    // gate later while it still passes CanCome.
    for (AIMechanic* m : _aiFactory->GetAllMechanics())
        if (m->IsFree()) {
            m->MoveToPoint(point);
            return;
        }
}

void AIPoliceSystem::MechanicOnFree(AIMechanic* mechanic) {
    if (!mechanic) return;
    // The first gate in the list that passes CanCome wins. If there is none, the mechanic gets no
    // order and goes on with what it was doing, such as walking back to its spawn point.
    for (IMechanicPoint* gate : _gateRepairPoints)
        if (gate->CanCome()) {
            mechanic->MoveToPoint(gate);
            return;
        }
}

// An errand takes two calls. The first picks a seat and a source of the same kind, remembers the
// seat and sends the assistant to the source; a later one, made once the assistant is free again,
// finds the remembered seat and goes on to the serving.
void AIPoliceSystem::TryFindEatingTable(AIAssistant* assistant) {
    if (!assistant || !assistant->IsFreeAssistant) return;
    const std::vector<ICustomerSeat*> seats = _pointsFactory ? _pointsFactory->BoughtSeats() : std::vector<ICustomerSeat*>{};
    std::vector<ICustomerSeat*> waiting;
    for (ICustomerSeat* s : seats)
        if (s->GetBusyStayPoint()) waiting.push_back(s);
    if (assistant->CurrentStayPoint()) {
        // Forgotten before anything else, so that whichever way this call ends, the next one
        // starts a new search.
        assistant->SetNullCurrentStayPoint();
        if (assistant->AIState() == AIAssistantState::Default) return;
        if (!waiting.empty()) {
            assistant->IsFreeAssistant = false;
            assistant->OnGiveFood(waiting.front(), assistant, nullptr);
            return;
        }
        assistant->GoToWaitingPoint();
        return;
    }
    const std::vector<IAssistantPoint*> sources =
        _pointsFactory ? _pointsFactory->BoughtAssistantPoints(PointType::ItemSourcePoint) : std::vector<IAssistantPoint*>{};
    // Seats are the outer loop, so an earlier seat goes first whichever source matches it. If the
    // first seat wants a kind that no source has and the second wants one that is there, the
    // second is chosen.
    for (ICustomerSeat* seat : waiting)
        for (IAssistantPoint* source : sources)
            if (seat->Storage() && source->Storage() && seat->Storage()->ParamType() == source->Storage()->ParamType() &&
                !seat->CurrentAssistant()) {
                assistant->SetCurrentStayPoint(seat);
                // The assistant is marked busy and the seat is claimed before the walk starts, so
                // a call made from inside MoveTo cannot hand out a second errand or the same seat.
                assistant->IsFreeAssistant = false;
                seat->SetCurrentAssistant(assistant);
                assistant->MoveTo(source, AIAssistantState::MovingToSource);
                return;
            }
    // Visitors wait, but each of their seats lacks a matching source or already has an assistant.
    // Only the first seat is told, and the assistant gets no order from this call.
    if (!waiting.empty()) {
        waiting.front()->OnSetIsFreeForAssistant();
        return;
    }
    // No visitor waits: the assistant waits too.
    assistant->GoToWaitingPoint();
}

nlohmann::json AIPoliceSystem::DumpLevels() const {
    nlohmann::json out = nlohmann::json::object();
    for (const UpgradableParam& p : _upgradeParamConfig) out[ToString(p.GameParamType)] = GetLevel(p.GameParamType);
    return out;
}

}  // namespace game
