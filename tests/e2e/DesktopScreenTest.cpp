// The desktop program in a real window under Xvfb, driven by the mouse: the picture shows
// the scene and the money counter, and dragging the joystick walks the player over coins.
#include <gtest/gtest.h>

#include <stb_image.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "support/TempDataDir.h"

namespace {
struct Image {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* At(int x, int yFromTop) const { return &rgb[(static_cast<std::size_t>(yFromTop) * w + x) * 3]; }
};
Image LoadPng(const std::string& path) {
    Image img;
    int n = 0;
    unsigned char* data = stbi_load(path.c_str(), &img.w, &img.h, &n, 3);
    if (data) {
        img.rgb.assign(data, data + static_cast<std::size_t>(img.w) * img.h * 3);
        stbi_image_free(data);
    }
    return img;
}
// Distinct colours (quantised) in a region: a one-colour or blank picture has very few.
std::size_t Colours(const Image& img, int x0, int y0, int x1, int y1) {
    std::set<int> seen;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const unsigned char* p = img.At(x, y);
            seen.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
        }
    return seen.size();
}
}  // namespace

TEST(DesktopScreen, DrawsThePlayAndTheJoystickWalksThePlayer) {
    testing_support::TempDir tmp;
    std::string cmd = std::string(STACKADE_SOURCE_DIR) + "/tests/screens/play-desktop.sh " + STACKADE_BIN_DIR +
                      "/stackade " + tmp.Path().string() + " >/dev/null 2>&1";
    int status = std::system(cmd.c_str());
    int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code == 77) GTEST_SKIP() << "no Xvfb or xdotool";
    ASSERT_EQ(code, 0);

    Image shot = LoadPng(tmp / "shot.png");
    ASSERT_GT(shot.w, 0) << "no screenshot";
    EXPECT_GT(Colours(shot, 0, 0, shot.w, shot.h), 40u);  // a scene, not a blank frame
    // The money counter sits at the top left: a dark plate with a bright number on it.
    const int cx0 = shot.w * 3 / 100, cx1 = shot.w * 33 / 100, cy0 = shot.h * 2 / 100, cy1 = shot.h * 7 / 100;
    int bright = 0;
    for (int y = cy0; y < cy1; ++y)
        for (int x = cx0; x < cx1; ++x) {
            const unsigned char* p = shot.At(x, y);
            bright += p[0] > 230 && p[1] > 230 && p[2] > 230;
        }
    EXPECT_GT(bright, 30) << "no money counter text";
    EXPECT_GT(Colours(shot, cx0, cy0, cx1, cy1), 4u);

    nlohmann::json dump;
    std::ifstream(tmp / "dump.json") >> dump;
    ASSERT_TRUE(dump.contains("player")) << dump.dump();
    EXPECT_EQ(dump["state"], "Play");
    EXPECT_GT(dump["player"]["pos"][2].get<double>(), -5.0) << "the player did not walk north";
    EXPECT_GT(dump["soft"].get<double>(), 50.0) << "no coin picked up";
}
