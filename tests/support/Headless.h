#pragma once
// Runs the real executable (headless unless asked) and reads what it writes: for the end-to-end tests.
#include <array>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace testing_support {

struct GameRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr
};

// Runs a shell command line and keeps its exit code and what it wrote.
inline GameRun RunCommand(const std::string& cmd) {
    GameRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), buf.size(), p)) r.output += buf.data();
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// `headless` false opens the desktop window (a display is needed).
inline GameRun RunGame(const std::string& args, bool headless = true) {
    return RunCommand(std::string(STACKADE_BIN_DIR) + "/stackade " + (headless ? "--headless " : "") + args + " 2>&1");
}

inline nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    nlohmann::json j;
    if (in) in >> j;
    return j;
}

inline std::vector<nlohmann::json> ReadLines(const std::string& path) {
    std::vector<nlohmann::json> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
}

}  // namespace testing_support
