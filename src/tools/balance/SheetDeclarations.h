#pragma once
// How the configuration records lie on sheets. Every record is walked through its Visit
// template, so a new field needs no change here; what a field's name alone does not say is
// declared below, keyed by the field's sheet path ("Localization._localizationData.Translations").
//
// The layout, for a root record on sheet S:
// - S itself holds its single values as rows of `key` and `value` (a nested record's values
//   under "Record.Field");
// - each list of records is a sheet "S.List": one row per element, its id first ("List#",
//   the element's position when exported), then one column per single value; a list inside
//   an element is a sheet "S.List.Inner" whose rows name their owner by its id ("List#")
//   before their own ("List.Inner#");
// - a list of single values is such a sheet with one column `value`, unless it is declared
//   repetitive: then it fills a fixed number of columns of its owner's row.
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tools {

// The field fills `count` columns of its owner's row; a blank cell gives the type's default
// when insertDefault is set, and is left out otherwise.
struct RepetitiveTableValues {
    int count = 0;
    bool insertDefault = false;
    // The columns' headers, one for each.
    std::vector<std::string> columns;
};

struct SheetDeclarations {
    // TableSheetName: the sheet of each imported root record.
    std::string BalanceSheet = "Balance";
    std::string LocalizationSheet = "Localization";
    // SkipTable: every other record (the project settings, the sprite and template
    // catalogues) and the balance's table of online sheets are filled by no sheet and stay
    // as data/ has them.
    // SkipTableValue: fields no sheet fills (the record keeps what it had).
    std::set<std::string> SkipTableValue;
    std::map<std::string, RepetitiveTableValues> Repetitive;

    bool Skips(const std::string& path) const { return SkipTableValue.count(path) > 0; }
    const RepetitiveTableValues* RepetitiveFor(const std::string& path) const {
        auto it = Repetitive.find(path);
        return it == Repetitive.end() ? nullptr : &it->second;
    }

    // The game's records.
    static const SheetDeclarations& Game();
};

}  // namespace tools
