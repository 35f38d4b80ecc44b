/*
 * Builds the declarations on the first call of Game() and hands out that one constant instance
 * from then on.
 */
#include "tools/balance/SheetDeclarations.h"

namespace tools {

const SheetDeclarations& SheetDeclarations::Game() {
    static const SheetDeclarations declarations = [] {
        SheetDeclarations d;
        // One text per language, in the language's order.
        const RepetitiveTableValues texts{2, true, {"Ru", "En"}};
        // The key must equal the path that the visitors of the reader and writer build: sheet,
        // list, field.
        for (const char* list : {"_localizationData", "_expData", "_tutorialData"})
            d.Repetitive[d.LocalizationSheet + "." + list + ".Translations"] = texts;
        return d;
    }();
    return declarations;
}

}  // namespace tools
