#pragma once
// The saved state of one station, keyed by (Region, Id, Type), and its JSON form: an object
// with the members Region, Id, Level, IsBought, Type, RemainingMoney in this order (the
// kind as its number). Reading keeps the default of a missing member and ignores members
// of other names; a member of the wrong kind throws nlohmann::json::exception, which the
// save loader turns into its warning.
#include <nlohmann/json.hpp>

#include "game/base/PointType.h"

namespace game {

struct PointData {
    int Region = 0;          // the level number the station was taken up at
    int Id = 0;              // its index among the level's stations
    int Level = 0;
    bool IsBought = false;
    PointType Type = PointType::None;
    int RemainingMoney = 0;  // paid towards the current level's price, truncated

    template <class V>
    void Visit(V& v) {
        v("Region", Region);
        v("Id", Id);
        v("Level", Level);
        v("IsBought", IsBought);
        v("Type", Type);
        v("RemainingMoney", RemainingMoney);
    }

    bool operator==(const PointData&) const = default;
};

// Works with nlohmann::json and nlohmann::ordered_json; the ordered form keeps the member
// order above in the written text.
template <class Json>
void to_json(Json& j, const PointData& d) {
    j = Json::object();
    j["Region"] = d.Region;
    j["Id"] = d.Id;
    j["Level"] = d.Level;
    j["IsBought"] = d.IsBought;
    j["Type"] = static_cast<int>(d.Type);
    j["RemainingMoney"] = d.RemainingMoney;
}

template <class Json>
void from_json(const Json& j, PointData& d) {
    d = PointData{};
    if (!j.is_object()) throw Json::other_error::create(501, "a point record must be an object", &j);
    auto read = [&j](const char* name, auto& field) {
        auto it = j.find(name);
        if (it == j.end() || it->is_null()) return;
        using F = std::remove_reference_t<decltype(field)>;
        if constexpr (std::is_same_v<F, bool>) {
            field = it->template get<bool>();
        } else {
            // A number of another kind (3.0 for 3) is accepted; a text or a list is not.
            if (!it->is_number()) throw Json::type_error::create(302, std::string(name) + " must be a number", &j);
            field = static_cast<F>(it->template get<int>());
        }
    };
    read("Region", d.Region);
    read("Id", d.Id);
    read("Level", d.Level);
    read("IsBought", d.IsBought);
    read("Type", d.Type);
    read("RemainingMoney", d.RemainingMoney);
}

}  // namespace game
