#pragma once
// What the autoplay player knows: the state dump read into the few things a person watching
// the screen would use. Nothing else of the game reaches the player's decisions.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace app::autoplay {

struct Zone {
    float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
    float CentreX() const { return (minX + maxX) * 0.5f; }
    float CentreZ() const { return (minZ + maxZ) * 0.5f; }
    // With `margin` taken off each side (a step inside the outline).
    bool Contains(float x, float z, float margin = 0) const {
        return x >= minX + margin && x <= maxX - margin && z >= minZ + margin && z <= maxZ - margin;
    }
};

struct Station {
    int id = 0;
    std::string type;
    float x = 0, z = 0;
    // hasZone: the outline to step into is shown (a pad an earlier purchase reveals is not).
    bool bought = false, active = true, hasZone = false;
    float owed = 0;
    // The money the pad's price shows: "Soft", or "Hard" (the gem icon on the label).
    std::string currency = "Soft";
    Zone zone;
    nlohmann::json entry;  // the dump's entry, for what a goal reads beyond these (ammo, stock)

    int Int(const char* field, int fallback = 0) const { return entry.value(field, fallback); }
};

// A unit of the staff as it stands on the screen: "worker", "mechanic" or "assistant".
struct StaffUnit {
    std::string kind, state;
    float x = 0, z = 0;
    bool following = false, working = false, marker = false, shown = true;
    // An assistant waiting to be picked up: shown, with its marker bobbing, nobody's follower.
    bool Waiting() const { return kind == "assistant" && shown && marker && !following && !working; }
};

// One row of the open upgrade window: what it upgrades, its button's text and whether it
// can be pressed.
struct UpgradeRow {
    std::string page, type, button;
    bool interactable = false;
    int price = -1;  // from the button's text; -1 at "MAX"
    std::string ButtonPath() const { return "UpgradePoliceWindow/Window/Pages/" + page + "/" + type + "/BuyButton"; }
};

// The guide of the first level as the screen shows it: its tip, the marker over its target
// and the highlighted button (its path under the interface, as a click names it).
struct Guide {
    bool playing = false;
    int step = -1;
    std::string action, tip, button;
    bool hasTarget = false;
    float targetX = 0, targetZ = 0;
};

struct Observation {
    double time = 0;
    int level = 0;
    std::string state;
    float soft = 0, hard = 0;
    std::string waveState;
    bool victory = false;
    int enemies = 0;
    std::vector<std::string> windows;
    float playerX = 0, playerZ = 0;
    bool playerAlive = true;
    float playerHealth = 0;
    // The helicopter has set the player down (or there is none): the player can walk.
    bool onGround = true;
    std::map<std::string, int> carried;
    std::string stackLabel;  // "4/6", "MAX"
    float gateHealth = -1;   // the lowest gate's; -1 without gates
    bool gateAlive = true;
    struct Gate {
        int id = 0;
        float health = 0;
        bool mendable = false;  // its repair outline shows: nothing has hit it for a while
    };
    std::vector<Gate> gates;
    std::vector<Station> stations;
    std::vector<StaffUnit> staff;
    std::vector<UpgradeRow> upgradeRows;  // empty unless the upgrade window is open
    Guide guide;
    nlohmann::json dump;  // the dump read: a goal for something new reads its field here (a station's in its entry)

    static Observation FromDump(nlohmann::json dump);

    // The money a pad takes, as the player holds it.
    float Money(const std::string& currency) const { return currency == "Hard" ? hard : soft; }
    int Staff(const std::string& kind) const;
    int Followers() const;
    int Carried() const;
    int Carried(const std::string& kind) const;
    // The stack label says "MAX", or "6/6".
    bool StackFull() const;
    bool WindowOpen(const std::string& name) const;
    const Station* Find(int id) const;
    // Stations of a kind, shown on the ground.
    std::vector<const Station*> OfType(const std::string& type) const;
};

}  // namespace app::autoplay
