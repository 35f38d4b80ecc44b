#pragma once
// One cell of a sheet: its text as the file had it, and its position in the file (kept when
// comment cells around it are removed, so messages name the column the designer sees).
#include <optional>
#include <string>

namespace tools {

class DataRow;

class DataCell {
public:
    int Index = 0;
    DataRow* Row = nullptr;
    std::optional<std::string> RawData;

    // No text, or an empty one.
    bool IsBlank() const { return !RawData || RawData->empty(); }
    // A designer's note: the text begins with "#".
    bool IsComment() const { return RawData && !RawData->empty() && (*RawData)[0] == '#'; }
    std::string StringValue() const { return RawData ? *RawData : std::string(); }
};

}  // namespace tools
