/*
 * Looks up a station's parameters by level and type, answering with a usable value even where the
 * table has no match.
 */
#include "game/economy/BasePointConfig.h"

namespace game {

const PointLevelConfig* BasePointConfig::FindLevel(int level) const {
    for (const PointLevelConfig& l : Levels)
        if (l.Level == level) return &l;
    return nullptr;
}

ParamConfig BasePointConfig::GetParam(int level, GameParamType paramType) const {
    const PointLevelConfig* entry = FindLevel(level);
    // Taken for any unlisted level, gaps included; "last" means list order, not the highest Level.
    if (entry == nullptr && !Levels.empty()) entry = &Levels.back();
    if (entry != nullptr) {
        for (const ParamConfig& p : entry->Params)
            if (p.ParamType == paramType) return p;
    }
    return ParamConfig{paramType, 1.0f};
}

}  // namespace game
