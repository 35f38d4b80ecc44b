/*
 * Appends rows to a sheet and finds them by position, giving null outside the range instead of
 * throwing.
 */
#include "tools/balance/DataTable.h"

namespace tools {

DataRow* DataTable::GetRow(int index) const {
    return index >= 0 && index < RowsCount() ? Rows[static_cast<std::size_t>(index)].get() : nullptr;
}

DataRow& DataTable::AddRow(std::unique_ptr<DataRow> row) {
    row->Table = this;
    row->Index = RowsCount();
    Rows.push_back(std::move(row));
    return *Rows.back();
}

}  // namespace tools
