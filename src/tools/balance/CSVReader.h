#pragma once
// Reads exported sheets into a workbook: one table per file, named after the file without
// folder and extension; every line split at each separator (no quoting, no escapes: an
// empty piece is an empty cell). Designers' notes go away: every row but the header whose
// first cell begins with "#", and every column whose header begins with "#". A table of
// fewer than two rows is kept as it was read.
//
//   auto book = CSVReader::ParseCSV("Balance", {"sheets/Balance.csv"}, '\t');
//
// A file that cannot be read throws a std::runtime_error naming it; nothing is returned.
#include <memory>
#include <string>
#include <vector>

#include "tools/balance/Workbook.h"

namespace tools {

class CSVReader {
public:
    static std::unique_ptr<Workbook> ParseCSV(const std::string& workbookName, const std::vector<std::string>& files,
                                              char valuesSeparator);
    // One table from text, as ParseCSV makes it of a file.
    static std::unique_ptr<DataTable> ParseTable(const std::string& name, const std::string& text, char valuesSeparator);
};

}  // namespace tools
