// The balance report's numbers, from two small traces written by hand: one run wins the
// first level after buying two pads and one death, the other never wins and dies twice.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "support/TempDataDir.h"

namespace {

const char* WinningRun = R"({"t":0,"level":1,"soft":50,"gate":300,"alive":true,"victory":false,"enemies":0,"wave":0,"for_sale":{"BuyPoint@-6,4":50,"BuyPoint@5,14":60}}
{"t":1,"level":1,"soft":20,"gate":300,"alive":true,"victory":false,"enemies":1,"wave":1,"for_sale":{"BuyPoint@-6,4":20,"BuyPoint@5,14":60}}
{"t":2,"level":1,"soft":0,"gate":300,"alive":true,"victory":false,"enemies":2,"wave":1,"for_sale":{"BuyPoint@5,14":60}}
{"t":3,"level":1,"soft":70,"gate":250,"alive":false,"victory":false,"enemies":2,"wave":1,"for_sale":{"BuyPoint@5,14":60}}
{"t":4,"level":1,"soft":70,"gate":240,"alive":true,"victory":false,"enemies":1,"wave":2,"for_sale":{"BuyPoint@5,14":60}}
{"t":5,"level":1,"soft":10,"gate":260,"alive":true,"victory":true,"enemies":0,"wave":2,"for_sale":{}}
{"t":6,"level":1,"soft":10,"gate":10,"alive":false,"victory":true,"enemies":0,"wave":2,"for_sale":{}}
{"t":7,"level":2,"soft":20,"gate":300,"alive":true,"victory":false,"enemies":0,"wave":0,"for_sale":{}}
)";
// Starts at 10 s: the report counts from the level's first sample.
const char* LosingRun = R"({"t":10,"level":1,"soft":50,"gate":300,"alive":true,"victory":false,"enemies":0,"wave":0,"for_sale":{"BuyPoint@-6,4":50}}
{"t":11,"level":1,"soft":50,"gate":100,"alive":false,"victory":false,"enemies":3,"wave":1,"for_sale":{"BuyPoint@-6,4":50}}
{"t":12,"level":1,"soft":50,"gate":50,"alive":false,"victory":false,"enemies":3,"wave":1,"for_sale":{"BuyPoint@-6,4":50}}
{"t":13,"level":1,"soft":50,"gate":20,"alive":true,"victory":false,"enemies":3,"wave":1,"for_sale":{"BuyPoint@-6,4":50}}
{"t":14,"level":1,"soft":50,"gate":0,"alive":false,"victory":false,"enemies":3,"wave":1,"for_sale":{"BuyPoint@-6,4":50}}
)";

// "level measure station" -> "median min max count"
std::map<std::string, std::string> ReadSummary(const std::string& path) {
    std::map<std::string, std::string> out;
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();  // the csv module ends lines with CR LF
    EXPECT_EQ(line, "data,level,measure,station,median,min,max,count");
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Station names hold a comma and come quoted.
        std::vector<std::string> f(1);
        bool quoted = false;
        for (char c : line) {
            if (c == '"') quoted = !quoted;
            else if (c == ',' && !quoted) f.emplace_back();
            else f.back() += c;
        }
        while (f.size() < 8) f.push_back("");
        out[f[1] + " " + f[2] + " " + f[3]] = f[4] + " " + f[5] + " " + f[6] + " " + f[7];
    }
    return out;
}

}  // namespace

TEST(BalanceReport, NumbersFromHandMadeTraces) {
    testing_support::TempDir tmp;
    std::filesystem::create_directories(tmp.Path() / "traces" / "shipped");
    std::ofstream(tmp / "traces/shipped/seed-1.jsonl") << WinningRun;
    std::ofstream(tmp / "traces/shipped/seed-2.jsonl") << LosingRun;
    const std::string cmd = "python3 " + std::string(STACKADE_SOURCE_DIR) + "/scripts/balance --from-traces " +
                            tmp / "traces" + " --out " + tmp / "out" + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    auto s = ReadSummary(tmp / "out/summary.csv");
    const std::pair<const char*, const char*> expected[] = {
        {"1 win_rate ", "0.5   2"},
        {"1 length ", "5 5 5 1"},
        // The lowest health while playing: the helicopter's leaving after the victory is not play.
        {"1 lowest_gate ", "120 0 240 2"},
        {"1 deaths ", "1.5 1 2 2"},
        {"1 affordable BuyPoint@-6,4", "0 0 0 2"},
        {"1 bought BuyPoint@-6,4", "2 2 2 1"},
        {"1 affordable BuyPoint@5,14", "3 3 3 1"},
        {"1 bought BuyPoint@5,14", "5 5 5 1"},
        {"2 win_rate ", "0   2"},
        {"2 length ", "   0"},
    };
    for (const auto& [key, value] : expected) EXPECT_EQ(s[key], value) << key;
    // The page holds its plots itself: nothing to fetch on a phone.
    std::ifstream page(tmp / "out/index.html");
    std::stringstream html;
    html << page.rdbuf();
    EXPECT_NE(html.str().find("<svg"), std::string::npos);
    EXPECT_NE(html.str().find("width=device-width"), std::string::npos);
    EXPECT_EQ(html.str().find("src=\"http"), std::string::npos);
}
