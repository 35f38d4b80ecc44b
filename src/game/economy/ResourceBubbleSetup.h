#pragma once
// How one currency flies to its counter: the icon, the amount one icon stands for and the
// most icons one request shows.
#include <string>

#include "game/economy/GameParamType.h"

namespace game {

struct ResourceBubbleSetup {
    GameParamType Type = GameParamType::None;
    std::string Icon;  // sprite name
    float Conversion = 1;
    int Max = 1;

    template <class V>
    void Visit(V& v) {
        v("Type", Type);
        v("Icon", Icon);
        v("Conversion", Conversion);
        v("Max", Max);
    }
};

}  // namespace game
