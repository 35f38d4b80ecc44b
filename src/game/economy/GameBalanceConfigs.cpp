#include "game/economy/GameBalanceConfigs.h"

namespace game {

const BalanceConfig& GameBalanceConfigs::DefaultBalance() const {
    // Readers before the loading step see no stations, units or waves instead of a crash.
    static const BalanceConfig empty;
    return _defaultBalanceSet ? _defaultBalance : empty;
}

}  // namespace game
