#pragma once
// The holder of the balance. The game reads DefaultBalance(), which is the empty balance
// until the loading step calls SetDefaultBalance().
//
// The online spreadsheet's access credentials are not part of this record: they are a
// secret of the authoring import and stay out of the shipped data.
#include <string>
#include <vector>

#include "game/economy/BalanceConfig.h"

namespace game {

class GameBalanceConfigs {
public:
    // Authoring only: one imported sheet, the asset it fills, and where it lives online.
    struct TableInfo {
        std::string Name;
        std::string Target;
        std::string SpreadSheetLink;

        template <class V>
        void Visit(V& v) {
            v("Name", Name);
            v("Target", Target);
            v("SpreadSheetLink", SpreadSheetLink);
        }
    };

    const BalanceConfig& DefaultBalance() const;
    void SetDefaultBalance() { _defaultBalanceSet = true; }
    bool HasDefaultBalance() const { return _defaultBalanceSet; }

    // The authored balance, whether or not it has been made the default yet.
    const BalanceConfig& AuthoredBalance() const { return _defaultBalance; }
    BalanceConfig& AuthoredBalance() { return _defaultBalance; }
    const std::vector<TableInfo>& TableInfos() const { return _tableInfos; }

    template <class V>
    void Visit(V& v) {
        v("_defaultBalance", _defaultBalance);
        v("_tableInfos", _tableInfos);
    }

private:
    BalanceConfig _defaultBalance;
    std::vector<TableInfo> _tableInfos;
    bool _defaultBalanceSet = false;
};

}  // namespace game
