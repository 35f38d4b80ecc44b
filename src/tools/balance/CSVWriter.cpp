/*
 * Joins rows of cells with tabs and line feeds and saves the text as a file; nothing is quoted, so
 * cells must hold neither character.
 */
#include "tools/balance/CSVWriter.h"

#include <fstream>
#include <stdexcept>

namespace tools {

std::string CSVWriter::ValuesToCSV(const Values& sheetValues) {
    std::string out;
    for (const auto& row : sheetValues) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i) out += '\t';
            out += row[i];
        }
        out += '\n';
    }
    return out;
}

void CSVWriter::SaveCSVToFile(const std::string& csv, const std::string& savePath, const std::string& sheetName) {
    const std::string path = savePath + "/" + sheetName + ".csv";
    // The folder must already exist; a file of the same name is overwritten.
    std::ofstream out(path, std::ios::binary);
    out << csv;
    out.close();
    if (!out) throw std::runtime_error(path + ": cannot be written");
}

}  // namespace tools
