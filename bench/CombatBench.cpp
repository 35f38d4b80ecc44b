// A whole game frame in combat on the first level (every tick, navigation, physics; no
// drawing): ten weapon stations inside the wall around the gate, loaded with ammunition; a
// quarter of the enemies crowding the gate and striking it, the rest walking towards it from
// the north; about 200 bullets in flight through the crowd.
//
// The game runs on a scratch copy of the shipped data with three edits: the ten stations
// are placed in the level (so the level load takes them up, configures and buys them as it
// does every station), and enemies and gate have health enough to outlast the run, so the
// crowd and the gate stay whole and every frame does the same kind of work.
//
// With staff (the second argument 1): 10 workers shuttling between the ammunition line and
// the level's weapon, 5 mechanics at their spawn points (four more spawn points are placed),
// 4 assistants following the player and 4 working at the workshop.
//
// The stations fire over the compound's own wall and gate into the crowd; the bench keeps
// the flight count at about 200 with bullets fired from just outside the wall into the
// crowd, topped up between frames (outside the timing). The level's own stations stay
// empty.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../tests/support/TempDataDir.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/base/DamageData.h"
#include "game/base/PointType.h"
#include "game/base/UnitType.h"
#include "game/core/GameFlags.h"
#include "game/defence/AIEnemyBoss.h"
#include "game/defence/AIFactory.h"
#include "game/defence/BulletFactory.h"
#include "game/defence/GateView.h"
#include "game/defence/SmallBullet.h"
#include "game/defence/WeaponView.h"
#include "game/economy/GameParamType.h"
#include "game/items/CollectableItemsFactory.h"
#include "game/items/PointStorageView.h"
#include "game/points/PointsFactory.h"
#include "game/root/Game.h"
#include "game/root/GameInstaller.h"
#include "game/root/ProjectInstaller.h"
#include "game/points/ConveyorView.h"
#include "game/units/AIAssistant.h"
#include "game/units/AIPoliceSystem.h"
#include "game/units/PlayerView.h"
#include "engine/physics/CapsuleCollider.h"

namespace {

using engine::Vec3;
using nlohmann::json;

constexpr int InFlight = 200;
constexpr int WorkerCount = 10, MechanicCount = 5, FollowerCount = 4, WorkingAssistants = 4;
constexpr int AmmoPerStation = 30;  // 2 s of fire an item: a minute of fire, far beyond the run
constexpr float EnemyHealth = 1.0e6f;
constexpr float GateHealth = 1.0e6f;  // the most the balance rules allow
const Vec3 GatePoint(0, 0, 20);
constexpr float MuzzleHeight = 1.2f;
constexpr float OverHeads = 3.2f;  // a boss stands 2.9 m tall, a bullet is 0.15 m round

// In front of the gate, inside the wall: a row of six close behind it and four further
// back, all within reach of the gate (reach 14.1 m), the doorway and its zones left free.
const std::vector<Vec3>& StationSites() {
    static const std::vector<Vec3> sites = {{-10.5f, 0, 16}, {-7, 0, 16}, {-3.5f, 0, 16}, {3.5f, 0, 16}, {7, 0, 16},
                                            {10.5f, 0, 16},  {-9, 0, 12}, {-5, 0, 12},    {5, 0, 12},    {9, 0, 12}};
    return sites;
}

int ToInt(auto e) { return static_cast<int>(e); }

// Sets the BaseValue of `param` in a list of parameter records.
void SetParam(json& params, game::GameParamType param, float value) {
    for (json& p : params)
        if (p["ParamType"] == ToInt(param)) p["BaseValue"] = value;
}

struct CombatData : testing_support::TempDataDir {
    CombatData() {
        EditJson("Balance/GameBalanceConfigs.json", [](json& j) {
            json& balance = j["_defaultBalance"];
            for (json& u : balance["Units"])
                if (u["UnitType"] == ToInt(game::UnitType::BaseEnemy) || u["UnitType"] == ToInt(game::UnitType::EnemyBoss))
                    SetParam(u["ParamConfigs"], game::GameParamType::Health, EnemyHealth);
            for (json& p : balance["Points"])
                if (p["Type"] == ToInt(game::PointType::Gate))
                    for (json& level : p["Levels"]) SetParam(level["Params"], game::GameParamType::Health, GateHealth);
        });
        EditJson("levels/Level1.json", [](json& level) {
            for (json& child : level["children"]) {
                if (child["name"] != "Stations") continue;
                for (std::size_t i = 0; i < StationSites().size(); ++i) {
                    const Vec3& s = StationSites()[i];
                    child["children"].push_back({{"template", "defence/WeaponStation"},
                                                 {"name", "CombatWeapon" + std::to_string(i)},
                                                 {"position", {s.x, s.y, s.z}}});
                }
                for (int i = 0; i < MechanicCount - 1; ++i)
                    child["children"].push_back(
                        {{"template", "points/StaffSpawn"},
                         {"name", "CombatMechanicSpawn" + std::to_string(i)},
                         {"position", {14.0f, 0.0f, 2.0f + 3.0f * static_cast<float>(i)}},
                         {"components", json::array({{{"type", "PoliceSpawnPoint"}, {"_policeType", ToInt(game::UnitType::AIMechanic)}}})}});
            }
        });
    }
};

int StrikingCount(const game::AIFactory& ai) {
    int n = 0;
    for (const game::AIEnemyBase* e : ai.Enemies()) n += e->GetEnemyState() == game::AIEnemyBase::EnemyState::Attacking;
    for (const game::AIEnemyBoss* e : ai.Bosses()) n += e->GetEnemyState() == game::AIEnemyBase::EnemyState::Attacking;
    return n;
}

double DamageTaken(const game::AIFactory& ai) {
    double d = 0;
    for (const game::AIEnemyBase* e : ai.Enemies()) d += EnemyHealth - static_cast<float>(e->Health());
    for (const game::AIEnemyBoss* e : ai.Bosses()) d += EnemyHealth - static_cast<float>(e->Health());
    return d;
}

// Where enemy i of the crowd starts: every fourth in a band along the wall in front of the
// gate (they reach it within a frame or two and strike, or stand pressing in the crowd),
// the others in rows beyond, the way the waves come from the north.
Vec3 StartPoint(int i) {
    if (i % 4 == 0) {
        const int k = i / 4;
        return GatePoint + Vec3(-12.0f + static_cast<float>(k % 25), 0, 0.9f + 0.9f * static_cast<float>(k / 25));
    }
    const int k = i - i / 4 - 1;
    return {-35.0f + 70.0f * static_cast<float>(k % 50) / 49.0f, 0.0f, 32.0f + static_cast<float>(k / 50)};
}

void BM_CombatFrame(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::Log::Level::Warning);
    const CombatData data;
    auto prefs = std::filesystem::temp_directory_path() / "stackade-bench-combat-prefs.json";
    std::filesystem::remove(prefs);  // a fresh game every run
    game::Game g({data.Dir(), prefs.string(), {}});
    if (!g.Start()) {
        state.SkipWithError("the data did not load");
        return;
    }
    // Until the player stands in the compound: the helicopter has landed (a level without
    // one starts on the ground).
    auto landed = [&] {
        const json d = g.Dump();
        return d["state"] == "Play" && (d["copter"] == "landed" || d["copter"] == "none");
    };
    for (int i = 0; i < 1200 && !landed(); ++i) g.Frame(engine::Time::FixedStep);
    if (!landed()) {
        state.SkipWithError("the helicopter did not land");
        return;
    }
    engine::Container& c = g.Installer()->Container();
    // Only the bench's crowd: no wave of the level's own joins in.
    g.Project()->Container().Resolve<game::GameFlags>()->RemoveFlag(game::GameFlag::CanSpawnEnemies);

    auto* points = c.Resolve<game::PointsFactory>();
    auto* items = c.Resolve<game::CollectableItemsFactory>();
    std::vector<game::WeaponView*> weapons;
    for (game::BasePointView* p : points->GetPointsViewTypeOf(game::PointType::ShootWeapon)) {
        auto* w = dynamic_cast<game::WeaponView*>(p);
        // The bench's own stations; the level's are left empty.
        if (!w || !w->IsBought() || !w->ShootInterval() || w->Owner()->Name().rfind("CombatWeapon", 0) != 0) continue;
        auto* storage = w->Owner()->Find("Storage")->GetComponent<game::PointStorageView>();
        for (int i = 0; i < AmmoPerStation; ++i) items->SpawnItem(storage, game::GameParamType::Ammo);
        weapons.push_back(w);
    }
    auto* gate = dynamic_cast<game::GateView*>(points->GetPointViewTypeOf(game::PointType::Gate));
    if (weapons.size() != StationSites().size() || !gate) {
        state.SkipWithError("the weapon stations or the gate are missing");
        return;
    }

    auto* ai = c.Resolve<game::AIFactory>();
    if (state.range(1) != 0) {
        for (game::BasePointView* p : points->GetPointsViewTypeOf(game::PointType::Conveyor))
            if (auto* line = dynamic_cast<game::ConveyorView*>(p)) line->Buy();
        auto* police = c.Resolve<game::AIPoliceSystem>();
        for (int i = 0; i < WorkerCount; ++i) police->SpawnWorker(game::UnitType::AIWorker, false);
        for (int i = 0; i < MechanicCount; ++i) police->SpawnMechanic();
        for (int i = 0; i < WorkingAssistants; ++i) police->SpawnWaiter(game::UnitType::AIAssistant, false);
        auto* player = c.Resolve<game::PlayerView>();
        for (int i = 0; i < FollowerCount; ++i) {
            game::AIAssistant* a = ai->SpawnAssistant();
            if (!a) break;
            a->SetPosition(player->GetTransform().Position() + Vec3(1.0f + static_cast<float>(i), 0, -1));
            a->OnInteractiveTriggerEnter(*player->Owner()->GetComponent<engine::CapsuleCollider>());
        }
        if (ai->GetAllWorkers().size() != WorkerCount || ai->GetAllMechanics().size() != MechanicCount ||
            ai->GetAllAssistant().size() != FollowerCount + WorkingAssistants) {
            state.SkipWithError("the staff were not all hired");
            return;
        }
    }
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        game::AIEnemyBase* e = i % 20 == 19 ? static_cast<game::AIEnemyBase*>(ai->SpawnEnemyBoss()) : ai->SpawnEnemy();
        if (!e) {
            state.SkipWithError("no enemy from the pool");
            return;
        }
        e->SetPosition(StartPoint(i));
        e->StartAttack(game::TargetType::Gate);
        gate->AddEnemie(e);  // as a wave hands them over: the gate steers them
    }

    // The top-up, from just outside the wall towards a random enemy: every other bullet at
    // muzzle height, which strikes the crowd within a few frames, the others over the heads,
    // which fly their whole lifetime through the crowd's space. That holds the flight count
    // with some 35 hits a second, more than ten stations firing every 0.5 s could make (20).
    auto* bullets = c.Resolve<game::BulletFactory>();
    const game::DamageData damage = weapons.front()->Damage();
    int fired = 0;
    auto topUp = [&] {
        const int alive = static_cast<int>(ai->Enemies().size());
        while (bullets->Items().size() < static_cast<std::size_t>(InFlight) && alive > 0) {
            game::SmallBullet* b = bullets->Spawn(game::BulletType::Base);
            if (!b) break;
            const float height = fired++ % 2 == 0 ? MuzzleHeight : OverHeads;
            const Vec3 from(engine::Random::Game().Range(-12.0f, 12.0f), height, GatePoint.z + 0.6f);
            Vec3 to = ai->Enemies()[static_cast<std::size_t>(engine::Random::Game().Range(0, alive))]->GetTransform().Position();
            to.y = height;
            const Vec3 d = to - from;
            b->GetTransform().SetPosition(from);
            b->SetDamageData(damage);
            b->Run(glm::length(d) > 0.01f ? d / glm::length(d) : Vec3(0, 0, 1), game::WeaponView::BulletSpeed);
        }
    };
    for (int i = 0; i < 60; ++i) {  // paths planned, the gate crowd formed, the weapons turned
        g.Frame(engine::Time::FixedStep);
        topUp();
    }

    const double damageBefore = DamageTaken(*ai);
    double inFlight = 0, alive = 0;
    for (auto _ : state) {
        g.Frame(engine::Time::FixedStep);
        state.PauseTiming();
        inFlight += static_cast<double>(bullets->Items().size());
        alive += static_cast<double>(ai->Enemies().size() + ai->Bosses().size());
        topUp();
        state.ResumeTiming();
    }
    const double frames = static_cast<double>(state.iterations());
    int firing = 0;
    for (const game::WeaponView* w : weapons) firing += w->CurrentTarget() != nullptr && w->StoredCount() > 0;
    // Means over the measured frames (bullets counted after the frame, before the top-up);
    // striking, firing and the gate's health at the end.
    state.counters["in_flight"] = inFlight / frames;
    state.counters["alive"] = alive / frames;
    state.counters["hits/s"] = (DamageTaken(*ai) - damageBefore) / damage.Amount() / (frames * engine::Time::FixedStep);
    state.counters["striking"] = StrikingCount(*ai);
    state.counters["firing"] = firing;
    state.counters["gate_lost"] = GateHealth - gate->Health();
    engine::Log::SetMinimumLevel(engine::Log::Level::Info);
}
// 10 s of play each: enemies, staff (0 none, 1 the staff above).
BENCHMARK(BM_CombatFrame)
    ->ArgNames({"enemies", "staff"})
    ->Args({300, 0})
    ->Args({300, 1})
    ->Args({1200, 0})
    ->Args({1200, 1})
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
