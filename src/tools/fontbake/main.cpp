// stackade-fontbake: the game's font baked into a distance-field atlas of the characters its
// texts use (the build runs it; the game ships the atlas, not the font).
//
//   stackade-fontbake --font FILE.ttf --data DIR --out DIR
//
// Writes OUT/<font>.png and OUT/<font>.json. A fault (the font unreadable, a text table not
// JSON, a character the font lacks) is one line on stderr naming the file or the character;
// the exit code is then 1 and the atlas already there is left as it was. Wrong arguments
// print the usage and exit with 2.
#include <cstring>
#include <exception>
#include <iostream>
#include <map>
#include <string>

#include "tools/fontbake/FontBaker.h"

int main(int argc, char** argv) {
    std::map<std::string, std::string> options;
    bool pairs = argc % 2 == 1;
    for (int i = 1; pairs && i < argc; i += 2) {
        pairs = std::strncmp(argv[i], "--", 2) == 0;
        options[argv[i] + 2] = argv[i + 1];
    }
    if (!pairs || options.size() != 3 || !options.count("font") || !options.count("data") || !options.count("out")) {
        std::cerr << "usage: stackade-fontbake --font FILE.ttf --data DIR --out DIR\n";
        return 2;
    }
    try {
        tools::FontBaker baker;
        baker.AddAscii();
        baker.AddTextTables(options["data"]);
        baker.Bake(options["font"], options["out"]);
        std::cout << "stackade-fontbake: " << baker.Characters().size() << " characters of " << options["data"]
                  << " baked into " << options["out"] << "\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "stackade-fontbake: " << e.what() << "\n";
        return 1;
    }
}
