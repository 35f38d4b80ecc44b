#pragma once
// Lays configuration records on sheets (the layout of SheetDeclarations), for the export.
//
//   SheetWriter w(SheetDeclarations::Game());
//   w.WriteRecord("Balance", balance);
//   for (const auto& s : w.Sheets()) ...   // s.Name, s.Values (header first)
//
// A text that a tab-separated sheet cannot hold (a tab or a line break), or a key the import
// would take for a note (opening with "#"), throws a SheetError naming the sheet and field.
#include <string>
#include <utility>
#include <vector>

#include "tools/balance/CSVWriter.h"
#include "tools/balance/SheetDeclarations.h"
#include "tools/balance/SheetError.h"
#include "tools/balance/SheetTraits.h"

namespace tools {

class SheetWriter {
public:
    struct Sheet {
        std::string Name;
        CSVWriter::Values Values;
    };
    // The owning rows' positions: ("Points#", 3), ...
    using Index = std::vector<std::pair<std::string, int>>;

    explicit SheetWriter(const SheetDeclarations& declarations) : _declarations(declarations) {}

    template <class R>
    void WriteRecord(const std::string& sheet, R& record) {
        Sheet& s = Ensure(sheet, {"key", "value"});
        ConstantsVisitor v{*this, sheet, s.Name, {}};
        record.Visit(v);
    }

    const std::vector<Sheet>& Sheets() const { return _sheets; }

private:
    Sheet& Ensure(const std::string& name, std::vector<std::string> header) {
        for (Sheet& s : _sheets)
            if (s.Name == name) return s;
        _sheets.push_back({name, {std::move(header)}});
        return _sheets.back();
    }
    Sheet* Find(const std::string& name) {
        for (Sheet& s : _sheets)
            if (s.Name == name) return &s;
        return nullptr;
    }

    static void CheckText(const std::string& text, const std::string& where, bool opensRow) {
        if (text.find_first_of("\t\r\n") != std::string::npos)
            throw SheetError(where + ": a tab or a line break cannot stand in a sheet cell");
        if (opensRow && !text.empty() && text[0] == '#')
            throw SheetError(where + ": a row opening with \"#\" would be read as a note");
    }

    // "Points.Prices#" for the sheet "Balance.Points.Prices": its path under the root sheet,
    // unique where lists of one name nest.
    static std::string IdColumn(const std::string& sheet) {
        const auto dot = sheet.find('.');
        return (dot == std::string::npos ? sheet : sheet.substr(dot + 1)) + "#";
    }

    // Single values of a root record become key/value rows.
    struct ConstantsVisitor {
        SheetWriter& w;
        std::string sheet;
        std::string name;
        std::string prefix;
        template <class F>
        void operator()(const char* field, F& value) {
            const std::string key = prefix + field;
            const std::string path = sheet + "." + key;
            if (w._declarations.Skips(path)) return;
            if constexpr (sheet::IsSingle<F>) {
                const std::string text = sheet::Text(value);
                CheckText(key, path, true);
                CheckText(text, path, false);
                w.Find(name)->Values.push_back({key, text});
            } else if constexpr (sheet::IsVector<F>::value) {
                w.WriteList(path, {}, value);
            } else {
                ConstantsVisitor inner{w, sheet, name, key + "."};
                value.Visit(inner);
            }
        }
    };

    // One element's cells; lists inside it go to their own sheets, owned through `index`
    // (the element's own position last).
    struct RowVisitor {
        SheetWriter& w;
        std::string sheet;
        Index index;
        std::string prefix;
        std::vector<std::string>& names;
        std::vector<std::string>& values;
        template <class F>
        void operator()(const char* field, F& value) {
            const std::string column = prefix + field;
            const std::string path = sheet + "." + column;
            if (w._declarations.Skips(path)) return;
            if constexpr (sheet::IsSingle<F>) {
                names.push_back(column);
                const std::string text = sheet::Text(value);
                CheckText(text, path, false);
                values.push_back(text);
            } else if constexpr (sheet::IsVector<F>::value) {
                using E = typename F::value_type;
                if (const RepetitiveTableValues* r = w._declarations.RepetitiveFor(path)) {
                    if constexpr (sheet::IsSingle<E>) {
                        if (static_cast<int>(value.size()) > r->count)
                            throw SheetError(path + ": " + std::to_string(value.size()) + " values for " +
                                             std::to_string(r->count) + " columns");
                        for (int k = 0; k < r->count; ++k) {
                            names.push_back(k < static_cast<int>(r->columns.size()) ? r->columns[k]
                                                                                     : column + std::to_string(k));
                            const std::string text = k < static_cast<int>(value.size()) ? sheet::Text(value[k]) : "";
                            CheckText(text, path, false);
                            values.push_back(text);
                        }
                        return;
                    }
                }
                if (index.back().second < 0) {
                    F none;
                    w.WriteList(path, index, none);
                } else {
                    w.WriteList(path, index, value);
                }
            } else {
                RowVisitor nested{w, sheet, index, column + ".", names, values};
                value.Visit(nested);
            }
        }
    };

    template <class T>
    void Columns(const std::string& name, const Index& self, T& element, std::vector<std::string>& names,
                 std::vector<std::string>& values) {
        if constexpr (sheet::IsSingle<T>) {
            names.push_back("value");
            const std::string text = sheet::Text(element);
            CheckText(text, name, false);
            values.push_back(text);
        } else {
            RowVisitor v{*this, name, self, "", names, values};
            element.Visit(v);
        }
    }

    // A list's sheet: the owners' positions, the element's own position ("List#"), then its
    // cells. The own column keeps a row of no other cells from reading as blank.
    template <class T>
    void WriteList(const std::string& name, const Index& owners, std::vector<T>& list) {
        const std::string own = IdColumn(name);
        std::vector<std::string> header;
        for (const auto& [column, _] : owners) header.push_back(column);
        header.push_back(own);
        {
            T blank{};
            Index self = owners;
            self.emplace_back(own, -1);
            std::vector<std::string> names, none;
            Columns(name, self, blank, names, none);
            header.insert(header.end(), names.begin(), names.end());
        }
        Ensure(name, header);
        for (std::size_t i = 0; i < list.size(); ++i) {
            std::vector<std::string> row;
            for (const auto& [_, position] : owners) row.push_back(std::to_string(position));
            row.push_back(std::to_string(i));
            Index self = owners;
            self.emplace_back(own, static_cast<int>(i));
            std::vector<std::string> names, values;
            Columns(name, self, list[i], names, values);
            row.insert(row.end(), values.begin(), values.end());
            // Inner lists' sheets were added meanwhile; find this one again.
            Find(name)->Values.push_back(std::move(row));
        }
    }

    const SheetDeclarations& _declarations;
    std::vector<Sheet> _sheets;
};

}  // namespace tools
