// The balance sheets' import and export: the reader's notes rule, numbers as designers type
// them, the text tables' tidying, the shipped records through sheets and back, and a bad
// cell stopping the import with its file, row and column and nothing written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/data/JsonReader.h"
#include "engine/log/Log.h"
#include "game/economy/GameBalanceConfigs.h"
#include "game/economy/GameConfigs.h"
#include "support/TempDataDir.h"
#include "tools/balance/BalanceSheets.h"
#include "tools/balance/CSVReader.h"
#include "tools/balance/CSVWriter.h"
#include "tools/balance/EntityConverter.h"
#include "tools/balance/RecordJson.h"
#include "tools/balance/SheetError.h"

namespace fs = std::filesystem;
using tools::BalanceSheets;
using tools::CSVReader;
using tools::DataTable;

namespace {

// The macro must expand to a string literal; wrapping it in std::string is what lets + join the
// path. The tests that spoil a sheet work on a copy of this folder, so the samples stay the same
// for the other tests.
const std::string Samples = std::string(STACKADE_TEST_DATA_DIR) + "/balance/sheets";

// Turns a table into nested vectors, which gtest can compare and print whole. Only the texts of
// the cells come through: the Index of a row or cell is lost here and has to be checked on the
// table itself.
std::vector<std::vector<std::string>> Cells(const DataTable& t) {
    std::vector<std::vector<std::string>> out;
    for (const auto& row : t.Rows) {
        out.emplace_back();
        for (const auto& c : row->Cells) out.back().push_back(c.StringValue());
    }
    return out;
}

// A file that cannot be opened comes back as an empty string, with no error. The checks on a kept
// output therefore compare with a text that is not empty, so a deleted file fails them as well.
std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Binary mode keeps the line ends as given on every platform. The unnamed stream closes at the end
// of the statement, so the file is complete before the next call reads it, and an existing file is
// replaced.
void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// Replaces the first occurrence of `from` in the file.
void Edit(const fs::path& p, const std::string& from, const std::string& to) {
    std::string text = Read(p);
    const auto at = text.find(from);
    // A failed ASSERT returns from Edit alone: the calling test goes on with an unedited sheet but
    // is already marked as failed. Without the check, replace would throw out_of_range at npos.
    ASSERT_NE(at, std::string::npos) << from << " in " << p;
    text.replace(at, from.size(), to);
    Write(p, text);
}

}  // namespace

TEST(CSVReader, NoteRowsAndColumnsGoAndPositionsStayAsInTheFile) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::vector<std::string>> cells;
    };
    // A leading # drops a row, except in the header, where it drops the column below it too:
    // "#a,b" over "1,2" leaves "b" over "2". When the header is the only row, its # cells stay.
    const std::vector<Case> cases = {
        {"a note row below the header", "a,b\n#why,x\n1,2\n", {{"a", "b"}, {"1", "2"}}},
        {"the header itself is kept", "#a,b\n1,2\n", {{"b"}, {"2"}}},
        {"two note columns", "a,#n,b,#m\n1,x,2,y\n", {{"a", "b"}, {"1", "2"}}},
        {"a note in a later cell is data", "a,b\n1,#2\n", {{"a", "b"}, {"1", "#2"}}},
        {"empty pieces are cells", "a,,b\n,,\n", {{"a", "", "b"}, {"", "", ""}}},
        {"a table of one row keeps its notes", "#a,b\n", {{"#a", "b"}}},
        {"windows line ends", "a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto table = CSVReader::ParseTable("t", c.text, ',');
        EXPECT_EQ(Cells(*table), c.cells);
    }
    // Messages name the line and column of the file, not of what is left.
    const auto table = CSVReader::ParseTable("t", "a,#n,b\n#note\n1,x,2\n", ',');
    // Index counts from zero in the file. The note is row 1, so the data row keeps Index 2
    // although it is now the second row; likewise "b" keeps column 2 after "#n" is gone. The size
    // is asserted first because GetRow(1) needs two rows.
    ASSERT_EQ(table->RowsCount(), 2);
    EXPECT_EQ(table->GetRow(1)->Index, 2);
    EXPECT_EQ(table->GetRow(1)->GetCell(1)->Index, 2);
}

TEST(CSVReader, AFileThatCannotBeReadEndsTheRead) {
    testing_support::TempDir tmp;
    Write(tmp / "A.csv", "a\n1\n");
    try {
        // The first file is good, so the error has to come from the second one: a book is not
        // returned with the sheets that could be read.
        CSVReader::ParseCSV("book", {tmp / "A.csv", tmp / "Missing.csv"}, ',');
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Missing.csv: cannot be read"), std::string::npos) << e.what();
    }
}

TEST(EntityConverter, NumbersAsDesignersTypeThem) {
    struct Case {
        const char* text;
        bool ok;
        float value;
    };
    // A space or a no-break space may group digits, and a comma may stand for the decimal point,
    // but only once: "1,2,3" is refused. The no-break literal is split in two because a hex escape
    // would swallow the zeros after it. "1e60" is a number, yet beyond the range of a float.
    const std::vector<Case> cases = {
        {"1 234,5", true, 1234.5f}, {"1\xC2\xA0" "000", true, 1000.0f}, {"  -3 ", true, -3.0f}, {"+2.5", true, 2.5f},
        {"1e3", true, 1000.0f},     {"0,25", true, 0.25f},             {".5", true, 0.5f},      {"", false, 0},
        {"abc", false, 0},          {"1,2,3", false, 0},               {"12a", false, 0},       {"inf", false, 0},
        {"nan", false, 0},          {"1e60", false, 0},                {"--1", false, 0},       {"+", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // No accepted text gives -7, so finding it afterwards shows that a refused text left the
        // caller's variable alone.
        float v = -7;
        EXPECT_EQ(tools::EntityConverter::TryParseFloat(c.text, v), c.ok);
        EXPECT_FLOAT_EQ(v, c.ok ? c.value : -7.0f);
    }
}

TEST(Localization, OnParsedTidiesTheTextTables) {
    // Six entries go in and five should come out. "Play" becomes "play" and so collides with the
    // second entry, which is dropped with a log line; the first one keeps its translations.
    const auto doc = engine::JsonReader::Parse(R"({
        "_localizationData": [{"Token": "Play", "Translations": ["ИГРАТЬ", ""]},
                              {"Token": "play", "Translations": ["x", "y"]},
                              {"Token": "empty", "Translations": [""]},
                              {"Token": "max"}],
        "_expData": [{"Token": "exp1", "Translations": ["a", "b"]}],
        "_tutorialData": [{"Token": "tut1", "Translations": ["c", "d"]}]})",
                                               "texts");
    game::Localization texts;
    doc.ReadInto(texts);
    // The capture has to exist before OnParsed runs, or the message about the repeated token would
    // be missed.
    engine::LogCapture log;
    texts.OnParsed();
    EXPECT_TRUE(log.Contains("\"play\" token already exists in localization")) << log.Text();
    const auto& e = texts.Entries();
    // The order is the localization list, then experience, then tutorial. The count is asserted
    // because the lines below index up to 4.
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].Token, "play");
    EXPECT_EQ(e[0].Translations, (std::vector<std::string>{"ИГРАТЬ", "play"}));
    EXPECT_EQ(e[1].Token, "empty");
    // The "empty" entry ends with two empty texts, while the other gaps are filled from the token:
    // "play" for its blank second translation, "max" for both of its absent ones.
    EXPECT_EQ(e[1].Translations, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(e[2].Translations, (std::vector<std::string>{"max", "max"}));
    EXPECT_EQ(e[3].Token, "exp1");
    EXPECT_EQ(e[4].Token, "tut1");
}

// Goes through files in both directions: the shipped JSON is exported to sheets, the sheets are
// imported into a fresh folder, and both sets are loaded by the same LoadAsset, so a difference
// can only come from the trip through the sheets.
TEST(BalanceSheets, TheShippedRecordsComeBackFromTheirSheets) {
    testing_support::TempDir tmp;
    const std::string data = STACKADE_DATA_DIR;
    BalanceSheets::Export(data, tmp / "sheets");
    fs::create_directories(tmp / "out");
    BalanceSheets::Import(tmp / "sheets", tmp / "out", '\t');
    const auto shipped = game::GameConfigs::LoadAsset<game::GameBalanceConfigs>(data + "/Balance/GameBalanceConfigs.json");
    const auto back = game::GameConfigs::LoadAsset<game::GameBalanceConfigs>(tmp / "out/Balance/GameBalanceConfigs.json");
    // Both records are written out by the same writer and compared as text, which covers what the
    // writer puts out without a comparison for each field, and ignores how the shipped file itself
    // is laid out.
    EXPECT_EQ(tools::RecordJson::Write(back), tools::RecordJson::Write(shipped));
    const auto texts = game::GameConfigs::LoadAsset<game::Localization>(data + "/Localization.json");
    const auto textsBack = game::GameConfigs::LoadAsset<game::Localization>(tmp / "out/Localization.json");
    EXPECT_EQ(tools::RecordJson::Write(textsBack), tools::RecordJson::Write(texts));
    EXPECT_FALSE(fs::exists(tmp / "out/.stackade-balance-import"));
}

// Does the round trip in memory: Lay makes the sheets, ValuesToCSV their text, ParseTable reads
// that back under the same sheet name, and Read rebuilds the records. "exp1" stands in both lists
// here, and both copies have to come back.
TEST(BalanceSheets, TextsWithExperienceListsSurviveTheRoundTrip) {
    const auto doc = engine::JsonReader::Parse(R"({
        "_localizationData": [{"Token": "play", "Translations": ["a", "b"]},
                              {"Token": "exp1", "Translations": ["c", "d"]}],
        "_expData": [{"Token": "exp1", "Translations": ["c", "d"]}], "_language": 1})",
                                               "texts");
    game::Localization texts;
    doc.ReadInto(texts);
    auto workbook = std::make_unique<tools::Workbook>();
    // The balance half is a default record, there only because Lay takes both; the comparison at
    // the end looks at the texts alone.
    for (const auto& s : BalanceSheets::Lay(game::BalanceConfig{}, texts))
        workbook->AddTable(CSVReader::ParseTable(s.Name, tools::CSVWriter::ValuesToCSV(s.Values), '\t'));
    const BalanceSheets::Records r = BalanceSheets::Read(*workbook);
    EXPECT_EQ(tools::RecordJson::Write(r.Texts), tools::RecordJson::Write(texts));
}

TEST(BalanceSheets, TheSampleSheetsImportWithTheirNotesLeftOut) {
    testing_support::TempDir tmp;
    const auto book = CSVReader::ParseCSV("samples", BalanceSheets::SheetFiles(Samples), '\t');
    const BalanceSheets::Records r = BalanceSheets::Read(*book);
    EXPECT_EQ(r.Balance.Points.size(), 16u);
    // Asserted rather than expected, since the next line reads Units[0].
    ASSERT_EQ(r.Balance.Units.size(), 7u);
    // The first unit's row begins 0, "the player", 0, 8, and Skin is the fourth column. An 8 here
    // means the columns before it did not shift the value.
    EXPECT_EQ(static_cast<int>(r.Balance.Units[0].Skin), 8);
    EXPECT_EQ(r.Balance.Points[0].Levels.size(), 10u);
    EXPECT_FALSE(r.Texts.Entries().empty());
}

TEST(BalanceSheets, ABadCellStopsTheImportWithItsPlaceAndNothingIsWritten) {
    struct Case {
        const char* name;
        const char* file;
        std::string from, to;
        std::string message;
    };
    // Places in messages count from one, unlike Index. Edit changes the first match only, so the
    // searched texts are chosen to hit one spot: the newline in "\n0\t" ties it to the start of a
    // row below the header. "8,5" is a valid number but not a whole one, owner 70 exceeds the
    // seven sample units, and the extra tabs push the 9 into a sixth cell.
    const std::vector<Case> cases = {
        {"a letter in a number", "Balance.Points.Levels.Params.csv", "0\t0\t0\t12\t2\n", "0\t0\t0\t12\t2O\n",
         "Balance.Points.Levels.Params.csv: row 2, column 5 (BaseValue): expected a number, found \"2O\""},
        {"a fraction for a whole number", "Balance.Units.csv", "0\tthe player\t0\t8", "0\tthe player\t0\t8,5",
         "Balance.Units.csv: row 2, column 4 (Skin): expected a whole number, found \"8,5\""},
        {"a kind that does not exist", "Balance.Points.csv", "0\t1\n", "0\t99\n",
         "Balance.Points.csv: row 3, column 2 (Type): \"99\" is not a known value"},
        {"a column no field has", "Balance.Skills.csv", "PriceStep", "PriceStepp",
         "Balance.Skills.csv: row 1, column 3: no field is called \"PriceStepp\""},
        {"a key no value has", "Balance.csv", "StartSoft\t", "StartMoney\t", "no value is called \"StartMoney\""},
        {"a row owned by no row", "Balance.Units.ParamConfigs.csv", "\n0\t", "\n70\t",
         "Balance.Units.ParamConfigs.csv: row 2, column 1 (Units#): its owner ids name no row of the owning sheet"},
        {"a separator too many", "Balance.Skills.csv", "\n0\t", "\n0\t\t\t\t\t9\t",
         "this cell has no column (a separator too many?)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case keeps one case's edit from reaching the next.
        testing_support::TempDir tmp;
        // Without the recursive option this copies the files directly inside the folder, which is
        // where the sheets lie.
        fs::copy(Samples, tmp / "sheets");
        Edit(fs::path(tmp / "sheets") / c.file, c.from, c.to);
        fs::create_directories(tmp / "out/Balance");
        // An earlier result is put in place so that two things can be told apart below: this file
        // must keep its old content, and Localization.json, which was not there, must not appear.
        Write(tmp / "out/Balance/GameBalanceConfigs.json", "{\"before\": true}");
        try {
            BalanceSheets::Import(tmp / "sheets", tmp / "out", '\t');
            // ADD_FAILURE lets the checks on the output folder and the remaining cases still run;
            // FAIL would leave the test here.
            ADD_FAILURE() << "imported";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_EQ(Read(tmp / "out/Balance/GameBalanceConfigs.json"), "{\"before\": true}");
        EXPECT_FALSE(fs::exists(tmp / "out/Localization.json"));
        EXPECT_FALSE(fs::exists(tmp / "out/.stackade-balance-import"));
    }
}

// Only SheetError is caught, so another kind of exception fails the test even if its text would
// match.
TEST(BalanceSheets, AMissingSheetIsNamed) {
    testing_support::TempDir tmp;
    fs::copy(Samples, tmp / "sheets");
    fs::remove(tmp / "sheets/Balance.WavesData.WavesOnLevel.csv");
    try {
        BalanceSheets::Import(tmp / "sheets", tmp / "out", '\t');
        FAIL() << "imported";
    } catch (const tools::SheetError& e) {
        EXPECT_NE(std::string(e.what()).find("the sheet \"Balance.WavesData.WavesOnLevel\" is missing"), std::string::npos)
            << e.what();
    }
    EXPECT_FALSE(fs::exists(tmp / "out/Localization.json"));
}
