// The hint hand in a window under Xvfb: at each level's start it shows the first gesture from the
// first tool, drawn over that tool, not hidden under it.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "frontend/run_support.h"
#include "support/test_world.h"

namespace {

using nlohmann::json;

struct HandCase {
    int level;
    const char* hand;  // the first hint's hand, under the level's variant that seed 1 picks
};

class HintHandWindow : public ::testing::TestWithParam<HandCase> {};

TEST_P(HintHandWindow, IsDrawnOverTheToolItStartsFrom) {
    ASSERT_TRUE(frontend_test::xvfbInstalled());
    testing_support::TempDir dir;
    const HandCase& c = GetParam();
    // Before the hand sets off it stands on the tool.
    const std::string at = "0.2";
    auto args = [&](const std::string& data) {
        return std::vector<std::string>{"--level", std::to_string(c.level), "--seed", "1",
                                        "--data-dir", (dir.path() / data).string()};
    };
    auto a = args("objects");
    const auto objects = dir.path() / "objects.jsonl";
    a.insert(a.end(), {"--headless", "--objects", objects.string(), "--at", at});
    ASSERT_EQ(frontend_test::runSnipwell(a).exitCode, 0);
    json hand;
    for (const json& o : frontend_test::readObjects(objects))
        if (o["path"] == c.hand) hand = o;
    ASSERT_FALSE(hand.is_null()) << c.hand;
    ASSERT_EQ(hand["active"], true);

    auto s = args("shot");
    const auto png = dir.path() / "shot.png";
    s.insert(s.end(), {"--screenshot", png.string(), "--at", at});
    ASSERT_EQ(frontend_test::runInXvfb(s, 640, 360).exitCode, 0);
    const auto picture = frontend_test::loadScreenshot(png, "hint_hand_level" + std::to_string(c.level) + ".png");
    ASSERT_TRUE(picture);
    // The glove's white palm, between its finger lines.
    const auto image = frontend_test::component(hand, "Image");
    ASSERT_TRUE(image);
    const json& r = (*image)["rect"];
    const double x = r[0].get<double>() + 0.62 * (r[2].get<double>() - r[0].get<double>());
    const double y = r[3].get<double>() - 0.8 * (r[3].get<double>() - r[1].get<double>());
    const double k = picture->width / 1920.0;
    const frontend_test::Rgb palm =
        picture->mean(static_cast<int>(x * k), static_cast<int>(picture->height - y * k), 1);
    EXPECT_LE(palm.distance({255, 255, 255}), 40) << c.hand << " is hidden";
}

INSTANTIATE_TEST_SUITE_P(Levels, HintHandWindow,
                         ::testing::Values(HandCase{1, "Levels/Level1/LongStraight/Hints/Pictures/Hint_0/Hand"},
                                           HandCase{2, "Levels/Level2/LongHair/Hints/Pictures/Hint_10/Hand"},
                                           HandCase{3, "Levels/Level3/Mop/Hints/Pictures/Hint_0/Hand"},
                                           HandCase{4, "Levels/Level4/Quiff/Hints/Pictures/Hint_10/Hand"}),
                         [](const auto& v) { return "Level" + std::to_string(v.param.level); });

}  // namespace
