#pragma once
// The sheets of one spreadsheet, read from its exported files.
#include <memory>
#include <string>
#include <vector>

#include "tools/balance/DataTable.h"

namespace tools {

class Workbook {
public:
    std::string Name;
    std::vector<std::unique_ptr<DataTable>> Tables;

    // The first table of that name, or none.
    DataTable* GetTable(const std::string& name) const;
    DataTable& AddTable(std::unique_ptr<DataTable> table);
};

}  // namespace tools
