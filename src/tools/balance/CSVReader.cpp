/*
 * Reads each file whole and hands its text to ParseTable, which splits it into rows and cells,
 * then drops commented rows and columns, so that the workbook holds only data.
 */
#include "tools/balance/CSVReader.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tools {

std::unique_ptr<DataTable> CSVReader::ParseTable(const std::string& name, const std::string& text, char separator) {
    auto table = std::make_unique<DataTable>();
    table->Name = name;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Files saved on Windows end their lines with CR LF.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto row = std::make_unique<DataRow>();
        std::size_t start = 0;
        // Each pass adds one cell, the last when no separator is left: "a,,b" split at commas
        // gives "a", "" and "b", and an empty line gives one empty cell.
        for (;;) {
            const std::size_t at = line.find(separator, start);
            row->AddCell(line.substr(start, at == std::string::npos ? std::string::npos : at - start));
            if (at == std::string::npos) break;
            start = at + 1;
        }
        table->AddRow(std::move(row));
    }
    if (table->RowsCount() < 2) return table;
    // Goes backwards so that an erase shifts only rows already seen. It must precede the column
    // removal, which could take away the first cells that carry the marks.
    for (int i = table->RowsCount() - 1; i >= 1; --i) {
        const DataCell* first = table->GetRow(i)->GetCell(0);
        if (first && first->IsComment()) table->Rows.erase(table->Rows.begin() + i);
    }
    DataRow* header = table->GetRow(0);
    // The index is looked up again after each removal, because the columns to the right have
    // moved.
    for (int at = header->GetCommentCellIndex(); at >= 0; at = header->GetCommentCellIndex())
        for (auto& row : table->Rows) row->RemoveCellAt(at);
    return table;
}

std::unique_ptr<Workbook> CSVReader::ParseCSV(const std::string& workbookName, const std::vector<std::string>& files,
                                              char valuesSeparator) {
    auto book = std::make_unique<Workbook>();
    book->Name = workbookName;
    for (const std::string& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) throw std::runtime_error(file + ": cannot be read");
        std::ostringstream text;
        text << in.rdbuf();
        if (in.bad()) throw std::runtime_error(file + ": cannot be read");
        auto table = ParseTable(std::filesystem::path(file).stem().string(), text.str(), valuesSeparator);
        // Keeps the full path, which the table's name has lost.
        table->File = file;
        book->AddTable(std::move(table));
    }
    return book;
}

}  // namespace tools
