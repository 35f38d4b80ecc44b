/*
 * Cell storage for one line of a sheet: cells are numbered as they are appended, and removing one
 * shifts the positions GetCell takes while the remaining cells keep their Index.
 */
#include "tools/balance/DataRow.h"

#include <algorithm>

namespace tools {

const DataCell* DataRow::GetCell(int index) const {
    return index >= 0 && index < CellsCount() ? &Cells[static_cast<std::size_t>(index)] : nullptr;
}

void DataRow::AddCell(std::optional<std::string> raw) {
    DataCell cell;
    cell.Index = CellsCount();
    cell.Row = this;
    cell.RawData = std::move(raw);
    Cells.push_back(std::move(cell));
}

int DataRow::GetCommentCellIndex() const {
    for (int i = 0; i < CellsCount(); ++i)
        if (Cells[static_cast<std::size_t>(i)].IsComment()) return i;
    return -1;
}

void DataRow::RemoveCellAt(int cellIndex) {
    if (cellIndex < 0 || cellIndex >= CellsCount()) return;
    Cells.erase(Cells.begin() + cellIndex);
}

bool DataRow::IsBlank() const {
    // Also true for a row without cells, since all_of holds on an empty range.
    return std::all_of(Cells.begin(), Cells.end(), [](const DataCell& c) { return c.IsBlank(); });
}

}  // namespace tools
