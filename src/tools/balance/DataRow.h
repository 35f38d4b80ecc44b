#pragma once
// One line of a sheet. Index is its line in the file counted from 0, kept when comment rows
// before it are removed.
#include <string>
#include <vector>

#include "tools/balance/DataCell.h"

namespace tools {

class DataTable;

class DataRow {
public:
    int Index = 0;
    DataTable* Table = nullptr;
    std::vector<DataCell> Cells;

    int CellsCount() const { return static_cast<int>(Cells.size()); }
    // None past the end.
    const DataCell* GetCell(int index) const;
    void AddCell(std::optional<std::string> raw);
    // The first comment cell, or -1.
    int GetCommentCellIndex() const;
    void RemoveCellAt(int cellIndex);
    // Every cell blank (a spacer line).
    bool IsBlank() const;
};

}  // namespace tools
