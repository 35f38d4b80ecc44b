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

// A working ammunition line with something on it.
bool LineHasAmmo(const Observation& o, const Memory& m) {
    for (const Station* s : o.OfType("Conveyor"))
        if (s->bought && s->hasZone && !m.Avoided(s->id, o.time) && s->Int("items") > 0) return true;
    return false;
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
    // Gems buy nothing but a weapon's next level: spent as soon as a pad takes them.
    if (s.currency == "Hard") return s.type == "Weapon" ? std::optional<double>(20.0) : std::nullopt;
    if (s.type == "Weapon") {
        // A weapon's upgrade pays only once that weapon is shown and can be fed.
        for (const Station* w : o.OfType("ShootWeapon"))
            if (w->bought && std::hypot(w->x - s.x, w->z - s.z) < 4) return Working(o, "Conveyor") ? 5.0 : std::optional<double>();
        return std::nullopt;
    }
    // A new yard reveals the pads behind it (the staff's upgrade station).
    if (s.type == "NewArea") return 12.0;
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
    const std::string currency = pad.currency;
    p.done = [id, currency](const Observation& now) {
        const Station* st = now.Find(id);
        return !st || st->bought || st->owed <= 0 || !st->active || now.Money(currency) < 1;
    };
    p.progress = [id](const Observation& now) {
        const Station* st = now.Find(id);
        return st ? static_cast<double>(st->owed) : 0.0;
    };
    // A weapon's pad takes the next level only from a player who steps on again.
    p.restSeconds = 10;
    return p;
}

std::optional<Plan> Buy(const Observation& o, const Memory& m) {
    // The guide reveals pads and waits for their purchase in its own order: meanwhile only
    // what it shows is bought, and the ammunition line its first chores stand on.
    if (o.guide.playing && m.guideLed && Working(o, "Conveyor")) return std::nullopt;
    const Station* pick = nullptr;
    double top = -1e30;
    for (const Station& s : o.stations) {
        if (!s.active || s.bought || !s.hasZone || s.owed <= 0 || s.owed > o.Money(s.currency) || !Buyable(s) ||
            m.Avoided(s.id, o.time))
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

// The workshop: the door assistants are brought to, where they make gems.
const Station* Workshop(const Observation& o, const Memory& m) {
    for (const Station* s : o.OfType("HardResourcesProducing"))
        if (s->bought && s->hasZone && !m.Avoided(s->id, o.time)) return s;
    return nullptr;
}

// Outside the walls only while no enemy is about: a wave's start sends the player home.
bool Calm(const Observation& o) { return o.enemies == 0 && o.waveState != "running"; }

// A spot around a unit that stands still, as a zone to walk into; the same spot keeps its id.
Station SpotAt(float x, float z, float half) {
    Station s;
    s.id = 1000000 + (static_cast<int>(std::lround(x)) + 500) * 1000 + (static_cast<int>(std::lround(z)) + 500);
    s.type = "spot";
    s.x = x;
    s.z = z;
    s.hasZone = true;
    s.zone = {x - half, z - half, x + half, z + half};
    return s;
}

// Farther out than this a calm spell is over before the player is back.
constexpr float FarWalk = 30;

std::optional<Plan> TakeAssistant(const Observation& o, const Memory& m) {
    if (!Calm(o) || !Workshop(o, m)) return std::nullopt;
    const StaffUnit* pick = nullptr;
    for (const StaffUnit& u : o.staff)
        if (u.Waiting() && !m.Avoided(SpotAt(u.x, u.z, 0).id, o.time) && std::hypot(u.x - o.playerX, u.z - o.playerZ) < FarWalk &&
            (!pick || std::hypot(u.x - o.playerX, u.z - o.playerZ) < std::hypot(pick->x - o.playerX, pick->z - o.playerZ)))
            pick = &u;
    if (!pick) return std::nullopt;
    Plan p;
    p.goal = "take an assistant";
    // Calm spells are short: the walk out goes before topping up weapons that still shoot.
    p.priority = 80;
    const float x = pick->x, z = pick->z;
    p.stationId = SpotAt(x, z, 0).id;
    // Its pick-up ring is about a metre across: walking into it is enough.
    p.spot = [x, z](const Observation& now) -> std::optional<Station> {
        for (const StaffUnit& u : now.staff)
            if (u.Waiting() && std::hypot(u.x - x, u.z - z) < 0.5f) return SpotAt(x, z, 0.6f);
        return std::nullopt;
    };
    p.done = [](const Observation& now) { return !Calm(now); };
    p.giveUpAfter = 25;
    return p;
}

std::optional<Plan> DeliverAssistants(const Observation& o, const Memory& m) {
    if (o.Followers() == 0) return std::nullopt;
    const Station* shop = Workshop(o, m);
    if (!shop) return std::nullopt;
    Plan p;
    p.goal = "bring the assistants to the workshop";
    p.stationId = shop->id;
    // Followers are lost if the player falls: they go in before anything else.
    p.priority = 88;
    p.done = [](const Observation& now) { return now.Followers() == 0; };
    return p;
}

// The upgrade window's rows worth buying, most wanted first: hired staff repair the gate and
// carry the ammunition by themselves; then the player's own health and stack.
double Wish(const std::string& type) {
    static const std::map<std::string, double> wishes = {
        {"MechanicCount", 9}, {"ClerkCount", 8},      {"Health", 6},      {"ItemCapacity", 6},  {"WorkerCapacity", 4},
        {"PlayerSpeed", 3},   {"MechanicWorkTime", 3}, {"ClerkSpeed", 2}, {"MechanicSpeed", 2}};
    auto it = wishes.find(type);
    return it == wishes.end() ? 0 : it->second;
}

// No weapon shoots without the ammunition line: while none works and a pad that brings one
// is shown, the money is kept for it.
bool SavingForTheLine(const Observation& o) {
    if (Working(o, "Conveyor")) return false;
    for (const Station& s : o.stations)
        if (s.active && s.hasZone && !s.bought && s.owed > 0 && s.currency == "Soft")
            if (const Station* brings = Brings(o, s); brings && brings->type == "Conveyor") return true;
    return false;
}

const Station* UpgradeStation(const Observation& o, const Memory& m) {
    for (const Station* s : o.OfType("UpgradePolicePoint"))
        if (s->hasZone && !m.Avoided(s->id, o.time)) return s;
    return nullptr;
}

constexpr const char* UpgradeWindow = "UpgradePoliceWindow";

std::optional<Plan> VisitUpgrades(const Observation& o, const Memory& m) {
    if (o.WindowOpen(UpgradeWindow) || (o.guide.playing && m.guideLed) || SavingForTheLine(o)) return std::nullopt;
    const Station* station = UpgradeStation(o, m);
    if (!station) return std::nullopt;
    double priority = 0;
    if (m.upgradesSeenAt < 0) {
        // Never looked: worth a walk once the money could buy something. Hired staff take
        // the carrying off the player's hands, so the walk goes before another top-up.
        if (o.soft >= 40) priority = 84;
    } else {
        for (const auto& [type, price] : m.upgradePrices)
            if (Wish(type) > 0 && price >= 0 && price <= o.soft) priority = 84;
    }
    if (priority <= 0) return std::nullopt;
    Plan p;
    p.goal = "visit the upgrade station";
    p.stationId = station->id;
    p.priority = priority;
    p.done = [](const Observation& now) { return now.WindowOpen(UpgradeWindow); };
    p.giveUpAfter = 20;
    return p;
}

const UpgradeRow* WantedRow(const Observation& o) {
    if (SavingForTheLine(o)) return nullptr;
    const UpgradeRow* best = nullptr;
    for (const UpgradeRow& r : o.upgradeRows)
        if (r.interactable && r.price >= 0 && r.price <= o.soft && Wish(r.type) > 0 && (!best || Wish(r.type) > Wish(best->type)))
            best = &r;
    return best;
}

std::optional<Plan> BuyUpgrade(const Observation& o, const Memory& m) {
    if (!o.WindowOpen(UpgradeWindow) || (o.guide.playing && m.guideLed)) return std::nullopt;
    const UpgradeRow* row = WantedRow(o);
    if (!row) return std::nullopt;
    Plan p;
    p.goal = "upgrade " + row->type;
    p.priority = 1000;
    p.click = row->ButtonPath();
    return p;
}

std::optional<Plan> CloseUpgrades(const Observation& o, const Memory& m) {
    // Rows not shown yet: the window is still opening.
    if (!o.WindowOpen(UpgradeWindow) || o.upgradeRows.empty() || WantedRow(o) || (o.guide.playing && m.guideLed)) return std::nullopt;
    Plan p;
    p.goal = "close the upgrade window";
    p.priority = 999;
    p.click = std::string(UpgradeWindow) + "/Window/CloseButton";
    return p;
}

// Gems are wanted while a weapon's pad asks for more of them than the player holds.
bool GemsWanted(const Observation& o) {
    for (const Station* s : o.OfType("Weapon"))
        if (!s->bought && s->currency == "Hard" && s->owed > o.hard) return true;
    return false;
}

std::optional<Plan> CollectCoins(const Observation& o, const Memory& m) {
    const Station* pick = nullptr;
    double top = 0;
    for (const Station* s : o.OfType("MoneyStore")) {
        const int n = s->Int("bundles") + s->Int("pending");
        if (!s->hasZone || n == 0 || m.Avoided(s->id, o.time)) continue;
        const bool gems = s->entry.value("currency", std::string("Soft")) == "Hard";
        // A full pile is worth a purchase: it outweighs a weapon's top-up.
        const double priority = gems ? (GemsWanted(o) ? 75 + std::min(16, n) : 0) : 56 + std::min(30.0, s->Int("bundles") + s->Int("pending") / 10.0);
        if (priority > top) {
            top = priority;
            pick = s;
        }
    }
    if (!pick) return std::nullopt;
    Plan p;
    p.goal = "collect coins";
    p.stationId = pick->id;
    p.priority = top;
    const int id = pick->id;
    p.done = [id](const Observation& now) {
        const Station* st = now.Find(id);
        return !st || st->Int("bundles") + st->Int("pending") == 0;
    };
    p.giveUpAfter = 20;
    return p;
}

constexpr double HitPause = 4;  // seconds without a hit before the player goes to mend during a wave

std::optional<Plan> RepairGate(const Observation& o, const Memory& m) {
    // The most hurt of the gates that can be mended now. A gate still being hit does not
    // mend, and the player behind it is hit too: its repair outline shows once it can be.
    // A broken gate mends as well: it stands again once a sixth of it is back.
    const Observation::Gate* pick = nullptr;
    double hurt = 0;
    for (const Observation::Gate& g : o.gates) {
        const auto full = m.gateFull.find(g.id);
        const Station* s = o.Find(g.id);
        if (full == m.gateFull.end() || full->second <= 0 || !s || !s->hasZone || m.Avoided(g.id, o.time)) continue;
        if (!g.mendable && !Calm(o)) continue;
        if (const double h = 1 - g.health / full->second; h > hurt) {
            hurt = h;
            pick = &g;
        }
    }
    if (!pick) return std::nullopt;
    // During a wave the enemies outside reach a player who stands behind the gate: only
    // when nothing has hit the player for a while, and away at the next hit.
    const bool calm = Calm(o);
    if (!calm && o.time - m.hitAt < HitPause) return std::nullopt;
    // A dent waits for the calm: during a wave the weapons' ammunition comes first.
    if (!calm && hurt < 0.4) return std::nullopt;
    const float unhurt = o.playerHealth;
    Plan p;
    p.goal = "repair the gate";
    p.stationId = pick->id;
    // A few seconds mend it: worth doing at the first dent, and before anything at half;
    // between waves before anything else, so the next wave meets a whole gate.
    p.priority = hurt < 0.15 ? 40 : calm ? 95 : 62 + 60 * hurt;
    const int id = pick->id;
    const float full = m.gateFull.at(id);
    // None only once the gate is gone: a broken one stands at zero.
    auto health = [id](const Observation& now) -> std::optional<double> {
        for (const Observation::Gate& g : now.gates)
            if (g.id == id) return g.health;
        return std::nullopt;
    };
    p.done = [health, full, calm, unhurt](const Observation& now) {
        const auto h = health(now);
        return !h || *h >= full || (!calm && now.playerHealth < unhurt);
    };
    // Hit again meanwhile: it does not mend, and the player comes back a little later.
    p.progress = [health](const Observation& now) { return health(now).value_or(0.0); };
    p.progressMustRise = true;
    p.stallSeconds = 2.5;
    p.restSeconds = 6;
    p.giveUpAfter = 15;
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
    p.idle = true;
    p.done = [](const Observation&) { return false; };
    return p;
}


// The guide of the first level holds the waves until its chores are done: while it points at
// something, that comes first. A pad it points at that the money cannot pay yet is left to
// the other goals, which collect the coins.
std::optional<Plan> FollowGuide(const Observation& o, const Memory& m) {
    const Guide& g = o.guide;
    if (!g.playing || !m.guideLed) return std::nullopt;
    const int step = g.step;
    auto sameStep = [step](const Observation& now) { return !now.guide.playing || now.guide.step != step; };
    // A row of the upgrade window: its price shows on the button, greyed while the money is short.
    const UpgradeRow* row = nullptr;
    for (const UpgradeRow& r : o.upgradeRows)
        if (r.ButtonPath() == g.button) row = &r;
    std::string type;
    if (const std::string pages = std::string(UpgradeWindow) + "/Window/Pages/"; g.button.rfind(pages, 0) == 0) {
        const auto from = g.button.find('/', pages.size()) + 1;
        type = g.button.substr(from, g.button.find('/', from) - from);
    }
    if (!g.button.empty() && o.WindowOpen(g.button.substr(0, g.button.find('/')))) {
        Plan p;
        p.goal = "press the button the guide shows";
        // Before the upgrade window's own buttons: the guide may want another row, or the window closed.
        p.priority = 1001;
        p.click = g.button;
        if (row && !row->interactable && row->price > o.soft) {
            // Money short: out to collect it, the window is opened again once it is there.
            p.goal = "close the window to collect money for the guide";
            p.click = std::string(UpgradeWindow) + "/Window/CloseButton";
        }
        return p;
    }
    if (!g.button.empty() && !type.empty()) {
        // The row's window was closed for want of money: back once it is there.
        const auto price = m.upgradePrices.find(type);
        const Station* station = UpgradeStation(o, m);
        if (price == m.upgradePrices.end() || price->second > o.soft || !station) return std::nullopt;
        Plan p;
        p.goal = "go back to the window the guide shows";
        p.priority = 97;
        p.stationId = station->id;
        p.done = [](const Observation& now) { return !now.guide.playing || now.WindowOpen(UpgradeWindow); };
        return p;
    }
    if (!g.hasTarget) return std::nullopt;
    const float x = g.targetX, z = g.targetZ;
    // The station under the marker: its outline holds the target, or it stands there. A
    // unit under it (a survivor to pick up) is walked to instead.
    const Station* under = nullptr;
    float nearest = 1.5f;
    for (const StaffUnit& u : o.staff)
        if (u.Waiting() && std::hypot(u.x - x, u.z - z) < 1.0f) nearest = 0;
    for (const Station& s : o.stations) {
        if (!s.active || !s.hasZone) continue;
        const float outside = std::hypot(std::max({s.zone.minX - x, 0.0f, x - s.zone.maxX}),
                                         std::max({s.zone.minZ - z, 0.0f, z - s.zone.maxZ}));
        const float d = std::min(outside, std::hypot(s.x - x, s.z - z));
        if (d < nearest) {
            nearest = d;
            under = &s;
        }
    }
    Plan p;
    p.goal = "go where the guide shows";
    p.priority = 97;
    p.giveUpAfter = 40;
    if (under) {
        if (!under->bought && under->owed > 0) {
            if (under->owed > o.Money(under->currency)) return std::nullopt;
            Plan pay = PayAt(*under, p.goal, p.priority);
            pay.done = [done = pay.done, sameStep](const Observation& now) { return done(now) || sameStep(now); };
            return pay;
        }
        p.stationId = under->id;
        p.done = sameStep;
        if (under->type == "ShootWeapon") {
            // A weapon takes ammunition only: fetching it (and binning crates first) is the own
            // goals', and the stack is filled before the walk while the line has more.
            if (o.Carried(Ammo) == 0 || (!o.StackFull() && LineHasAmmo(o, m))) return std::nullopt;
            // Empty-handed the guide's step waits for another load.
            p.done = [sameStep](const Observation& now) { return sameStep(now) || now.Carried(Ammo) == 0; };
        }
        return p;
    }
    // A unit to pick up, or a spot on the ground: the marker itself, followed as it moves.
    p.spot = [step](const Observation& now) -> std::optional<Station> {
        if (!now.guide.playing || now.guide.step != step || !now.guide.hasTarget) return std::nullopt;
        Station s = SpotAt(now.guide.targetX, now.guide.targetZ, 0.6f);
        s.id = -2;  // the same spot while the marker moves
        return s;
    };
    p.stationId = -2;
    p.done = sameStep;
    return p;
}

}  // namespace

bool Memory::Avoided(int stationId, double now) const {
    for (const auto& [id, until] : avoid)
        if (id == stationId && now < until) return true;
    return false;
}

void Memory::Rest(const Plan& plan, double until) {
    const std::string key = plan.Key();
    for (auto& [k, t] : resting)
        if (k == key) {
            t = until;
            return;
        }
    resting.emplace_back(key, until);
}

bool Memory::Resting(const Plan& plan, double now) const {
    if (resting.empty()) return false;
    const std::string key = plan.Key();
    for (const auto& [k, until] : resting)
        if (k == key && now < until) return true;
    return false;
}

GoalChooser::GoalChooser() {
    Add({"press play", PressPlay});
    Add({"follow the guide", FollowGuide});
    Add({"deliver ammunition", DeliverAmmo});
    Add({"fetch ammunition", FetchAmmo});
    Add({"empty the stack", EmptyUselessStack});
    Add({"buy", Buy});
    Add({"take an assistant", TakeAssistant});
    Add({"deliver assistants", DeliverAssistants});
    Add({"visit the upgrade station", VisitUpgrades});
    Add({"buy an upgrade", BuyUpgrade});
    Add({"close the upgrade window", CloseUpgrades});
    Add({"collect coins", CollectCoins});
    Add({"repair the gate", RepairGate});
    Add({"wait by the gate", WaitByTheGate});
}

std::optional<Plan> GoalChooser::Choose(const Observation& o, const Memory& m) const {
    std::optional<Plan> best;
    for (const Goal& g : _goals)
        if (auto p = g.propose(o, m); p && (!best || p->priority > best->priority) && !m.Resting(*p, o.time)) best = std::move(p);
    return best;
}

}  // namespace app::autoplay
