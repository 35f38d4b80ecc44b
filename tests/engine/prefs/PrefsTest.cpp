#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/prefs/FilePrefsBackend.h"
#include "engine/prefs/MemoryPrefsBackend.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/UserDataFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
struct PrefsFiles : testing::Test {
    fs::path dir;
    fs::path file;
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("stackade-prefs-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        file = dir / "sub" / "prefs.json";  // the folder does not exist yet
    }
    void TearDown() override { fs::remove_all(dir); }

    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void Write(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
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
    bool Replace(const fs::path&, const fs::path&) override { return false; }
};

const std::string Snapshot = "{\"Level\":3,\"Text\":\"a \\\"quoted\\\" line\\nnext\",\"Name\":\"Ωμέγα\"}";
}  // namespace

TEST_F(PrefsFiles, ValuesSurviveAWriteAndAReload) {
    {
        Prefs prefs(file);
        EXPECT_FALSE(prefs.HasKey("snapshot"));
        prefs.SetString("snapshot", Snapshot);
        prefs.SetInt("IsAppRated", -42);
        prefs.SetFloat("volume", 0.1f);
        prefs.SetString("gone", "x");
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
    EXPECT_TRUE(Prefs(file).All().empty());
    EXPECT_EQ(Listing(), (std::vector<fs::path>{"prefs.json"}));  // no temporary left behind
}

TEST(Prefs, NumbersReadFromTextOrFallBack) {
    struct Case {
        const char* text;
        std::optional<int> asInt;
        std::optional<float> asFloat;
    };
    const Case cases[] = {{"12", 12, 12.0f}, {"-3", -3, -3.0f}, {"2.5", {}, 2.5f}, {"12abc", {}, {}},
                          {"", {}, {}},       {" 7", {}, {}},   {"99999999999", {}, 1e11f}};
    Prefs prefs(std::make_unique<MemoryPrefsBackend>());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        prefs.SetString("k", c.text);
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
    EXPECT_EQ(log.Count(Log::Level::Warning), 0);
}

TEST_F(PrefsFiles, AnUnreadableFileIsSetAsideWithOneWarningAndTheStoreStartsEmpty) {
    const std::string bad[] = {"{\"snapshot\": \"cut off", "", "[\"a\", \"b\"]", "{\"IsAppRated\": 1}",
                               std::string("\x89PNG\0\x01", 6)};
    for (const std::string& text : bad) {
        SCOPED_TRACE(text);
        fs::remove_all(dir);
        Write(file, text);
        LogCapture log;
        Prefs prefs(file);
        EXPECT_TRUE(prefs.All().empty());
        EXPECT_EQ(log.Count(Log::Level::Warning), 1);
        EXPECT_TRUE(log.Contains(file.string()));
        auto names = Listing();
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(names[0].string().rfind("prefs.json.bad-", 0), 0u);
        EXPECT_EQ(Read(file.parent_path() / names[0]), text);  // kept byte for byte

        prefs.SetString("snapshot", "fresh");
        EXPECT_TRUE(prefs.Save());
        EXPECT_EQ(Prefs(file).GetString("snapshot"), "fresh");
    }
}

TEST_F(PrefsFiles, ParseErrorsNameThePlace) {
    Write(file, "{\n  \"a\": \"1\",\n  \"b\": oops\n}");
    LogCapture log;
    Prefs prefs(file);
    EXPECT_TRUE(log.Contains("line 3")) << log.Text();
}

TEST(Prefs, UserDataFolderFollowsTheXdgRules) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {{"/data", "/home/u", "/data/stackade"},
                          {"relative", "/home/u", "/home/u/.local/share/stackade"},
                          {nullptr, "/home/u", "/home/u/.local/share/stackade"},
                          {"", "/home/u", "/home/u/.local/share/stackade"},
                          {nullptr, nullptr, ""}};
    auto keep = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto put = [](const char* name, const char* v) { v ? ::setenv(name, v, 1) : ::unsetenv(name); };
    auto xdg = keep("XDG_DATA_HOME"), home = keep("HOME");
    for (const Case& c : cases) {
        put("XDG_DATA_HOME", c.xdg);
        put("HOME", c.home);
        EXPECT_EQ(UserDataFolder(), fs::path(c.expected));
    }
    put("XDG_DATA_HOME", xdg ? xdg->c_str() : nullptr);
    put("HOME", home ? home->c_str() : nullptr);
}
