/*
 * Turns one JSON dump of the game's screen into an Observation, and answers simple questions about
 * it. FromDump copies the parts the goals need into typed fields, then keeps the JSON itself, with
 * each station's own entry moved out into that station. The remaining methods are const lookups
 * over those fields: they count staff and carried items, test windows and the stack label, and
 * find stations. Nothing is cached, so every call scans the containers again.
 */
#include "app/autoplay/Observation.h"

#include <algorithm>
#include <cstdlib>

namespace app::autoplay {

// The dump is taken by value because its parts are moved out below. A missing key takes the
// fallback given to value(), while text where a number is expected throws out of this function.
Observation Observation::FromDump(nlohmann::json d) {
    Observation o;
    o.time = d.value("time", 0.0);
    o.level = d.value("level", 0);
    o.state = d.value("state", "");
    o.soft = d.value("soft", 0.0f);
    o.hard = d.value("hard", 0.0f);
    o.waveState = d.value("wave_state", "");
    o.victory = d.value("victory", false);
    o.enemies = d.value("enemies", 0);
    if (d.contains("copter") && d["copter"].is_string()) {
        const std::string copter = d["copter"].get<std::string>();
        // "landed" and "none" both count as on the ground, and any other text as not. Without a
        // text value the field keeps its default.
        o.onGround = copter == "landed" || copter == "none";
    }
    if (d.contains("windows"))
        for (const auto& w : d["windows"]) o.windows.push_back(w.get<std::string>());
    if (d.contains("player")) {
        const auto& p = d["player"];
        if (p.contains("pos")) {
            o.playerX = p["pos"][0].get<float>();
            o.playerZ = p["pos"][2].get<float>();
        }
        o.playerAlive = p.value("alive", true);
        o.playerHealth = p.value("health", 0.0f);
        o.stackLabel = p.value("stack_label", "");
        if (p.contains("items"))
            for (auto it = p["items"].begin(); it != p["items"].end(); ++it) o.carried[it.key()] = it.value().get<int>();
    }
    if (d.contains("gates"))
        for (const auto& g : d["gates"]) {
            const float h = g.value("health", 0.0f);
            // Keeps the lowest health of all gates, a negative value meaning none read yet: gates
            // at 80, 50 and 70 leave 50.
            if (o.gateHealth < 0 || h < o.gateHealth) o.gateHealth = h;
            // One fallen gate makes this false for the whole observation.
            o.gateAlive = o.gateAlive && g.value("alive", true);
            o.gates.push_back({g.value("id", 0), h, g.value("repair_hint", false)});
        }
    if (d.contains("points"))
        for (auto& p : d["points"]) {
            Station s;
            s.id = p.value("id", 0);
            s.type = p.value("type", "");
            s.x = p["position"][0].get<float>();
            s.z = p["position"][2].get<float>();
            s.bought = p.value("bought", false);
            s.active = p.value("active", true);
            s.owed = p.value("owed", 0.0f);
            if (p.contains("zone") && p["zone"].size() == 4) {
                // The rectangle is stored even when the zone is not shown, so check hasZone before
                // using it.
                s.hasZone = p.value("zone_shown", true);
                s.zone = {p["zone"][0].get<float>(), p["zone"][1].get<float>(), p["zone"][2].get<float>(),
                          p["zone"][3].get<float>()};
            }
            if (p.value("label", std::string()).find("sprite name=Hard") != std::string::npos) s.currency = "Hard";
            // The move leaves a null in the dump's "points" array, so p must not be read after
            // this line.
            s.entry = std::move(p);  // read there, not in the dump
            o.stations.push_back(std::move(s));
        }
    if (d.contains("staff") && d["staff"].is_array())
        for (const auto& u : d["staff"]) {
            StaffUnit s;
            s.kind = u.value("kind", "");
            s.state = u.value("state", "");
            if (u.contains("pos")) {
                s.x = u["pos"][0].get<float>();
                s.z = u["pos"][2].get<float>();
            }
            s.following = u.value("following", false);
            s.working = u.value("working", false);
            s.marker = u.value("marker", false);
            s.shown = u.value("shown", true);
            o.staff.push_back(std::move(s));
        }
    if (d.contains("upgrade_window") && d["upgrade_window"].is_array())
        for (const auto& r : d["upgrade_window"]) {
            UpgradeRow row;
            row.page = r.value("page", "");
            row.type = r.value("type", "");
            // The price is read from the leading digits: atoi stops at the first other character,
            // so "40<sprite name=Soft>" gives 40. Text that starts with anything else leaves the
            // price at its default.
            row.button = r.value("button", "");
            row.interactable = r.value("interactable", false);
            // "40<sprite name=Soft>"; "MAX" once the row is at its last level.
            if (!row.button.empty() && row.button[0] >= '0' && row.button[0] <= '9') row.price = std::atoi(row.button.c_str());
            o.upgradeRows.push_back(std::move(row));
        }
    if (d.contains("tutorial") && d["tutorial"].is_object()) {
        const auto& t = d["tutorial"];
        o.guide.playing = t.value("playing", false);
        o.guide.step = t.value("step", -1);
        o.guide.action = t.value("action", "");
        o.guide.tip = t.value("tip", "");
        if (t.contains("button") && t["button"].is_string()) o.guide.button = t["button"].get<std::string>();
        // A target that is absent, null or not three numbers long leaves hasTarget untouched. Only
        // the first and third coordinates are kept, as for the positions above.
        if (t.contains("target") && t["target"].is_array() && t["target"].size() == 3) {
            o.guide.hasTarget = true;
            o.guide.targetX = t["target"][0].get<float>();
            o.guide.targetZ = t["target"][2].get<float>();
        }
    }
    // Must stay last, since everything above reads d through references.
    o.dump = std::move(d);
    return o;
}

int Observation::Staff(const std::string& kind) const {
    return static_cast<int>(std::count_if(staff.begin(), staff.end(), [&](const StaffUnit& u) { return u.kind == kind; }));
}

int Observation::Followers() const {
    return static_cast<int>(std::count_if(staff.begin(), staff.end(), [](const StaffUnit& u) { return u.following; }));
}

// Sums over all kinds: 3 of one and 2 of another give 5.
int Observation::Carried() const {
    int n = 0;
    for (const auto& [kind, count] : carried) n += count;
    return n;
}

int Observation::Carried(const std::string& kind) const {
    auto it = carried.find(kind);
    return it == carried.end() ? 0 : it->second;
}

// Full means "MAX" or equal text on both sides of the slash: "10/10" is full, "3/10" is not. An
// empty label, or one with nothing before the slash, is not full.
bool Observation::StackFull() const {
    if (stackLabel == "MAX") return true;
    const auto slash = stackLabel.find('/');
    return slash != std::string::npos && slash > 0 && stackLabel.substr(0, slash) == stackLabel.substr(slash + 1);
}

bool Observation::WindowOpen(const std::string& name) const {
    return std::find(windows.begin(), windows.end(), name) != windows.end();
}

// The pointer leads into this observation's own stations, so it must not outlive them. Inactive
// stations are found too, unlike in OfType.
const Station* Observation::Find(int id) const {
    for (const Station& s : stations)
        if (s.id == id) return &s;
    return nullptr;
}

std::vector<const Station*> Observation::OfType(const std::string& type) const {
    std::vector<const Station*> out;
    for (const Station& s : stations)
        if (s.type == type && s.active) out.push_back(&s);
    return out;
}

}  // namespace app::autoplay
