#pragma once
#include <string>
#include <vector>

namespace game {

// One text: its token and its translations, indexed by the number of the Language.
struct LocalizationData {
    std::string Token;
    std::vector<std::string> Translations;

    template <class V>
    void Visit(V& v) {
        v("Token", Token);
        v("Translations", Translations);
    }
};

}  // namespace game
