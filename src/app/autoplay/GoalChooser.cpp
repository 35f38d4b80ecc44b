#include "app/autoplay/GoalChooser.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace app::autoplay {

namespace {

// The goods the ammunition line makes and the weapons take.
constexpr const char* Ammo = "Ammo";
// Kinds of station a plan may buy; a reward pad changes money for something else and waits
// until the compound is built.
bool Buyable(const Station& s) { return s.type != "RewardPoint"; }

std::optional<const Station*> Best(const std::vector<const Station*>& list,
                                   const std::function<double(const Station&)>& score) {
    const Station* best = nullptr;
    double top = -1e30;
    for (const Station* s : list) {
        const double v = score(*s);
        if (v > top) {
            top = v;
            best = s;
        }
    }
    if (!best) return std::nullopt;
    return best;
}

double Fill(const Station& weapon) {
    const int max = weapon.Int("max_ammo", 1);
    return max > 0 ? static_cast<double>(weapon.Int("ammo")) / max : 1.0;
}

// The weapons shown and working that have room for ammunition.
std::vector<const Station*> HungryWeapons(const Observation& o, const Memory& m) {
    std::vector<const Station*> out;
    for (const Station* w : o.OfType("ShootWeapon"))
        if (w->bought && w->hasZone && w->Int("ammo") < w->Int("max_ammo") && !m.Avoided(w->id, o.time)) out.push_back(w);
    return out;
}

std::optional<Plan> PressPlay(const Observation& o, const Memory&) {
    for (const char* window : {"VictoryWindow", "MainWindow"})
        if (o.WindowOpen(window)) {
            Plan p;
            p.goal = std::string("press play on ") + window;
            p.priority = 1000;
            p.click = std::string(window) + "/Window/PlayButton";
            return p;
        }
    return std::nullopt;
}

std::optional<Plan> DeliverAmmo(const Observation& o, const Memory& m) {
    if (o.Carried(Ammo) == 0) return std::nullopt;
    auto w = Best(HungryWeapons(o, m), [](const Station& s) { return -Fill(s); });
    if (!w) return std::nullopt;
    Plan p;
    p.goal = "deliver ammunition";
    p.stationId = (*w)->id;
    p.priority = 90 - 20 * Fill(**w);
    const int id = (*w)->id;
    p.done = [id](const Observation& now) {
        const Station* s = now.Find(id);
        return now.Carried(Ammo) == 0 || !s || s->Int("ammo") >= s->Int("max_ammo");
    };
    return p;
}

std::optional<Plan> FetchAmmo(const Observation& o, const Memory& m) {
    const auto hungry = HungryWeapons(o, m);
    if (hungry.empty() || o.StackFull()) return std::nullopt;
    // Room the weapons have beyond what is carried already.
    int room = 0;
    double emptiest = 1;
    for (const Station* w : hungry) {
        room += w->Int("max_ammo") - w->Int("ammo");
        emptiest = std::min(emptiest, Fill(*w));
    }
    if (o.Carried(Ammo) >= room) return std::nullopt;
    auto line = Best(o.OfType("Conveyor"), [&](const Station& s) {
        if (!s.bought || !s.hasZone || m.Avoided(s.id, o.time)) return -1e9;
        return static_cast<double>(s.Int("items"));
    });
    if (!line || !(*line)->bought || !(*line)->hasZone || m.Avoided((*line)->id, o.time)) return std::nullopt;
    Plan p;
    p.goal = "fetch ammunition";
    p.stationId = (*line)->id;
    p.priority = 60 + 25 * (1 - emptiest) + (o.Carried(Ammo) == 0 ? 5 : 0);
    const int id = (*line)->id;
    const int wanted = std::min(room, 1000);
    p.done = [id, wanted](const Observation& now) {
        const Station* s = now.Find(id);
        // Full, or enough for every weapon, or the line ran dry with something in hand.
        return !s || now.StackFull() || now.Carried(Ammo) >= wanted || (s->Int("items") == 0 && now.Carried(Ammo) > 0);
    };
    p.giveUpAfter = 20;
    return p;
}

std::optional<Plan> EmptyUselessStack(const Observation& o, const Memory& m) {
    int useless = 0;
    for (const auto& [kind, n] : o.carried)
        if (kind != Ammo) useless += n;
    if (useless == 0) return std::nullopt;
    auto bin = Best(o.OfType("Trash"), [&](const Station& s) { return s.hasZone && !m.Avoided(s.id, o.time) ? 0.0 : -1e9; });
    if (!bin || !(*bin)->hasZone) return std::nullopt;
    Plan p;
    p.goal = "empty the stack into the bin";
    p.stationId = (*bin)->id;
    // Crates in the hands leave no room for ammunition.
    p.priority = o.Carried(Ammo) == 0 ? 92 : 45;
    p.done = [](const Observation& now) {
        for (const auto& [kind, n] : now.carried)
            if (kind != Ammo && n > 0) return false;
        return true;
    };
    return p;
}

// The station a buy pad brings: the hidden one standing on or beside it.
const Station* Brings(const Observation& o, const Station& pad) {
    const Station* best = nullptr;
    float nearest = 4.5f;
    for (const Station& s : o.stations) {
        if (s.active || s.id == pad.id) continue;
        const float d = std::hypot(s.x - pad.x, s.z - pad.z);
        if (d < nearest) {
            nearest = d;
            best = &s;
        }
    }
    return best;
}

bool Working(const Observation& o, const std::string& type) {
    for (const Station* s : o.OfType(type))
        if (s->bought) return true;
    return false;
}

// How much a purchase helps now; none: not worth its money yet.
std::optional<double> Worth(const Observation& o, const Station& s) {
    if (s.type == "Weapon") {
        // A weapon's upgrade pays only once that weapon is shown and can be fed.
        for (const Station* w : o.OfType("ShootWeapon"))
            if (w->bought && std::hypot(w->x - s.x, w->z - s.z) < 4) return Working(o, "Conveyor") ? 5.0 : std::optional<double>();
        return std::nullopt;
    }
    if (const Station* brings = Brings(o, s)) {
        if (brings->type == "Conveyor") return Working(o, "Conveyor") ? 10.0 : 25.0;
        if (brings->type == "ShootWeapon") return Working(o, "Conveyor") ? 15.0 : 0.0;
    }
    return 0.0;
}

// Stands on a pad until it is paid for, the money runs out or the pad goes; the money still
// owed shows the progress.
Plan PayAt(const Station& pad, std::string goal, double priority) {
    Plan p;
    p.goal = std::move(goal);
    p.stationId = pad.id;
    p.priority = priority;
    const int id = pad.id;
    p.done = [id](const Observation& now) {
        const Station* st = now.Find(id);
        return !st || st->bought || st->owed <= 0 || !st->active || now.soft < 1;
    };
    p.progress = [id](const Observation& now) {
        const Station* st = now.Find(id);
        return st ? static_cast<double>(st->owed) : 0.0;
    };
    return p;
}

std::optional<Plan> Buy(const Observation& o, const Memory& m) {
    const Station* pick = nullptr;
    double top = -1e30;
    for (const Station& s : o.stations) {
        if (!s.active || s.bought || !s.hasZone || s.owed <= 0 || s.owed > o.soft || !Buyable(s) || m.Avoided(s.id, o.time))
            continue;
        auto worth = Worth(o, s);
        if (!worth) continue;
        // The most useful first; between equals the cheaper, then the nearer.
        const double score = *worth * 1000 - s.owed - 0.01 * std::hypot(s.x - o.playerX, s.z - o.playerZ);
        if (score > top) {
            top = score;
            pick = &s;
        }
    }
    if (!pick) return std::nullopt;
    return PayAt(*pick, "buy " + pick->type, 70 + std::min(15.0, top / 1000));
}

// Staff (workers, mechanics, assistants) carry and repair by themselves: once the dump tells
// of them, a pad that hires or trains one goes before other purchases.
bool HiresStaff(const Station& s) {
    for (const char* word : {"Worker", "Mechanic", "Assistant", "Staff", "Hire"})
        if (s.type.find(word) != std::string::npos) return true;
    return false;
}

std::optional<Plan> HireStaff(const Observation& o, const Memory& m) {
    if (!o.dump.contains("staff") && !o.dump.contains("staff_levels")) return std::nullopt;
    const Station* pick = nullptr;
    for (const Station& s : o.stations)
        if (s.active && !s.bought && s.hasZone && s.owed > 0 && s.owed <= o.soft && HiresStaff(s) && !m.Avoided(s.id, o.time) &&
            (!pick || s.owed < pick->owed))
            pick = &s;
    if (!pick) return std::nullopt;
    return PayAt(*pick, "hire staff at " + pick->type, 80);
}

std::optional<Plan> CollectCoins(const Observation& o, const Memory& m) {
    auto s = Best(o.OfType("MoneyStore"), [&](const Station& st) {
        if (!st.hasZone || m.Avoided(st.id, o.time)) return -1e9;
        return static_cast<double>(st.Int("bundles") + st.Int("pending"));
    });
    if (!s || (*s)->Int("bundles") + (*s)->Int("pending") == 0 || !(*s)->hasZone) return std::nullopt;
    Plan p;
    p.goal = "collect coins";
    p.stationId = (*s)->id;
    p.priority = 50 + std::min(20, (*s)->Int("bundles"));
    const int id = (*s)->id;
    p.done = [id](const Observation& now) {
        const Station* st = now.Find(id);
        return !st || st->Int("bundles") + st->Int("pending") == 0;
    };
    p.giveUpAfter = 20;
    return p;
}

std::optional<Plan> RepairGate(const Observation& o, const Memory& m) {
    if (o.gateHealth < 0 || !o.gateAlive || m.gateFullHealth <= 0 || o.gateHealth >= m.gateFullHealth) return std::nullopt;
    auto gate = Best(o.OfType("Gate"), [&](const Station& s) { return s.hasZone && !m.Avoided(s.id, o.time) ? 0.0 : -1e9; });
    if (!gate || !(*gate)->hasZone) return std::nullopt;
    Plan p;
    p.goal = "repair the gate";
    p.stationId = (*gate)->id;
    p.priority = 40 + 45 * (1 - o.gateHealth / m.gateFullHealth);
    const float full = m.gateFullHealth;
    p.done = [full](const Observation& now) { return now.gateHealth >= full || !now.gateAlive; };
    p.giveUpAfter = 10;
    return p;
}

std::optional<Plan> WaitByTheGate(const Observation& o, const Memory& m) {
    auto gate = Best(o.OfType("Gate"), [&](const Station& s) { return s.hasZone && !m.Avoided(s.id, o.time) ? 0.0 : -1e9; });
    if (!gate || !(*gate)->hasZone) return std::nullopt;
    Plan p;
    p.goal = "wait by the gate";
    p.stationId = (*gate)->id;
    p.priority = 1;
    p.giveUpAfter = 2;
    p.done = [](const Observation&) { return false; };
    return p;
}

}  // namespace

bool Memory::Avoided(int stationId, double now) const {
    for (const auto& [id, until] : avoid)
        if (id == stationId && now < until) return true;
    return false;
}

GoalChooser::GoalChooser() {
    Add({"press play", PressPlay});
    Add({"deliver ammunition", DeliverAmmo});
    Add({"fetch ammunition", FetchAmmo});
    Add({"empty the stack", EmptyUselessStack});
    Add({"buy", Buy});
    Add({"hire staff", HireStaff});
    Add({"collect coins", CollectCoins});
    Add({"repair the gate", RepairGate});
    Add({"wait by the gate", WaitByTheGate});
}

std::optional<Plan> GoalChooser::Choose(const Observation& o, const Memory& m) const {
    std::optional<Plan> best;
    for (const Goal& g : _goals)
        if (auto p = g.propose(o, m); p && (!best || p->priority > best->priority)) best = std::move(p);
    return best;
}

}  // namespace app::autoplay
