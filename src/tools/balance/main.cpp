// stackade-balance: the designers' balance sheets to the game's configuration records and back.
//
//   stackade-balance import --sheets DIR --out DIR [--separator tab|comma]
//   stackade-balance export --data DIR --sheets DIR
//
// A fault is one line on stderr naming the file, row and column; the exit code is then 1 and
// nothing has been written. Wrong arguments print the usage and exit with 2.
#include <cstring>
#include <iostream>
#include <map>
#include <string>

#include "tools/balance/BalanceSheets.h"

namespace {

int Usage() {
    std::cerr << "usage: stackade-balance import --sheets DIR --out DIR [--separator tab|comma]\n"
                 "       stackade-balance export --data DIR --sheets DIR\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    std::map<std::string, std::string> options;
    for (int i = 2; i < argc; i += 2) {
        if (i + 1 >= argc || std::strncmp(argv[i], "--", 2) != 0) return Usage();
        options[argv[i] + 2] = argv[i + 1];
    }
    auto take = [&](const char* name) {
        auto it = options.find(name);
        if (it == options.end()) return std::string();
        std::string v = it->second;
        options.erase(it);
        return v;
    };
    try {
        if (command == "import") {
            const std::string sheets = take("sheets"), out = take("out");
            const std::string separator = options.count("separator") ? take("separator") : "tab";
            if (sheets.empty() || out.empty() || !options.empty() || (separator != "tab" && separator != "comma"))
                return Usage();
            tools::BalanceSheets::Import(sheets, out, separator == "tab" ? '\t' : ',');
            std::cout << "stackade-balance: " << out << " filled from " << sheets << "\n";
            return 0;
        }
        if (command == "export") {
            const std::string data = take("data"), sheets = take("sheets");
            if (data.empty() || sheets.empty() || !options.empty()) return Usage();
            tools::BalanceSheets::Export(data, sheets);
            std::cout << "stackade-balance: the sheets of " << data << " written to " << sheets << "\n";
            return 0;
        }
    } catch (const std::exception& e) {
        std::cerr << "stackade-balance: " << e.what() << "\n";
        return 1;
    }
    return Usage();
}
