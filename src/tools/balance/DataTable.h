#pragma once
// One sheet: its rows in file order, the first being the header. File is the path it was
// read from, for messages.
#include <memory>
#include <string>
#include <vector>

#include "tools/balance/DataRow.h"

namespace tools {

class Workbook;

class DataTable {
public:
    std::string Name;
    std::string File;
    tools::Workbook* Workbook = nullptr;
    std::vector<std::unique_ptr<DataRow>> Rows;

    int RowsCount() const { return static_cast<int>(Rows.size()); }
    // None past the end.
    DataRow* GetRow(int index) const;
    // Appends the row; it learns its table and its position.
    DataRow& AddRow(std::unique_ptr<DataRow> row);
};

}  // namespace tools
