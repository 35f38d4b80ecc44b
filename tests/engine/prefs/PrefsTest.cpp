/*
 * Runs a key and text-value preferences store against real files in the temporary folder, plus a
 * memory backend for number parsing and a table of environments for the data folder. The file
 * tests share one pattern: put something at the path, open a Prefs on it, then compare the values,
 * the captured log and what lies in the folder. Loading happens while Prefs is constructed, so a
 * LogCapture has to be declared before the store it watches. Values reach the disk through Save,
 * and a second Prefs on the same path shows what was really written.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <functional>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/prefs/FilePrefsBackend.h"
#include "engine/prefs/MemoryPrefsBackend.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/UserDataFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// The process id and the test name together make the folder, so test programs running side by side
// do not share files.
struct PrefsFiles : testing::Test {
    fs::path dir;
    fs::path file;
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("stackade-prefs-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears whatever an earlier run with the same id and test name left behind. A folder that
        // does not exist is no error here.
        fs::remove_all(dir);
        file = dir / "sub" / "prefs.json";  // the folder does not exist yet
    }
    void TearDown() override { fs::remove_all(dir); }

    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an
    // empty string, not as a failure.
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Makes the missing parent folders and replaces any earlier content. The stream is a
    // temporary, so it is flushed and closed before the function returns, and a Prefs opened next
    // sees the whole text.
    static void Write(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    // Bare names of the direct entries in the folder of the prefs file. The iterator promises no
    // order, so they are sorted to compare with a fixed list. The folder must exist, or the
    // iterator throws.
    std::vector<fs::path> Listing() const {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(file.parent_path())) out.push_back(e.path().filename());
        std::sort(out.begin(), out.end());
        return out;
    }
};

// Fails the last step of a write, as a crash just before the rename would.
struct CrashBeforeRename : FilePrefsBackend {
    using FilePrefsBackend::FilePrefsBackend;
    // Touches neither argument, so the target keeps its old content and Save is left to report the
    // failure.
    bool Replace(const std::string&, const fs::path&) override { return false; }
};

// JSON held as a value inside JSON: it already contains backslashes before its inner quotes and
// before the n, so writing it must escape both a second time. The Greek name checks that text
// beyond ASCII survives too.
const std::string Snapshot = "{\"Level\":3,\"Text\":\"a \\\"quoted\\\" line\\nnext\",\"Name\":\"Ωμέγα\"}";
}  // namespace

TEST_F(PrefsFiles, ValuesSurviveAWriteAndAReload) {
    {
        // The block ends the first store before the second opens, so what is read below can come
        // only from the file.
        Prefs prefs(file);
        EXPECT_FALSE(prefs.HasKey("snapshot"));
        prefs.SetString("snapshot", Snapshot);
        prefs.SetInt("IsAppRated", -42);
        prefs.SetFloat("volume", 0.1f);
        prefs.SetString("gone", "x");
        // Set and deleted before any save, so the key must never show up in the file. That leaves
        // three entries after the reload: snapshot, IsAppRated and volume.
        prefs.DeleteKey("gone");
        EXPECT_TRUE(prefs.Save());
    }
    Prefs again(file);
    EXPECT_EQ(again.GetString("snapshot"), Snapshot);
    EXPECT_EQ(again.GetInt("IsAppRated"), -42);
    EXPECT_EQ(again.GetFloat("volume"), 0.1f);  // exactly: floats are written in round-trip form
    EXPECT_FALSE(again.HasKey("gone"));
    EXPECT_EQ(again.All().size(), 3u);

    again.DeleteAll();
    EXPECT_TRUE(again.Save());
    // A store opened afresh shows that the emptied state was written, not just dropped from
    // memory.
    EXPECT_TRUE(Prefs(file).All().empty());
    EXPECT_EQ(Listing(), (std::vector<fs::path>{"prefs.json"}));  // no temporary left behind
}

TEST_F(PrefsFiles, TheFileIsTheJsonLibrarysLayoutAndAShorterWriteLeavesNothingBehind) {
    // The texts these files were first written with: the library's dump with an indent of two.
    auto library = [](const Prefs::Entries& entries) {
        // Starts as an object because a default json value is null, and the case without entries
        // would then dump as null instead of {}.
        nlohmann::json j = nlohmann::json::object();
        for (auto& [k, v] : entries) j[k] = v;
        // The false leaves Greek letters unescaped. The replace handler turns a byte that is not
        // valid UTF-8, such as the \xff below, into the replacement character, where the default
        // handler would throw.
        return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    };
    // Covers no entries at all, nested quotes, a tab in a key, a control character, and a byte
    // that is not valid UTF-8.
    const Prefs::Entries cases[] = {
        {},
        {{"snapshot", Snapshot}},
        {{"a", ""}, {"b\tkey", "line\nnext \x01"}, {"settings", "{\"MuteMusic\":false}"}, {"zz", "Ωμέγα \xff"}},
    };
    for (const auto& entries : cases) EXPECT_EQ(FilePrefsBackend::ToText(entries), library(entries));

    FilePrefsBackend backend(file);
    // The long text goes first on purpose: were the file overwritten in place without being cut,
    // the tail of the 5000 characters would still follow the shorter text.
    ASSERT_TRUE(backend.Save({{"snapshot", std::string(5000, 'x')}, {"snapshot.play_time", "123.5"}}));
    const Prefs::Entries shorter{{"snapshot", Snapshot}};
    ASSERT_TRUE(backend.Save(shorter));
    EXPECT_EQ(Read(file), library(shorter));
}

TEST(Prefs, NumbersReadFromTextOrFallBack) {
    struct Case {
        const char* text;
        std::optional<int> asInt;
        std::optional<float> asFloat;
    };
    // The whole text has to be a number: "12abc" and " 7" give neither kind. "2.5" is a float but
    // no int, and 99999999999 lies above the largest 32-bit int, 2147483647, so GetInt falls back
    // while GetFloat still gives 1e11.
    const Case cases[] = {{"12", 12, 12.0f}, {"-3", -3, -3.0f}, {"2.5", {}, 2.5f}, {"12abc", {}, {}},
                          {"", {}, {}},       {" 7", {}, {}},   {"99999999999", {}, 1e11f}};
    Prefs prefs(std::make_unique<MemoryPrefsBackend>());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        prefs.SetString("k", c.text);
        // No text in the table stands for -1, so getting -1 back can only mean the fallback was
        // used.
        EXPECT_EQ(prefs.GetInt("k", -1), c.asInt.value_or(-1));
        EXPECT_EQ(prefs.GetFloat("k", -1.0f), c.asFloat.value_or(-1.0f));
    }
    EXPECT_EQ(prefs.GetInt("missing", 5), 5);
    EXPECT_EQ(prefs.GetString("missing", "d"), "d");
}

TEST_F(PrefsFiles, AWriteInterruptedBeforeTheRenameKeepsTheOldFile) {
    {
        Prefs prefs(file);
        prefs.SetString("snapshot", "old");
        ASSERT_TRUE(prefs.Save());
    }
    const std::string before = Read(file);
    {
        LogCapture log;
        // This store loads "old" from the file, then holds "new" in memory while its save fails at
        // the final step.
        Prefs prefs(std::make_unique<CrashBeforeRename>(file));
        prefs.SetString("snapshot", "new");
        EXPECT_FALSE(prefs.Save());
        EXPECT_TRUE(prefs.HasUnsavedChanges());  // kept for the next attempt
        EXPECT_EQ(log.Count(Log::Level::Warning), 1);
        EXPECT_TRUE(log.Contains(file.string()));
    }
    EXPECT_EQ(Read(file), before);
    // What a real crash leaves: a half-written temporary beside the file. It is not read.
    Write(file.string() + ".tmp-Ab12Cd", "{\"snapshot\": \"ne");
    LogCapture log;
    Prefs after(file);
    EXPECT_EQ(after.GetString("snapshot"), "old");
    // A leftover temporary is a normal trace of a crash, so loading beside one must not warn.
    EXPECT_EQ(log.Count(Log::Level::Warning), 0);
}

TEST_F(PrefsFiles, AnUnreadableFileIsSetAsideWithOneWarningAndTheStoreStartsEmpty) {
    // Among these are a text cut short, a root that is not an object, a value that is not a
    // string, and binary data. The length 6 is needed because the string would otherwise end at
    // the zero byte after four characters. 1e400 is well-formed JSON but too large for a double,
    // which the library reports as out of range rather than as a syntax error.
    const std::string bad[] = {"{\"snapshot\": \"cut off", "", "[\"a\", \"b\"]", "{\"IsAppRated\": 1}",
                               std::string("\x89PNG\0\x01", 6), "{\"snapshot\": 1e400}", "[-1e400]"};
    for (const std::string& text : bad) {
        SCOPED_TRACE(text);
        // Each pass starts without a folder, so the single entry checked below cannot be one set
        // aside in an earlier pass.
        fs::remove_all(dir);
        Write(file, text);
        LogCapture log;
        Prefs prefs(file);
        EXPECT_TRUE(prefs.All().empty());
        EXPECT_EQ(log.Count(Log::Level::Warning), 1);
        EXPECT_TRUE(log.Contains(file.string()));
        auto names = Listing();
        // One entry means the bad file was moved, not copied: nothing is left under its old name.
        ASSERT_EQ(names.size(), 1u);
        // rfind with position 0 matches only at the start, so this tests the prefix and leaves the
        // rest of the name open.
        EXPECT_EQ(names[0].string().rfind("prefs.json.bad-", 0), 0u);
        EXPECT_EQ(Read(file.parent_path() / names[0]), text);  // kept byte for byte

        // With the bad file out of the way the path is free again, and the same store can save
        // without being reopened.
        prefs.SetString("snapshot", "fresh");
        EXPECT_TRUE(prefs.Save());
        EXPECT_EQ(Prefs(file).GetString("snapshot"), "fresh");
    }
}

TEST_F(PrefsFiles, ParseErrorsNameThePlace) {
    struct Case {
        const char* text;
        const char* place;
    };
    const Case cases[] = {{"{\n  \"a\": \"1\",\n  \"b\": oops\n}", "line 3"},
                          {"{\n  \"a\": \"1\",\n  \"b\": 1e400\n}", "line 3, column 12"},
                          {"{\"a\": -1e400}", "line 1, column 12"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        fs::remove_all(dir);
        Write(file, c.text);
        LogCapture log;
        Prefs prefs(file);
        EXPECT_TRUE(log.Contains(c.place)) << log.Text();
    }
}

// Unix sockets are a kind of file no write of ours makes: a server of some other program.
static bool MakeSocket(const fs::path& p) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", p.c_str());
    // Binding is what creates the entry in the file system, and it is tried only with a valid
    // descriptor.
    bool ok = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    // Closing the descriptor does not remove the bound path, so a socket file stays behind for the
    // test to find.
    if (fd >= 0) ::close(fd);
    return ok;
}

TEST_F(PrefsFiles, WhatIsNotAReadableFileIsNeverReadMovedOrOverwritten) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* reason;
    };
    // Each case builds its obstacle at the path it is given. The folder case does so by writing a
    // file below that path, which makes the path itself a folder.
    const Case cases[] = {
        {"a folder", [](const fs::path& p) { Write(p / "inside.txt", "mine"); }, "is a folder, not a file"},
        {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "is a pipe"},
        {"a socket", [](const fs::path& p) { ASSERT_TRUE(MakeSocket(p)); }, "is a socket"},
        {"a link to a folder",
         [](const fs::path& p) {
             // The target stands beside the link, inside the tree compared before and after, so a
             // change to the names in it would show up as well.
             Write(p.parent_path() / "target" / "inside.txt", "mine");
             fs::create_directory_symlink(p.parent_path() / "target", p);
         },
         "is a folder"},
        {"a link to a device", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }, "is a device"},
        {"a file inside a file", [](const fs::path& p) { Write(p.parent_path(), "mine"); }, "is a file, not a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(file.parent_path());
        const bool nested = std::string(c.what) == "a file inside a file";
        // The case writes a plain file at the parent of this path, so "plain" is a file exactly
        // where the path needs a folder.
        const fs::path at = nested ? file.parent_path() / "plain" / "prefs.json" : file;
        c.make(at);
        std::vector<std::pair<std::string, fs::file_type>> before;
        // symlink_status describes the link itself, not its target, so a link replaced by a
        // regular file would be noticed.
        for (auto& e : fs::recursive_directory_iterator(dir)) before.emplace_back(e.path().string(), e.symlink_status().type());

        std::string why;
        // Asked directly first, the check gives its reason through the second argument. The log of
        // the store must then carry the same reason.
        EXPECT_FALSE(FilePrefsBackend::CheckPlace(at, why));
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        LogCapture log;
        Prefs prefs(at);
        EXPECT_TRUE(prefs.All().empty());
        prefs.SetString("snapshot", "new");
        EXPECT_FALSE(prefs.Save());
        // One warning covers both the refused load and the failed save.
        EXPECT_EQ(log.Count(Log::Level::Warning), 1) << log.Text();
        EXPECT_TRUE(log.Contains(c.reason)) << log.Text();

        std::vector<std::pair<std::string, fs::file_type>> after;
        for (auto& e : fs::recursive_directory_iterator(dir)) after.emplace_back(e.path().string(), e.symlink_status().type());
        // Same paths and same kinds: nothing was set aside, no temporary was left, and the
        // obstacle still stands.
        EXPECT_EQ(after, before);
    }
}

TEST_F(PrefsFiles, AFileTheGameMayNotReadIsLeftAlone) {
    // Root passes over permission bits, so the unreadable file this test needs cannot be made for
    // it.
    if (::geteuid() == 0) GTEST_SKIP() << "every file is readable to root";
    Write(file, "{\"snapshot\": \"theirs\"}");
    fs::permissions(file, fs::perms::none);
    std::string why;
    EXPECT_FALSE(FilePrefsBackend::CheckPlace(file, why));
    EXPECT_NE(why.find("cannot be read"), std::string::npos) << why;
    {
        LogCapture log;
        Prefs prefs(file);
        prefs.SetString("snapshot", "mine");
        EXPECT_FALSE(prefs.Save());
    }
    // Read access has to come back before the content can be compared. The listing then shows that
    // the file was not set aside like a damaged one.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Listing(), (std::vector<fs::path>{"prefs.json"}));
    EXPECT_EQ(Read(file), "{\"snapshot\": \"theirs\"}");
}

// A temporary counts as ours only if it is a regular file named after the prefs file, then ".tmp-"
// and exactly six letters or digits.
TEST_F(PrefsFiles, TemporariesOfInterruptedWritesAreRemovedAtLoadAndNothingElse) {
    Write(file, "{\"snapshot\": \"kept\"}");
    const fs::path folder = file.parent_path();
    Write(folder / "prefs.json.tmp-Ab12Cd", "{\"snapshot\": \"ne");  // ours: removed
    Write(folder / "prefs.json.tmp-zz99ZZ", "");                     // ours: removed
    // Five characters, one short. The three after it fail by an extra ending, a dash among the
    // six, and another file's name.
    Write(folder / "prefs.json.tmp-Ab12C", "x");                      // not what a write makes
    Write(folder / "prefs.json.tmp-Ab12Cd.keep", "x");
    Write(folder / "prefs.json.tmp-Ab-2Cd", "x");
    Write(folder / "other.json.tmp-Ab12Cd", "x");
    // "Dir123" has six fitting characters, so only its being a folder spares it.
    fs::create_directories(folder / "prefs.json.tmp-Dir123");  // a folder of that name is not ours
    Write(dir / "elsewhere.txt", "theirs");
    // "Link12" fits as well, so it is the kind of entry that spares the link. The read at the end
    // shows that its target was not touched either.
    fs::create_symlink(dir / "elsewhere.txt", folder / "prefs.json.tmp-Link12");
    LogCapture log;
    Prefs prefs(file);
    EXPECT_EQ(prefs.GetString("snapshot"), "kept");
    EXPECT_EQ(log.Count(Log::Level::Warning), 0);
    EXPECT_EQ(Listing(), (std::vector<fs::path>{"other.json.tmp-Ab12Cd", "prefs.json", "prefs.json.tmp-Ab-2Cd",
                                                "prefs.json.tmp-Ab12C", "prefs.json.tmp-Ab12Cd.keep",
                                                "prefs.json.tmp-Dir123", "prefs.json.tmp-Link12"}));
    EXPECT_EQ(Read(dir / "elsewhere.txt"), "theirs");
}

TEST(Prefs, UserDataFolderFollowsTheXdgRules) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // An absolute XDG_DATA_HOME is used as it stands. A relative one is ignored in favour of
    // .local/share under HOME, and with neither variable set the result is an empty path.
    const Case cases[] = {{"/data", "/home/u", "/data/stackade"},
                          {"relative", "/home/u", "/home/u/.local/share/stackade"},
                          {nullptr, "/home/u", "/home/u/.local/share/stackade"},
                          {"", "/home/u", "/home/u/.local/share/stackade"},
                          {nullptr, nullptr, ""}};
    // Copies the value, because the pointer from getenv may no longer hold after setenv or
    // unsetenv. An empty optional records that the variable was not set.
    auto keep = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    // A null value removes the variable; otherwise the 1 makes setenv replace the present value.
    auto put = [](const char* name, const char* v) { v ? ::setenv(name, v, 1) : ::unsetenv(name); };
    auto xdg = keep("XDG_DATA_HOME"), home = keep("HOME");
    for (const Case& c : cases) {
        put("XDG_DATA_HOME", c.xdg);
        put("HOME", c.home);
        // A failed EXPECT lets the loop go on, so the environment is still restored below. An
        // ASSERT would return before that.
        EXPECT_EQ(UserDataFolder(), fs::path(c.expected));
    }
    // The environment belongs to the whole process, so later tests would otherwise see the last
    // case.
    put("XDG_DATA_HOME", xdg ? xdg->c_str() : nullptr);
    put("HOME", home ? home->c_str() : nullptr);
}
