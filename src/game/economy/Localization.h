#pragma once
// The text tables. Get(token) answers the translation of the first entry whose token equals
// `token` exactly (case-sensitive), in the current language; a token no entry holds answers
// the token itself.
//
//   texts.Initialize();             // English
//   label.SetText(texts.Get("play"));
#include <string>
#include <string_view>
#include <vector>

#include "game/economy/IParsable.h"
#include "game/economy/Language.h"
#include "game/economy/LocalizationData.h"

namespace game {

class Localization : public IParsable {
public:
    // Sets the language to English, as the project root does at start.
    void Initialize() { _language = Language::En; }

    // An entry without a translation for the current language answers the token too, so a
    // short table or an unset language never shows an empty or invalid text.
    std::string Get(std::string_view token) const;

    Language GetLanguage() const { return _language; }
    void SetLanguage(Language language) { _language = language; }

    // Get reads only this list; the experience and tutorial lists are carried as authored.
    const std::vector<LocalizationData>& Entries() const { return _localizationData; }
    const std::vector<LocalizationData>& ExpEntries() const { return _expData; }
    const std::vector<LocalizationData>& TutorialEntries() const { return _tutorialData; }

    // After the balance import filled the lists: tokens lower-cased; a token met again is
    // warned of and dropped; every translation list padded to one text per language, an
    // empty text standing for the token (except for the token "empty", whose texts are
    // meant to be empty); then the experience and tutorial lists appended.
    void OnParsed() override;

    template <class V>
    void Visit(V& v) {
        v("_localizationData", _localizationData);
        v("_expData", _expData);
        v("_tutorialData", _tutorialData);
        v("_language", _language);
    }

private:
    std::vector<LocalizationData> _localizationData;
    std::vector<LocalizationData> _expData;
    std::vector<LocalizationData> _tutorialData;
    Language _language = Language::None;
};

}  // namespace game
