#pragma once
// A sheet the import refuses, or records the export cannot lay on sheets. The text is one
// line naming the file, and the row and column where the cell is at fault:
//   "sheets/Balance.Points.csv: row 4, column 3 (BaseValue): expected a number, found \"1O\""
#include <stdexcept>
#include <string>

namespace tools {

class SheetError : public std::runtime_error {
public:
    explicit SheetError(const std::string& line) : std::runtime_error(line) {}
};

}  // namespace tools
