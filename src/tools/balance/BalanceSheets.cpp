/*
 * Carries the balance and the texts between sheet files and the game's JSON records. Import lists
 * the files, parses them into a workbook, fills the records through Read, checks them, and writes
 * them to a scratch folder before moving them into place. Export goes the other way: it loads both
 * JSON files, has Lay turn them into sheets and saves each one. Read and Lay share the same sheet
 * declarations and must mirror each other, since Read appends lists to the texts that Lay takes
 * off.
 */
#include "tools/balance/BalanceSheets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/data/DataError.h"
#include "engine/data/JsonReader.h"
#include "game/economy/GameBalanceConfigs.h"
#include "game/economy/GameConfigs.h"
#include "tools/balance/CSVReader.h"
#include "tools/balance/CSVWriter.h"
#include "tools/balance/RecordJson.h"
#include "tools/balance/SheetDeclarations.h"
#include "tools/balance/SheetReader.h"

namespace fs = std::filesystem;

namespace tools {

namespace {

// Removed with everything in it unless kept.
struct ScratchFolder {
    fs::path path;
    ~ScratchFolder() {
        // The error code form does not throw on a failed removal, which matters because this may
        // run while an exception unwinds, where a second throw would end the program. Emptying
        // path keeps the folder.
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Closing first flushes the buffer, so a full disk shows up in the check below instead of
    // going unnoticed.
    out.close();
    if (!out) throw std::runtime_error(path.string() + ": cannot be written");
}

}  // namespace

std::vector<std::string> BalanceSheets::SheetFiles(const std::string& sheetsDir) {
    std::error_code ec;
    if (!fs::is_directory(sheetsDir, ec)) throw std::runtime_error(sheetsDir + ": no such folder");
    std::vector<std::string> files;
    for (const fs::directory_entry& e : fs::directory_iterator(sheetsDir)) {
        const std::string ext = e.path().extension().string();
        const std::string name = e.path().filename().string();
        // The extension is compared with its case, so "A.CSV" is passed over.
        if (e.is_regular_file() && (ext == ".csv" || ext == ".tsv") && name[0] != '#') files.push_back(e.path().string());
    }
    // Directory iteration has no set order; sorting makes the order of tables, and so the first
    // fault reported, repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

BalanceSheets::Records BalanceSheets::Read(const Workbook& book) {
    const SheetDeclarations& d = SheetDeclarations::Game();
    Records r;
    SheetReader reader(book, d);
    reader.ReadRecord(d.BalanceSheet, r.Balance);
    reader.ReadRecord(d.LocalizationSheet, r.Texts);
    // Comes after both reads, since until then the rows of the second sheet have not been taken.
    reader.CheckEveryRowTaken();
    r.Texts.OnParsed();
    return r;
}

std::vector<SheetWriter::Sheet> BalanceSheets::Lay(const game::BalanceConfig& balance, const game::Localization& texts) {
    const SheetDeclarations& d = SheetDeclarations::Game();
    // The import appends the experience and tutorial lists to the texts again; the ones it
    // appended last time come off first, so that a round trip gives the same texts.
    nlohmann::ordered_json json = RecordJson::Write(texts);
    auto& entries = json["_localizationData"];
    const std::size_t appended = texts.ExpEntries().size() + texts.TutorialEntries().size();
    // With 10 entries, 2 experience and 1 tutorial texts, the last 3 entries are compared with
    // those lists in that order, and 7 remain if they match. Texts that were never tidied do not
    // match and stay whole. The size check keeps the iterator from going before the beginning.
    if (appended && entries.size() >= appended) {
        nlohmann::ordered_json tail = nlohmann::ordered_json::array();
        for (const auto& e : json["_expData"]) tail.push_back(e);
        for (const auto& e : json["_tutorialData"]) tail.push_back(e);
        if (std::equal(tail.begin(), tail.end(), entries.end() - static_cast<std::ptrdiff_t>(appended)))
            entries.erase(entries.end() - static_cast<std::ptrdiff_t>(appended), entries.end());
    }
    game::Localization authored;
    // JsonReader is given the plain json type, so the ordered one is converted through its text.
    const nlohmann::json plain = nlohmann::json::parse(json.dump());
    engine::JsonReader(plain, "texts").ReadInto(authored);

    SheetWriter w(d);
    // The writer works on a copy, so the caller's balance cannot change.
    game::BalanceConfig b = balance;
    w.WriteRecord(d.BalanceSheet, b);
    w.WriteRecord(d.LocalizationSheet, authored);
    return w.Sheets();
}

void BalanceSheets::Import(const std::string& sheetsDir, const std::string& outDir, char separator) {
    const std::vector<std::string> files = SheetFiles(sheetsDir);
    if (files.empty()) throw std::runtime_error(sheetsDir + ": no .csv or .tsv sheets in it");
    const auto book = CSVReader::ParseCSV(fs::path(sheetsDir).filename().string().empty()
                                              ? sheetsDir
                                              : fs::path(sheetsDir).filename().string(),
                                          files, separator);
    book->Name = sheetsDir;
    Records r = Read(*book);
    // Checked before the output folder is touched, so a bad balance leaves the old files as they
    // were.
    game::GameConfigs::CheckBalance(r.Balance, sheetsDir, SheetDeclarations::Game().BalanceSheet);

    const fs::path out(outDir);
    const fs::path balanceFile = out / game::GameConfigs::BalanceFile;
    const fs::path textsFile = out / game::GameConfigs::LocalizationFile;
    nlohmann::ordered_json balance = {{"_defaultBalance", RecordJson::Write(r.Balance)},
                                      {"_tableInfos", nlohmann::ordered_json::array()}};
    // Must be read before the rename below replaces the file; without an earlier file the table
    // stays an empty array.
    if (fs::exists(balanceFile)) {
        const auto shipped = game::GameConfigs::LoadAsset<game::GameBalanceConfigs>(balanceFile.string());
        balance["_tableInfos"] = RecordJson::Write(shipped.TableInfos());
    }

    fs::create_directories(out);
    // Lies inside the output folder so that the final renames normally stay on one file system.
    // Its destructor clears it on success and on a throw alike.
    ScratchFolder scratch{out / ".stackade-balance-import"};
    // Clears what an interrupted import may have left behind.
    fs::remove_all(scratch.path);
    const fs::path newBalance = scratch.path / game::GameConfigs::BalanceFile;
    const fs::path newTexts = scratch.path / game::GameConfigs::LocalizationFile;
    WriteText(newBalance, balance.dump(2) + "\n");
    WriteText(newTexts, RecordJson::Write(r.Texts).dump(2) + "\n");
    // What is moved into place is what the game reads back.
    game::GameConfigs::CheckBalance(game::GameConfigs::LoadAsset<game::GameBalanceConfigs>(newBalance.string()).AuthoredBalance(),
                                    newBalance.string(), "_defaultBalance");
    // The result is dropped: loading only proves that the file can be read back, and a fault
    // throws before either file is moved.
    game::GameConfigs::LoadAsset<game::Localization>(newTexts.string());
    fs::create_directories(balanceFile.parent_path());
    fs::rename(newBalance, balanceFile);
    fs::rename(newTexts, textsFile);
}

void BalanceSheets::Export(const std::string& dataDir, const std::string& sheetsDir) {
    const fs::path data(dataDir);
    const auto balance = game::GameConfigs::LoadAsset<game::GameBalanceConfigs>((data / game::GameConfigs::BalanceFile).string());
    const auto texts = game::GameConfigs::LoadAsset<game::Localization>((data / game::GameConfigs::LocalizationFile).string());
    // Everything is loaded and laid out before the folder is created, so a fault up to here writes
    // no sheet. The sheets are tab-separated despite their .csv names, so importing them again
    // needs '\t' as the separator.
    const std::vector<SheetWriter::Sheet> sheets = Lay(balance.AuthoredBalance(), texts);
    fs::create_directories(sheetsDir);
    for (const SheetWriter::Sheet& s : sheets) CSVWriter::SaveCSVToFile(CSVWriter::ValuesToCSV(s.Values), sheetsDir, s.Name);
}

}  // namespace tools
