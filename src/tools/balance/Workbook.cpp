/*
 * Finds tables by name and owns those added, whose back pointer holds only while this object stays
 * at its address.
 */
#include "tools/balance/Workbook.h"

namespace tools {

DataTable* Workbook::GetTable(const std::string& name) const {
    for (const auto& t : Tables)
        if (t->Name == name) return t.get();
    return nullptr;
}

DataTable& Workbook::AddTable(std::unique_ptr<DataTable> table) {
    table->Workbook = this;
    Tables.push_back(std::move(table));
    return *Tables.back();
}

}  // namespace tools
