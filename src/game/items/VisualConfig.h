#pragma once
// One look an item or a unit can take.
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "game/economy/GameParamType.h"
#include "game/items/ItemConfig.h"

namespace game {

struct VisualConfig {
    GameParamType ParamType = GameParamType::None;  // the kind this look depicts
    int Skin = 0;                                   // unit skin id (UnitSkinType)
    std::string Mesh;                               // shape the renderer draws
    // Path of the child (below the VisualView's object) that carries the look; shown while
    // the look is chosen, hidden otherwise. Empty: the view's own object.
    std::string ViewObject;
    std::vector<std::string> Materials;             // renderer looks
    float YScale = 0;                               // stacking height of one item of this look
    engine::Vec3 Scale{1.0f};                       // local scale of the look's object
    bool OverrideItemConfig = false;
    game::ItemConfig ItemConfig;                    // used instead of the item's own when overriding

    template <class V>
    void Visit(V& v) {
        v("ParamType", ParamType);
        v("Skin", Skin);
        v("Mesh", Mesh);
        v("ViewObject", ViewObject);
        v("Materials", Materials);
        v("YScale", YScale);
        v("Scale", Scale);
        v("OverrideItemConfig", OverrideItemConfig);
        v("ItemConfig", ItemConfig);
    }
};

}  // namespace game
