#pragma once
// Writes sheets as the spreadsheet service exports them: the values of a row joined with a
// tab, every row ended by a line feed, in "<folder>/<sheet>.csv".
//
// The online service itself is not reached: the game has neither its address nor its
// credentials, so sheets come to the import as files a designer exported.
#include <string>
#include <vector>

namespace tools {

class CSVWriter {
public:
    using Values = std::vector<std::vector<std::string>>;
    static std::string ValuesToCSV(const Values& sheetValues);
    // Throws a std::runtime_error naming the file when it cannot be written.
    static void SaveCSVToFile(const std::string& csv, const std::string& savePath, const std::string& sheetName);
};

}  // namespace tools
