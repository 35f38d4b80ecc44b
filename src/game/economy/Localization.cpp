/*
 * Finds texts by a linear scan of one table, which OnParsed rebuilds from the three imported
 * lists.
 */
#include "game/economy/Localization.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace game {

std::string Localization::Get(std::string_view token) const {
    for (const LocalizationData& entry : _localizationData) {
        if (entry.Token != token) continue;
        auto index = static_cast<std::int32_t>(_language);
        // Language::None is -1 and fails the first test. An entry with one text has index 0 (Ru)
        // only, so En (1) falls through to the token.
        if (index >= 0 && static_cast<std::size_t>(index) < entry.Translations.size())
            return entry.Translations[static_cast<std::size_t>(index)];
        break;
    }
    return std::string(token);
}

void Localization::OnParsed() {
    constexpr std::size_t languages = static_cast<std::size_t>(Language::En) + 1;
    std::vector<LocalizationData> kept;
    kept.reserve(_localizationData.size() + _expData.size() + _tutorialData.size());
    for (LocalizationData& entry : _localizationData) {
        // Lower-cased before the duplicate test, so "Play" and "play" collide and the first is
        // kept. Only ASCII letters change, and Get does not fold its argument.
        std::transform(entry.Token.begin(), entry.Token.end(), entry.Token.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
        const bool seen = std::any_of(kept.begin(), kept.end(),
                                      [&](const LocalizationData& k) { return k.Token == entry.Token; });
        if (seen) {
            engine::Log::Warning("\"" + entry.Token + "\" token already exists in localization");
            continue;
        }
        if (entry.Translations.size() < languages) entry.Translations.resize(languages);
        if (entry.Token != "empty")
            for (std::string& text : entry.Translations)
                if (text.empty()) text = entry.Token;
        kept.push_back(std::move(entry));
    }
    // These entries are appended as they are, without folding, padding or a duplicate test. Get
    // stops at the first match, so a main entry hides a later one with the same token.
    kept.insert(kept.end(), _expData.begin(), _expData.end());
    kept.insert(kept.end(), _tutorialData.begin(), _tutorialData.end());
    _localizationData = std::move(kept);
}

}  // namespace game
