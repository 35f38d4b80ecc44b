#include "game/economy/Localization.h"

namespace game {

std::string Localization::Get(std::string_view token) const {
    for (const LocalizationData& entry : _localizationData) {
        if (entry.Token != token) continue;
        auto index = static_cast<std::int32_t>(_language);
        if (index >= 0 && static_cast<std::size_t>(index) < entry.Translations.size())
            return entry.Translations[static_cast<std::size_t>(index)];
        break;
    }
    return std::string(token);
}

}  // namespace game
