/*
 * Runs one pooled visitor from arrival to departure: it walks to points, eats for a set time,
 * walks off and leaves coins at its table. MoveTo stores the target point, Tick notices the
 * arrival, and Stop hands control to the point's callback. StartEating starts a timer whose end
 * runs FinishEat, which sends the visitor away and pays at once or when the table's running
 * collection stops. A routine then drops the coins one by one into the table's storage. Reset must
 * come before each visit, as it creates or rewinds the timer and clears the previous visit's
 * points.
 */
#include "game/units/AICustomer.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Container.h"
#include "engine/core/Random.h"
#include "engine/nav/NavAgent.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/base/AnimationEventsSender.h"
#include "game/core/UpgradePlayerSystem.h"
#include "game/economy/GameBalanceConfigs.h"
#include "game/economy/GameProgress.h"
#include "game/economy/GameProgressFactory.h"
#include "game/items/CollectableItem.h"
#include "game/items/CollectableItemsFactory.h"
#include "game/items/PointStorageView.h"
#include "game/items/VisualView.h"
#include "game/ui/Bubble.h"
#include "game/ui/UIFactory.h"
#include "game/units/ICustomerPoint.h"
#include "game/units/IUnitFactory.h"
#include "game/units/ICustomerTable.h"

namespace game {

const char* ToString(CustomerState s) {
    switch (s) {
        case CustomerState::None: return "None";
        case CustomerState::Idle: return "Idle";
        case CustomerState::Move: return "Move";
        case CustomerState::Seat: return "Seat";
        case CustomerState::MovingCase: return "MovingCase";
        case CustomerState::IdleCase: return "IdleCase";
        case CustomerState::Eat: return "Eat";
        case CustomerState::GoToSpawn: return "GoToSpawn";
    }
    return "";
}

void AICustomer::DescribeFields(engine::FieldVisitor& f) {
    BaseUnitView::DescribeFields(f);
    f.Ref("_storageView", _storageView);
    f.Ref("_visualView", _visualView);
    f("_gun", _gun);
    f.Ref("_shootEffect", _shootEffect);
    f("_spawnMoneyPoint", _spawnMoneyPoint);
    f("_paramTypeList", _paramTypeList);
    f("_bubblePoint", _bubblePoint);
    f.Ref("_agent", _agent);
}

void AICustomer::Construct(engine::Container& c) {
    BaseUnitView::Construct(c);
    // Kept because Reset, not Construct, looks up the items factory through it.
    _container = &c;
    _aiFactory = c.Resolve<IUnitFactory>();
    _upgradePlayerSystem = c.Resolve<UpgradePlayerSystem>();
    _routines = c.Resolve<engine::RoutineRunner>();
}

void AICustomer::Init() {
    if (!_agent) _agent = Owner()->GetComponent<engine::NavAgent>();
    if (!GetAnimator()) SetAnimator(Owner()->GetComponentInChildren<engine::Animator>(true));
    // Registers the visitor as listener, so that animation events can reach ExecuteEvent.
    if (auto* sender = Owner()->GetComponentInChildren<AnimationEventsSender>(true)) sender->AssignListener(this);
}

void AICustomer::Reset() {
    if (_storageView) _storageView->Init();
    if (_visualView) {
        _visualView->Refresh();
        _visualView->Show(_visualView->GetVisualSkin());
    }
    // Picks one entry of the list at random. With three entries the call is Range(0, 3), and the
    // index has to be 0, 1 or 2, so the upper bound must be exclusive. An empty list gives None.
    const GameParamType wanted =
        _paramTypeList.empty()
            ? GameParamType::None
            : _paramTypeList[static_cast<std::size_t>(engine::Random::Game().Range(0, static_cast<int>(_paramTypeList.size())))];
    // The wish is kept in the storage's type and not in a field here; the bubble and the dump both
    // read it back from there.
    if (_storageView) _storageView->SetStorageParamType(wanted);
    if (_gun) _gun->SetActive(false);
    // The bubble is spawned once and kept for later visits; it starts hidden until ShowBubble.
    if (!_bubble && GetUIFactory()) {
        _bubble = GetUIFactory()->SpawnBubble();
        HideBubble();
    }
    if (GameProgressFactory* progresses = Progresses()) {
        if (!_progressEat) {
            _progressEat = &progresses->CreateProgress(this, GameParamType::EatTimer, EatTime, false, true, false);
            // Once per visitor object, however often the pool hands it out.
            _progressEat->CompletedEvent.Listen([this] { FinishEat(); });
        }
        // A visitor may come back from the pool with its meal half timed, so the timer is rewound
        // and held until StartEating.
        _progressEat->Reset();
        _progressEat->Pause();
    }
    if (_container) _itemsFactory = _container->Resolve<CollectableItemsFactory>();
    CreateParameters();
    BaseView::Init();
    _currentCustomerPoint = nullptr;
    _customerStayPoint = nullptr;
    // Cleared here and not in FinishEat, because SpawnMoney still needs the table while the
    // visitor is leaving.
    CurrentEatingPoint = nullptr;
    _waitCollection.Reset();
    float speed = _upgradePlayerSystem ? _upgradePlayerSystem->GetParamValue(GameParamType::CustomerSpeed, 0) : 0.0f;
    // A balance without the upgrade keeps the walking speed of the template.
    if (speed <= 0 && _agent) speed = _agent->Speed();
    ApplySpeed(speed);
    if (_agent) _agent->SetEnabled(true);
}

void AICustomer::OnDestroy() {
    // The coin routine holds a pointer to this visitor, and a delayed reward call may be pending,
    // so both are ended before the rest is taken down.
    _coins.Stop();
    _collectSequence.Kill();
    _waitCollection.Reset();
    if (GameProgressFactory* progresses = Progresses()) progresses->RemoveProgresses(this);
    _progressEat = nullptr;
}

void AICustomer::SetState(CustomerState state) {
    if (state == _customerState) return;
    _customerState = state;
    float speed = 0;
    switch (state) {
        // Returns before the animator is touched, so None keeps the last pose.
        case CustomerState::None: return;
        case CustomerState::Idle: speed = 0; break;
        case CustomerState::Move:
        case CustomerState::GoToSpawn: speed = 0.4f; break;
        // The number is an animator value, not a walking speed: Seat and Eat send 2 and 5 while
        // the visitor stays in place.
        case CustomerState::Seat: speed = 2; break;
        case CustomerState::MovingCase: speed = 0.5f; break;
        case CustomerState::IdleCase: speed = 1; break;
        case CustomerState::Eat: speed = 5; break;
    }
    SetAnimatorFloat(AnimationFloat::MoveSpeed, speed);
}

void AICustomer::MoveTo(ICustomerPoint* point, CustomerState state) {
    // A null point changes nothing, neither state nor destination; FinishEat relies on this when
    // no truck point was set.
    if (!point) return;
    _currentCustomerPoint = point;
    point->OnCustomerComing(*this);
    if (_agent) {
        _agent->SetEnabled(true);
        _agent->SetDestination(point->GetPosition());
    }
    SetState(state);
}

void AICustomer::Tick(float) {
    // Each walking state has its standing counterpart: MovingCase ends in IdleCase, the other two
    // in Idle. Since Stop sets that state, the arrival is handled once and the next Tick returns
    // early.
    CustomerState arrival;
    switch (_customerState) {
        case CustomerState::Move:
        case CustomerState::GoToSpawn: arrival = CustomerState::Idle; break;
        case CustomerState::MovingCase: arrival = CustomerState::IdleCase; break;
        default: return;
    }
    if (_agent && _agent->Enabled() && !_agent->PathPending() && _agent->RemainingDistance() < 0.01f) Stop(arrival, false);
}

void AICustomer::Stop(CustomerState state, bool despawn) {
    SetState(state);
    ICustomerPoint* point = _currentCustomerPoint;
    if (!point) return;
    // Cleared before the callback, because the point may send the visitor on with MoveTo; clearing
    // afterwards would wipe out the new target.
    _currentCustomerPoint = nullptr;
    // The point may hand the visitor back to the pool.
    point->OnCustomerCame(*this);
    if (despawn && _aiFactory) _aiFactory->RemoveCustomer(this);
}

void AICustomer::SetPosition(const engine::Vec3& position) {
    if (_agent) _agent->Warp(position);
    GetTransform().SetPosition(position);
}

void AICustomer::SetLocalRotation(const engine::Quat& rotation) { GetTransform().SetLocalRotation(rotation); }

// This point is both start and exit: the visitor is placed on it now, and FinishEat walks it back
// there.
void AICustomer::SetTruckCustomerPoint(ICustomerPoint* truckCustomerPoint) {
    _truckCustomerPoint = truckCustomerPoint;
    if (truckCustomerPoint) SetPosition(truckCustomerPoint->GetPosition());
}

void AICustomer::EnableAgent(bool flag) {
    if (_agent) _agent->SetEnabled(flag);
}

void AICustomer::ShowBubble() {
    if (!_bubble) return;
    _bubble->Owner()->SetActive(true);
    _bubble->Show(game::ToString(GetCustomerStorageType()), false);
    // Without a bubble point, the bubble goes 2.2 units above the visitor's own position.
    _bubble->SetPosition(_bubblePoint ? _bubblePoint->Position() : GetTransform().Position() + engine::Vec3(0, 2.2f, 0));
}

void AICustomer::HideBubble() {
    if (_bubble) _bubble->Owner()->SetActive(false);
}

bool AICustomer::BubbleShown() const { return _bubble && _bubble->Owner()->ActiveSelf(); }

GameParamType AICustomer::GetCustomerStorageType() const {
    return _storageView ? _storageView->ParamType() : GameParamType::None;
}

void AICustomer::StartEating() {
    // Two arrivals in one moment start the meal once.
    if (_customerState == CustomerState::Eat && _progressEat && _progressEat->IsActive()) return;
    SetState(CustomerState::Eat);
    if (_progressEat) {
        // Rewound before playing, so each meal lasts its full time.
        _progressEat->Reset();
        _progressEat->Play();
    }
    HideBubble();
}

void AICustomer::FinishEat() {
    if (_progressEat) {
        _progressEat->Reset();
        _progressEat->Pause();
    }
    // Read before the event goes out, since a listener may change CurrentEatingPoint.
    ICustomerTable* table = CurrentEatingPoint;
    OnCustomerLiving.Raise(this);
    MoveTo(_truckCustomerPoint, CustomerState::GoToSpawn);
    if (!table) return;
    if (table->CollectMoney()) {
        // A table whose money is being collected gets its coins after that ends. The handler
        // removes its own subscription first, so a later stop signal doesn't pay for the same meal
        // again.
        _waitCollection = table->StopCollectMoney.Subscribe([this] {
            _waitCollection.Reset();
            SpawnMoneyFromCustomer();
        });
    } else {
        SpawnMoney(_spawnMoneyPoint ? _spawnMoneyPoint->Position() : GetTransform().Position());
    }
}

void AICustomer::SpawnMoneyFromCustomer() {
    // The position is read at the call, so after a wait the coins start from where it is by then,
    // not from where it was when the meal ended.
    SpawnMoney(_spawnMoneyPoint ? _spawnMoneyPoint->Position() : GetTransform().Position());
}

void AICustomer::SpawnMoney(const engine::Vec3& position) {
    if (!_routines || !CurrentEatingPoint) return;
    // The handle is kept so that OnDestroy can stop the routine halfway.
    _coins = _routines->Start(SpawnCoins(this, position), this);
}

// The position is taken by value because the routine outlives its caller: a reference could dangle
// after the first wait. The table is copied to a local for a similar reason, as Reset may clear
// CurrentEatingPoint between two coins.
engine::Routine AICustomer::SpawnCoins(AICustomer* self, engine::Vec3 position) {
    ICustomerTable* table = self->CurrentEatingPoint;
    // New coins stop a running collection at the table; it resumes at the next call.
    if (table->CollectCash()) table->SetCollectCash(false);
    const float spawnValue = self->Balance() ? self->Balance()->DefaultBalance().SpawnSoftValue : 0.0f;
    float income = self->_upgradePlayerSystem ? self->_upgradePlayerSystem->GetParamValue(GameParamType::Room2Income, 0) : 1.0f;
    if (income <= 0) income = 1.0f;
    // The cast drops the fraction: a spawn value of 5 with an income of 1.5 gives 7.5, so 7 coins.
    // An income of zero or less counts as 1, and without a balance there are no coins.
    const int coins = static_cast<int>(spawnValue * income);
    for (int i = 0; i < coins; ++i) {
        // Breaks instead of returning, so the reward check after the loop still runs.
        if (!self->_itemsFactory || !table->Storage()) break;
        CollectableItem* coin = self->_itemsFactory->SpawnItem(table->Storage(), GameParamType::Soft);
        if (coin) {
            coin->SetPosition(position);
            // Counted before the new coin is added: with MaxSoft at 10 and an empty list, the
            // first ten coins see sizes 0 to 9 and get false, the eleventh sees 10 and gets true.
            // Either way the coin joins the list.
            const bool vanish = static_cast<int>(table->CashList().size()) >= table->MaxSoft();
            self->_itemsFactory->MoveItem(ItemBehaviorType::MoveJump, coin, table->Storage(), vanish, 0);
            table->CashList().push_back(coin);
        }
        co_await engine::WaitSeconds(CoinInterval);
    }
    if (table->PlayerEnter()) {
        // A player already at the table gets the reward after a short delay. The earlier call is
        // ended first, so this visitor has at most one pending.
        self->_collectSequence.Kill();
        self->_collectSequence = engine::Tween::DelayedCall(RewardDelay, [table] { table->GetReward(); });
    }
}

void AICustomer::ApplySpeed(float value) {
    // Remembered even when there is no agent to apply it to.
    _speed = value;
    if (_agent) _agent->SetSpeed(value);
}

void AICustomer::ExecuteEvent(AnimationEventType eventType) {
    if (eventType != AnimationEventType::Shoot) return;
    // Raised whether or not a shoot effect is assigned, so listeners don't depend on it.
    OnPlayParticle.Raise();
    if (_shootEffect) _shootEffect->Play();
}

nlohmann::json AICustomer::Dump() const {
    const engine::Vec3 p = GetTransform().Position();
    nlohmann::json e = {{"state", ToString(_customerState)},
                        {"wants", game::ToString(GetCustomerStorageType())},
                        {"position", {p.x, p.z}},
                        {"bubble", BubbleShown()}};
    // The key is present in every dump and stays null unless the visitor sits or eats; a stay
    // point that is merely reserved doesn't show. As with the position, x and z are written and
    // the height is left out.
    e["seat"] = nullptr;
    if (_customerStayPoint && (_customerState == CustomerState::Seat || _customerState == CustomerState::Eat)) {
        const engine::Vec3 s = _customerStayPoint->GetPosition();
        e["seat"] = {s.x, s.z};
    }
    return e;
}

}  // namespace game
