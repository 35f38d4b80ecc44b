#pragma once
// The balance and the text tables of data/ to and from the designers' sheets.
//
//   BalanceSheets::Import("sheets/", "data/", '\t');   // sheets -> Balance/GameBalanceConfigs.json, Localization.json
//   BalanceSheets::Export("data/", "sheets/");         // the shipped records as sheets
//
// The import reads every .csv and .tsv file of the folder (a file whose name begins with "#"
// is a designer's own and is left out), fills the records, tidies the texts (OnParsed) and
// checks the balance as the game does at start. Any fault throws with one line naming the
// file, row and column, before anything is written; the files are written into a scratch
// folder beside them and moved into place at the end. The balance's table of online sheets
// (_tableInfos) is not on the sheets and is kept as data/ has it.
#include <string>
#include <vector>

#include "game/economy/BalanceConfig.h"
#include "game/economy/Localization.h"
#include "tools/balance/SheetWriter.h"
#include "tools/balance/Workbook.h"

namespace tools {

class BalanceSheets {
public:
    struct Records {
        game::BalanceConfig Balance;
        game::Localization Texts;
    };

    static void Import(const std::string& sheetsDir, const std::string& outDir, char separator);
    static void Export(const std::string& dataDir, const std::string& sheetsDir);

    // The records of a workbook, tidied; throws a SheetError for the first fault.
    static Records Read(const Workbook& book);
    // The records as sheets (the texts without the lists OnParsed appended).
    static std::vector<SheetWriter::Sheet> Lay(const game::BalanceConfig& balance, const game::Localization& texts);
    // The sheet files of a folder, by name.
    static std::vector<std::string> SheetFiles(const std::string& sheetsDir);
};

}  // namespace tools
