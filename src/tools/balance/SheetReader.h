/*
 * Walks a record's fields through Visit and fills each from the sheet and the row or column that
 * its path names. ReadRecord indexes the key rows of the root sheet and sends a ConstantsVisitor
 * over the record; a list field goes to ReadList, which makes one element per matching row and
 * sends a RowVisitor over it, and that calls ReadList again for inner lists with the owners' ids
 * extended. All of them note the rows they use in _taken. CheckEveryRowTaken reports what is not
 * noted there, so it has to come after the last ReadRecord.
 */
#pragma once
// Fills configuration records from a workbook laid out as SheetDeclarations describes, for
// the import. Every cell is parsed into its field's type; the first that does not parse,
// a column or key no field has, a sheet that is missing, and a row whose owner index names
// no row throw a SheetError naming the file, the row and the column.
//
//   SheetReader r(*book, SheetDeclarations::Game());
//   BalanceConfig balance;
//   r.ReadRecord("Balance", balance);
//   r.CheckEveryRowTaken();
//
// A blank cell gives the field's default; a column left out keeps the defaults in every row.
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "tools/balance/EntityConverter.h"
#include "tools/balance/SheetDeclarations.h"
#include "tools/balance/SheetError.h"
#include "tools/balance/SheetTraits.h"
#include "tools/balance/Workbook.h"

namespace tools {

// Keeps references to the workbook and the declarations, so both must outlive the reader. A reader
// fills a sheet's lists once: a second ReadRecord of the same sheet finds the list rows already
// taken and adds no elements.
class SheetReader {
public:
    using Index = std::vector<std::pair<std::string, int>>;

    SheetReader(const Workbook& book, const SheetDeclarations& declarations) : _book(book), _declarations(declarations) {}

    // Fills the record in place, so when a SheetError is thrown the fields visited before it keep
    // their new values.
    template <class R>
    void ReadRecord(const std::string& sheet, R& record) {
        const DataTable& table = Require(sheet);
        Header(table, {"key", "value"}, {"key", "value"});
        std::map<std::string, const DataRow*> keys;
        for (int r = 1; r < table.RowsCount(); ++r) {
            const DataRow* row = table.GetRow(r);
            // Spacer lines are passed over first; two of them would otherwise collide as the same
            // empty key.
            if (row->IsBlank()) continue;
            const std::string key = CellText(*row, 0);
            if (!keys.emplace(key, row).second) Fail(table, *row, 0, "the key \"" + key + "\" is given twice");
        }
        ConstantsVisitor v{*this, table, sheet, keys, ""};
        record.Visit(v);
        // The visit has marked the row of each key it looked up, so an unmarked row holds a key
        // that no visited field has, such as a misspelt one or one the declarations skip.
        for (const auto& [key, row] : keys)
            if (!Taken(table, *row)) Fail(table, *row, 0, "no value is called \"" + key + "\"");
    }

    // Every sheet of the workbook was read and every row of it went into a record.
    void CheckEveryRowTaken() const {
        for (const auto& t : _book.Tables) {
            if (!t->Name.empty() && t->Name[0] == '#') continue;  // a designer's own sheet
            // A sheet gets its entry as soon as it is required, even if no row of it is used. No
            // entry therefore means that no field led to this sheet.
            auto it = _taken.find(t.get());
            if (it == _taken.end())
                throw SheetError(Name(*t) + ": no record is filled from a sheet called \"" + t->Name + "\"");
            for (int r = 1; r < t->RowsCount(); ++r) {
                const DataRow* row = t->GetRow(r);
                // With points 0 and 1, a price row whose "Points#" is 7 matches neither owner, is
                // never taken and ends up here.
                if (!row->IsBlank() && !it->second.count(row))
                    Fail(*t, *row, 0, "its owner ids name no row of the owning sheet");
            }
        }
    }

private:
    struct Columns {
        std::map<std::string, int> at;  // header text -> position in the row
    };

    static std::string Name(const DataTable& t) { return t.File.empty() ? t.Name : t.File; }

    // The column reported is the cell's own Index, not its present position: if a comment cell was
    // removed and the cells left have Index 0, 2 and 3, position 1 is reported as column 3. A row
    // too short to have the cell falls back to the header's cell, then to the position itself.
    [[noreturn]] static void Fail(const DataTable& t, const DataRow& row, int position, const std::string& what) {
        const DataRow* header = t.GetRow(0);
        const DataCell* cell = row.GetCell(position);
        const DataCell* head = header ? header->GetCell(position) : nullptr;
        const int column = cell ? cell->Index + 1 : head ? head->Index + 1 : position + 1;
        std::string line = Name(t) + ": row " + std::to_string(row.Index + 1) + ", column " + std::to_string(column);
        if (head && &row != header) line += " (" + head->StringValue() + ")";
        throw SheetError(line + ": " + what);
    }

    static std::string CellText(const DataRow& row, int position) {
        const DataCell* c = row.GetCell(position);
        return c ? c->StringValue() : std::string();
    }

    const DataTable& Require(const std::string& sheet) {
        const DataTable* t = _book.GetTable(sheet);
        if (!t) throw SheetError(_book.Name + ": the sheet \"" + sheet + "\" is missing");
        // The lookup alone creates an empty entry, which is what marks the sheet as known to
        // CheckEveryRowTaken.
        _taken[t];
        return *t;
    }
    bool Taken(const DataTable& t, const DataRow& row) const {
        auto it = _taken.find(&t);
        return it != _taken.end() && it->second.count(&row);
    }
    void Take(const DataTable& t, const DataRow& row) { _taken[&t].insert(&row); }

    // The header's columns; one the record does not have, or given twice, is refused, and so
    // is a missing one of `required`.
    Columns Header(const DataTable& t, const std::vector<std::string>& known, const std::vector<std::string>& required) {
        Columns c;
        const DataRow* header = t.GetRow(0);
        if (!header) throw SheetError(Name(t) + ": the sheet is empty (its first row names the columns)");
        Take(t, *header);
        for (int i = 0; i < header->CellsCount(); ++i) {
            const std::string name = header->GetCell(i)->StringValue();
            // Only the last column may go unnamed; an empty name further left is refused as an
            // unknown field.
            if (name.empty() && i == header->CellsCount() - 1) continue;  // a trailing separator
            bool isKnown = false;
            for (const std::string& k : known) isKnown = isKnown || k == name;
            if (!isKnown) Fail(t, *header, i, "no field is called \"" + name + "\"");
            if (!c.at.emplace(name, i).second) Fail(t, *header, i, "the column \"" + name + "\" is given twice");
        }
        // Columns that are known but not required may be left out. The id columns are required
        // because ReadList looks them up with at().
        for (const std::string& r : required)
            if (!c.at.count(r)) throw SheetError(Name(t) + ": row 1: the column \"" + r + "\" is missing");
        return c;
    }

    // Picks the conversion from the type of `out`. A blank or absent cell never fails here: it
    // gives T{}, and for an enum that value does not go through IsDefined. Callers that must tell
    // blank from zero have to check before calling.
    template <class T>
    static void Parse(const DataTable& t, const DataRow& row, int position, T& out) {
        const DataCell* cell = row.GetCell(position);
        if (!cell || cell->IsBlank()) {
            out = EntityConverter::GetDefaultValue<T>();
            return;
        }
        const std::string text = cell->StringValue();
        if constexpr (std::is_same_v<T, std::string>) {
            out = text;
        } else if constexpr (std::is_same_v<T, bool>) {
            // Drops plain spaces and lowers ASCII letters only, so " TRUE " and "1" are accepted
            // while "yes" is refused.
            std::string lower;
            for (char ch : text)
                if (ch != ' ') lower += static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
            if (lower == "true" || lower == "1")
                out = true;
            else if (lower == "false" || lower == "0")
                out = false;
            else
                Fail(t, row, position, "expected true or false, found \"" + text + "\"");
        } else {
            float v = 0;
            if (!EntityConverter::TryParseFloat(text, v)) Fail(t, row, position, "expected a number, found \"" + text + "\"");
            if constexpr (std::is_floating_point_v<T>) {
                out = static_cast<T>(v);
            } else {
                using W = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
                // The value is tested, not the spelling: "2.0" and "1e3" pass as whole numbers,
                // "1.5" does not.
                if (v != std::trunc(v)) Fail(t, row, position, "expected a whole number, found \"" + text + "\"");
                if (v < static_cast<float>(std::numeric_limits<W>::min()) || v > static_cast<float>(std::numeric_limits<W>::max()))
                    Fail(t, row, position, "the number \"" + text + "\" is out of range");
                out = static_cast<T>(static_cast<W>(v));
                // A number may fit the underlying type and still name no enumerator. An enum field
                // compiles only if an IsDefined overload accepts its type.
                if constexpr (std::is_enum_v<T>)
                    if (!IsDefined(out)) Fail(t, row, position, "\"" + text + "\" is not a known value");
            }
        }
    }

    // Fills a root record from its key rows. A nested record stays on the same sheet with a longer
    // prefix: field B of a nested record A has the key "A.B", and a list there has the sheet
    // "<sheet>.A.B".
    struct ConstantsVisitor {
        SheetReader& r;
        const DataTable& table;
        std::string sheet;
        std::map<std::string, const DataRow*>& keys;
        std::string prefix;
        template <class F>
        void operator()(const char* field, F& value) {
            const std::string key = prefix + field;
            const std::string path = sheet + "." + key;
            if (r._declarations.Skips(path)) return;
            if constexpr (sheet::IsSingle<F>) {
                auto it = keys.find(key);
                // A key without a row leaves the field as the caller had it, unlike a row with a
                // blank value, which sets the type's default.
                if (it == keys.end()) return;
                r.Take(table, *it->second);
                Parse(table, *it->second, 1, value);
            } else if constexpr (sheet::IsVector<F>::value) {
                // A root list has no owners, so each row of its sheet that is not blank belongs to
                // it.
                r.ReadList(path, {}, value);
            } else {
                ConstantsVisitor inner{r, table, sheet, keys, key + "."};
                value.Visit(inner);
            }
        }
    };

    // The columns an element has (as the writer lays them), without reading anything.
    struct NameVisitor {
        const SheetDeclarations& d;
        std::string sheet;
        std::string prefix;
        std::vector<std::string>& names;
        template <class F>
        void operator()(const char* field, F& value) {
            const std::string column = prefix + field;
            const std::string path = sheet + "." + column;
            if (d.Skips(path)) return;
            if constexpr (sheet::IsSingle<F>) {
                names.push_back(column);
            } else if constexpr (sheet::IsVector<F>::value) {
                // A list that is not repetitive has a sheet of its own and adds no column. The
                // names built here must match those in RowVisitor, or a column would pass the
                // header check and never be read.
                if (const RepetitiveTableValues* rep = d.RepetitiveFor(path))
                    for (int k = 0; k < rep->count; ++k)
                        names.push_back(k < static_cast<int>(rep->columns.size()) ? rep->columns[k] : column + std::to_string(k));
            } else {
                NameVisitor nested{d, sheet, column + ".", names};
                value.Visit(nested);
            }
        }
    };

    // Fills one element from one row. Nested records share the row and the ids and only lengthen
    // the prefix; lists either take columns of this row or are read from their own sheet.
    struct RowVisitor {
        SheetReader& r;
        const DataTable& table;
        const DataRow& row;
        const Columns& columns;
        std::string sheet;
        Index self;  // the owners' ids and this element's own
        std::string prefix;
        template <class F>
        void operator()(const char* field, F& value) {
            const std::string column = prefix + field;
            const std::string path = sheet + "." + column;
            if (r._declarations.Skips(path)) return;
            if constexpr (sheet::IsSingle<F>) {
                auto it = columns.at.find(column);
                // Without the column the field keeps what its record was built with, say 5 from an
                // initialiser; with the column and a blank cell, Parse sets it to 0.
                if (it != columns.at.end()) Parse(table, row, it->second, value);
            } else if constexpr (sheet::IsVector<F>::value) {
                using E = typename F::value_type;
                if (const RepetitiveTableValues* rep = r._declarations.RepetitiveFor(path)) {
                    if constexpr (sheet::IsSingle<E>) {
                        // Drops any entries a default element starts with, so the list holds only
                        // what the columns give.
                        value.clear();
                        for (int k = 0; k < rep->count; ++k) {
                            // Columns beyond the declared headers are named by number: with
                            // headers Ru and En and a count of 3, the third column of Translations
                            // would be "Translations2".
                            const std::string name =
                                k < static_cast<int>(rep->columns.size()) ? rep->columns[k] : column + std::to_string(k);
                            auto it = columns.at.find(name);
                            const DataCell* cell = it == columns.at.end() ? nullptr : row.GetCell(it->second);
                            if (!cell || cell->IsBlank()) {
                                // With insertDefault the list has `count` entries and each keeps
                                // its place: "a" and a blank give {"a", ""}. Without it a blank is
                                // dropped and later values move up: a blank and "b" give {"b"}.
                                if (rep->insertDefault) value.push_back(EntityConverter::GetDefaultValue<E>());
                                continue;
                            }
                            E e{};
                            Parse(table, row, it->second, e);
                            value.push_back(std::move(e));
                        }
                        return;
                    }
                }
                // `self` ends with this element's id, so the inner sheet is filtered by the whole
                // chain of owners.
                r.ReadList(path, self, value);
            } else {
                RowVisitor nested{r, table, row, columns, sheet, self, column + "."};
                value.Visit(nested);
            }
        }
    };

    // "Points.Prices#" for the sheet "Balance.Points.Prices": its path under the root sheet,
    // unique where lists of one name nest.
    static std::string IdColumn(const std::string& sheet) {
        // Has to give the same text as the writer's IdColumn, or exported sheets would fail the
        // header check. "Balance.Points" gives "Points#"; a name without a dot is used whole.
        const auto dot = sheet.find('.');
        return (dot == std::string::npos ? sheet : sheet.substr(dot + 1)) + "#";
    }

    // The sheets of the lists inside T are known even when no element owns a row of them.
    struct SheetVisitor {
        SheetReader& r;
        std::string sheet;
        std::string prefix;
        template <class F>
        void operator()(const char* field, F& value) {
            const std::string path = sheet + "." + prefix + field;
            if (r._declarations.Skips(path)) return;
            if constexpr (sheet::IsVector<F>::value) {
                using E = typename F::value_type;
                if constexpr (sheet::IsSingle<E>) {
                    // Its values lie in the owner's row, so there is no sheet to require.
                    if (r._declarations.RepetitiveFor(path)) return;
                    r.Require(path);
                } else {
                    // Throws if the sheet is absent, so an inner list with no elements still needs
                    // its file. The header of that sheet is checked only when ReadList runs for
                    // it.
                    r.Require(path);
                    // A blank element is enough to follow the fields by type. A record type must
                    // not contain a list of itself at any depth, since this descent would then
                    // never end.
                    E blank{};
                    SheetVisitor inner{r, path, ""};
                    blank.Visit(inner);
                }
            } else if constexpr (!sheet::IsSingle<F>) {
                SheetVisitor nested{r, sheet, prefix + field + "."};
                value.Visit(nested);
            }
        }
    };

    // The rows of the list's sheet whose owner columns hold `owners`' ids, in row order. The
    // own column ("List#") is the element's id, by which the rows of inner lists name it.
    template <class T>
    void ReadList(const std::string& name, const Index& owners, std::vector<T>& out) {
        // Elements are appended after whatever `out` already holds. Each call scans the whole
        // sheet, once for every owner, and picks out that owner's rows.
        const DataTable& t = Require(name);
        const std::string own = IdColumn(name);
        std::vector<std::string> known;
        for (const auto& [column, _] : owners) known.push_back(column);
        known.push_back(own);
        // Copied before the value columns are added, so that only the id columns are mandatory.
        const std::vector<std::string> required = known;
        if constexpr (sheet::IsSingle<T>) {
            known.push_back("value");
        } else {
            T blank{};
            NameVisitor v{_declarations, name, "", known};
            // The names come from a blank element, so the header is checked even when the sheet
            // has no rows.
            blank.Visit(v);
            SheetVisitor sheets{*this, name, ""};
            blank.Visit(sheets);
        }
        const Columns columns = Header(t, known, required);
        const DataRow* header = t.GetRow(0);
        std::set<int> ids;
        for (int r = 1; r < t.RowsCount(); ++r) {
            const DataRow& row = *t.GetRow(r);
            // A row taken for an earlier owner is skipped before its ids are parsed, so a row goes
            // into one element at most.
            if (row.IsBlank() || Taken(t, row)) continue;
            // Blank surplus cells, as trailing separators leave them, are accepted. The scan runs
            // from the right, so the last filled surplus cell is the one reported.
            for (int i = row.CellsCount() - 1; i >= header->CellsCount(); --i)
                if (!row.GetCell(i)->IsBlank()) Fail(t, row, i, "this cell has no column (a separator too many?)");
            bool mine = true;
            // Ids are compared from the outermost owner inwards and the rest are not parsed after
            // a mismatch. A missing or malformed id reached here fails at once, even if the row
            // was meant for another owner.
            for (const auto& [column, id] : owners) mine = mine && Id(t, row, columns.at.at(column)) == id;
            if (!mine) continue;
            const int id = Id(t, row, columns.at.at(own));
            // The set is new for each call, so ids must be unique only within one owner: prices 0
            // and 1 may appear under point 0 and again under point 1. An id need not equal the
            // position; rows with ids 5 and 2 become elements 0 and 1.
            if (!ids.insert(id).second) Fail(t, row, columns.at.at(own), "the id " + std::to_string(id) + " is given twice");
            Take(t, row);
            T element{};
            if constexpr (sheet::IsSingle<T>) {
                auto it = columns.at.find("value");
                if (it != columns.at.end()) Parse(t, row, it->second, element);
            } else {
                // For price 1 of point 3 this becomes {("Points#", 3), ("Points.Prices#", 1)}, the
                // columns and values that rows of a list inside that price must carry.
                Index self = owners;
                self.emplace_back(own, id);
                RowVisitor v{*this, t, row, columns, name, self, ""};
                element.Visit(v);
            }
            out.push_back(std::move(element));
        }
    }

    static int Id(const DataTable& t, const DataRow& row, int position) {
        const DataCell* cell = row.GetCell(position);
        // Tested before Parse, which would turn a blank into 0 and quietly attach the row to owner
        // 0.
        if (!cell || cell->IsBlank()) Fail(t, row, position, "the row's id is missing");
        int id = 0;
        Parse(t, row, position, id);
        if (id < 0) Fail(t, row, position, "an id cannot be negative");
        return id;
    }

    const Workbook& _book;
    const SheetDeclarations& _declarations;
    // A table's presence means its sheet was required; its set holds the rows used. Both are keyed
    // by address, so the workbook's tables and rows must stay in place while the reader is in use.
    std::map<const DataTable*, std::set<const DataRow*>> _taken;
};

}  // namespace tools
