#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/DataVersion.h"
#include "support/TempDataDir.h"

// A recording made in the page (its data with the font baked) replays on the desktop's data
// (with the TTF) without a warning; any other difference in the data tells.
TEST(DataVersion, TheFontFolderDoesNotCountAnyOtherFileDoes) {
    testing_support::TempDir a, b;
    for (const auto* dir : {&a, &b}) {
        std::filesystem::create_directories(dir->Path() / "fonts");
        std::filesystem::create_directories(dir->Path() / "levels");
        std::ofstream(*dir / "levels/Level1.json") << R"({"waves": 3})";
    }
    std::ofstream(a / "fonts/Font.ttf") << "outlines";
    std::ofstream(b / "fonts/Font.json") << "an atlas";
    const std::string version = app::DataVersion(a.Path().string());
    EXPECT_EQ(version.size(), 16u);
    EXPECT_EQ(app::DataVersion(b.Path().string()), version);
    std::filesystem::create_directories(b.Path() / "levels" / "fonts");
    std::ofstream(b / "levels/fonts/x.json") << "{}";
    EXPECT_NE(app::DataVersion(b.Path().string()), version) << "only the top fonts/ folder is left out";
    std::ofstream(a / "levels/Level1.json") << R"({"waves": 4})";
    EXPECT_NE(app::DataVersion(a.Path().string()), version);
}
