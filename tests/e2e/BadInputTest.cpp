// Bad preferences, options and scripts given to the real executable: each gets its exit code
// and one line that says what is wrong, and nothing at a refused path is read, moved or
// written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/Headless.h"
#include "support/TempDataDir.h"

using testing_support::GameRun;
using testing_support::ReadJson;
using testing_support::RunGame;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {
// Every path under the folder with its kind and, for files, its text.
std::vector<std::string> Snapshot(const fs::path& root) {
    // The default iterator options list a symlinked folder as an entry but do not descend into it,
    // so what lies behind a link is recorded only where it is also reached by its real path.
    std::vector<std::string> out;
    for (auto& e : fs::recursive_directory_iterator(root)) {
        // symlink_status looks at the link itself where status would follow it, so a link that got
        // replaced by a plain folder or file shows up as a different type number.
        std::string line = e.path().string() + " " + std::to_string(static_cast<int>(e.symlink_status().type()));
        // Only regular files are opened: reading a pipe that nobody writes to would block the
        // test.
        if (e.symlink_status().type() == fs::file_type::regular) {
            std::ifstream in(e.path(), std::ios::binary);
            std::ostringstream s;
            s << in.rdbuf();
            line += " " + s.str();
        }
        out.push_back(line);
    }
    // Directory iteration has no promised order, so two snapshots of the same folder compare equal
    // only once sorted.
    std::sort(out.begin(), out.end());
    return out;
}

// Single quotes keep an argument with spaces in one piece. Nothing is escaped, so the text must
// not hold a single quote itself.
std::string Quote(const std::string& s) { return "'" + s + "'"; }

// The temporary stream is destroyed at the end of the statement, which flushes and closes the file
// before the game is started. An existing file is replaced.
void WriteFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// One row of the table below: setup prepares the folder and returns the command line, the other
// fields say what the run must answer.
struct Case {
    std::string what;
    // Makes what the case needs in the scratch folder; answers the arguments.
    std::function<std::string(const TempDir&)> setup;
    int exitCode;
    // Looked for as a part of the first output line, not as the whole of it. The scratch folder's
    // path differs from run to run, so a row writes FOLDER in its place; only the first FOLDER is
    // filled in.
    std::string message;
};

// A run with a good preferences file in the scratch folder and the script line given.
std::function<std::string(const TempDir&)> Script(const std::string& line, const std::string& more = "") {
    // Captures by copy, because the returned function runs after the parameters it uses are gone.
    // The prefs.json it names is not created here, so the snapshot check also demands that a
    // refused run leaves none behind.
    return [=](const TempDir& t) {
        // The case's line is the first of the script, hence the "script.txt:1" in the expected
        // messages.
        WriteFile(t / "script.txt", line + "\n");
        return "--frames 60 --prefs " + Quote(t / "prefs.json") + " --script " + Quote(t / "script.txt") + more;
    };
}
std::function<std::string(const TempDir&)> Args(const std::string& args) {
    // The case's own options come first. For "--frames 99999999999" the game gets that and then
    // "--frames 60", so the bad value has to be refused even though a good one follows.
    return [=](const TempDir& t) { return args + " --frames 60 --prefs " + Quote(t / "prefs.json"); };
}
}  // namespace

TEST(BadInput, RefusedBeforeAnythingIsTouchedWithExitCode2) {
    const Case cases[] = {
        // The preferences path.
        {"a folder",
         [](const TempDir& t) {
             fs::create_directories(t.Path() / "folder");
             // A file inside gives the snapshot something to miss if the folder were moved aside
             // or emptied.
             WriteFile(t.Path() / "folder" / "mine.txt", "mine");
             return "--prefs " + Quote(t / "folder");
         },
         2, "preferences " + std::string("FOLDER/folder: is a folder, not a file")},
        {"a pipe",  // once blocked the start for ever
         [](const TempDir& t) {
             ::mkfifo((t / "pipe").c_str(), 0600);
             return "--prefs " + Quote(t / "pipe");
         },
         2, "FOLDER/pipe: is a pipe, not a file"},
        {"a link to a folder",
         [](const TempDir& t) {
             fs::create_directories(t.Path() / "folder");
             WriteFile(t.Path() / "folder" / "mine.txt", "mine");
             fs::create_directory_symlink(t.Path() / "folder", t.Path() / "link");
             return "--prefs " + Quote(t / "link");
         },
         2, "FOLDER/link: is a folder, not a file"},
        {"a file for a folder",
         [](const TempDir& t) {
             WriteFile(t.Path() / "plain", "mine");
             return "--prefs " + Quote(t / "plain/prefs.json");
         },
         2, "its folder FOLDER/plain is a file, not a folder"},
        {"a name ending in a slash", [](const TempDir& t) { return "--prefs " + Quote(t / "new/"); }, 2,
         "names a folder, not a file"},
        {"an empty name", [](const TempDir&) { return std::string("--prefs ''"); }, 2,
         "option --prefs needs a value, got an empty one"},
        // Options.
        {"an unknown option", Args("--frobnicate"), 2, "unknown option \"--frobnicate\""},
        {"seconds: text", Args("--seconds abc"), 2, "--seconds needs a number of seconds from 0 to 1000000"},
        {"seconds: nan", Args("--seconds nan"), 2, "got \"nan\""},
        {"seconds: inf", Args("--seconds inf"), 2, "got \"inf\""},
        {"seconds: too long", Args("--seconds 1e20"), 2, "got \"1e20\""},
        {"seconds: hexadecimal", Args("--seconds 0x10"), 2, "got \"0x10\""},
        {"seconds: a space", Args("--seconds ' 2'"), 2, "got \" 2\""},
        {"seconds: negative", Args("--seconds -1"), 2, "got \"-1\""},
        {"frames: too many", Args("--frames 99999999999"), 2, "--frames needs a whole number from 0 to 60000000"},
        {"set: unknown name", Args("--set Foo=true"), 2, "--set Foo: unknown setting"},
        {"set: unknown value", Args("--set DevBuild=maybe"), 2, "--set DevBuild: expected true or false, got \"maybe\""},
        {"set: a number", Args("--set Volume=3"), 2, "--set Volume: unknown setting"},
        // Scripts.
        {"a folder for a script",
         [](const TempDir& t) {
             fs::create_directories(t.Path() / "scripts");
             return "--frames 60 --prefs " + Quote(t / "prefs.json") + " --script " + Quote(t / "scripts");
         },
         2, "FOLDER/scripts: is a folder, not a script"},
        {"a missing script",
         [](const TempDir& t) { return "--frames 60 --prefs " + Quote(t / "prefs.json") + " --script " + Quote(t / "none"); },
         2, "FOLDER/none: cannot open the script (No such file or directory)"},
        {"an unknown action", Script(R"({"t": 1, "fly": true})"), 2, "script.txt:1: unknown action \"fly\""},
        {"no time", Script(R"({"joystick": [0, 1]})"), 2, "script.txt:1: needs \"t\""},
        {"not JSON", Script("not json"), 2, "script.txt:1: not JSON (parse error at line 1, column 2"},
        {"a time out of range", Script(R"({"t": 1e400, "release": true})"), 2,
         "script.txt:1: not JSON (number overflow parsing '1e400')"},
        {"not an object", Script("[1, 2]"), 2, "script.txt:1: not a JSON object"},
        {"a short joystick", Script(R"({"t": 1, "joystick": [0]})"), 2, "script.txt:1: \"joystick\" needs [x, y]"},
        {"a joystick past its rim", Script(R"({"t": 1, "joystick": [1e30, 0]})"), 2,
         "script.txt:1: \"joystick\" needs [x, y], each from -1 to 1"},
        {"a teleport past any float", Script(R"({"t": 1, "teleport": [1e39, 0]})"), 2,
         "script.txt:1: \"teleport\" needs [x, z]"},
        {"an unknown key", Script(R"({"t": 1, "key": "NoSuchKey"})"), 2, "script.txt:1: unknown key \"NoSuchKey\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir tmp;
        // Setup has to run before the first snapshot, or the files it makes would count as
        // changes.
        const std::string args = c.setup(tmp);
        const auto before = Snapshot(tmp.Path());
        GameRun r = RunGame(args);
        EXPECT_EQ(r.exitCode, c.exitCode) << args << "\n" << r.output;
        std::string message = c.message;
        // 6 is the length of "FOLDER". With a scratch folder /tmp/x, "FOLDER/none: cannot open"
        // becomes "/tmp/x/none: cannot open".
        if (auto at = message.find("FOLDER"); at != std::string::npos) message.replace(at, 6, tmp.Path().string());
        // One line, then at most the usage text.
        const std::size_t eol = r.output.find('\n');
        // Without a newline eol is npos and substr(0, eol) takes the whole output, so a single
        // unterminated line is checked too.
        EXPECT_NE(r.output.substr(0, eol).find(message), std::string::npos) << args << "\n" << r.output;
        // The npos case needs its own branch: npos + 1 wraps to 0 and would give the whole output
        // back as the rest.
        const std::string rest = eol == std::string::npos ? "" : r.output.substr(eol + 1);
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_TRUE(rest.empty() || rest.rfind("usage: ", 0) == 0) << r.output;
        EXPECT_EQ(Snapshot(tmp.Path()), before) << "nothing in the scratch folder changed";
    }
}

TEST(BadInput, PreferencesWithNumbersOutOfRangeAreSetAsideAndTheGameStarts) {
    // 1e400 is valid JSON syntax but lies beyond the largest double, about 1.8e308. The second
    // text puts the bad number after a good key, so the failure comes midway through the object.
    for (const std::string text : {"{\"snapshot\": 1e400}", "{\"snapshot\": \"x\", \"IsAppRated\": -1e400}"}) {
        SCOPED_TRACE(text);
        TempDir tmp;
        WriteFile(tmp / "prefs.json", text);
        // An interrupted write left its temporary behind: it goes at the start.
        WriteFile(tmp / "prefs.json.tmp-Ab12Cd", "{\"snapshot\": \"ha");
        GameRun r = RunGame("--seconds 1 --prefs " + Quote(tmp / "prefs.json") + " --dump " + Quote(tmp / "out.json"));
        ASSERT_EQ(r.exitCode, 0) << r.output;
        // The check stops before the column number, which differs between the two texts.
        EXPECT_NE(r.output.find("preferences " + (tmp / "prefs.json") + ": line 1, column "), std::string::npos)
            << r.output;
        EXPECT_NE(r.output.find("number overflow"), std::string::npos) << r.output;
        EXPECT_EQ(ReadJson(tmp / "out.json")["level"], 1);

        std::vector<std::string> aside;
        for (auto& e : fs::directory_iterator(tmp.Path()))
            if (e.path().filename().string().rfind("prefs.json.bad-", 0) == 0) aside.push_back(e.path());
        // Asserted, not just expected, because aside[0] is read next. The name is searched by
        // prefix since its ending is not known beforehand.
        ASSERT_EQ(aside.size(), 1u);
        std::ifstream in(aside[0], std::ios::binary);
        std::ostringstream kept;
        kept << in.rdbuf();
        // The rejected file must survive byte for byte under its new name.
        EXPECT_EQ(kept.str(), text);
        EXPECT_FALSE(fs::exists(tmp / "prefs.json.tmp-Ab12Cd"));
    }
}

TEST(BadInput, WhatFailsWhileRunningIsReported) {
    TempDir tmp;
    fs::create_directories(tmp.Path() / "folder");
    // Once landed, a teleport off the ground is refused and the player stays where they stand.
    std::ofstream(tmp / "far.txt") << R"({"t": 6, "dump": ")" << (tmp / "before.json") << "\"}\n"
                                   << R"({"t": 6.1, "teleport": [1e30, 0]})" << "\n"
                                   << R"({"t": 6.2, "dump": ")" << (tmp / "folder") << "\"}\n";
    // The script's last step is at 6.2 s, so 6.5 s lets all three run before the final dump is
    // taken.
    GameRun r = RunGame("--seconds 6.5 --script " + Quote(tmp / "far.txt") + " --prefs " + Quote(tmp / "prefs.json") +
                        " --dump " + Quote(tmp / "after.json"));
    // Unlike the refusals above with code 2, this run goes on to its end, writes after.json and
    // only then answers with 1.
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("far.txt:2: teleport: the point is off the ground (x from -60 to 60, z from -60 to 60)"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find(tmp / "folder" + ": cannot write the state dump (Is a directory)"), std::string::npos)
        << r.output;
    auto before = ReadJson(tmp / "before.json"), after = ReadJson(tmp / "after.json");
    ASSERT_TRUE(before.contains("player")) << before.dump();
    // Indices 0 and 2 are x and z, the two coordinates a teleport gives; the height is not
    // compared.
    for (int i : {0, 2}) EXPECT_NEAR(after["player"]["pos"][i].get<double>(), before["player"]["pos"][i].get<double>(), 1e-3);

    // A Linux device that opens normally and fails each write with "no space left", so the error
    // appears only when the dump is written or flushed. Systems without it skip this part.
    if (fs::exists("/dev/full")) {
        GameRun full = RunGame("--frames 5 --prefs " + Quote(tmp / "prefs.json") + " --dump /dev/full");
        EXPECT_EQ(full.exitCode, 1) << full.output;
        EXPECT_NE(full.output.find("/dev/full: cannot write the state dump (No space left on device)"), std::string::npos)
            << full.output;
    }
}
