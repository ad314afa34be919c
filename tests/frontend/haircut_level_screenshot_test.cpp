// Levels 1 and 3 (the haircut) played by the built-in player in the window under Xvfb, as a person
// would see them: pictures before and after each tool, checked where the scene puts the hair. The
// moments come from the scene itself (--objects snapshots of the same fixed-step run): the tool the
// player may take next marks the end of the one before.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "frontend/run_support.h"
#include "support/test_world.h"

namespace {

using frontend_test::component;
using frontend_test::Picture;
using frontend_test::Rgb;
using nlohmann::json;

struct Point {
    double x = 0, y = 0;
};

const json* find(const std::vector<json>& objects, const std::string& suffix) {
    for (const json& o : objects)
        if (o["path"].get<std::string>().ends_with(suffix) && o["active"] == true) return &o;
    return nullptr;
}

/// A point of an object's picture, as fractions of its rectangle from the top left.
std::optional<Point> pointOf(const std::vector<json>& objects, const std::string& suffix, double fx, double fy) {
    const json* o = find(objects, suffix);
    if (!o) return std::nullopt;
    const auto image = component(*o, "Image");
    if (!image) return std::nullopt;
    const json& r = (*image)["rect"];
    const double x0 = r[0], y0 = r[1], x1 = r[2], y1 = r[3];
    return Point{x0 + (x1 - x0) * fx, y1 - (y1 - y0) * fy};
}

/// The tool the player may take now (a UIDragObject, enabled), by name.
std::string currentTool(const std::vector<json>& objects) {
    for (const json& o : objects)
        if (o["active"] == true)
            if (auto drag = component(o, "UIDragObject"); drag && (*drag)["enabled"] == true) {
                const std::string path = o["path"];
                return path.substr(path.rfind('/') + 1);
            }
    return "";
}

int luminance(const Rgb& c) {
    return (c.r * 3 + c.g * 6 + c.b) / 10;
}

struct Case {
    int level;
    int seed;
    const char* variant;
};

class HaircutWindow : public ::testing::TestWithParam<Case> {
protected:
    std::vector<std::string> common(double at, bool autoplay = true) {
        const auto data = dir.path() / ("data" + std::to_string(runs.fetch_add(1)));
        std::vector<std::string> a{"--level",    std::to_string(GetParam().level),
                                   "--seed",     std::to_string(GetParam().seed),
                                   "--data-dir", data.string(),
                                   "--at",       std::to_string(at)};
        if (autoplay) a.push_back("--autoplay");
        return a;
    }
    std::vector<json> snapshot(double at) {
        const auto file = dir.path() / "objects.jsonl";
        auto a = common(at);
        a.insert(a.end(), {"--headless", "--objects", file.string()});
        const auto r = frontend_test::runSnipwell(a);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        return frontend_test::readObjects(file);
    }
    std::optional<Picture> screenshot(const std::string& name, double at, std::vector<json>& objects,
                                      bool autoplay = true) {
        const auto shot = dir.path() / name, file = dir.path() / (name + ".jsonl");
        auto a = common(at, autoplay);
        a.insert(a.end(), {"--screenshot", shot.string(), "--objects", file.string()});
        // A small window: the pictures are read at the scene's places scaled to it, and the runs
        // (on the fixed step, as fast as they draw) take a fraction of the time.
        const auto r = frontend_test::runInXvfb(a, 640, 360);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        objects = frontend_test::readObjects(file);
        return frontend_test::loadScreenshot(shot, std::to_string(GetParam().level) + "_" + name);
    }
    /// The first whole second from `from` whose scene passes `test`.
    template <class Test>
    std::optional<double> firstSecond(double from, Test test) {
        for (double t = from; t < 120; t += 1.0)
            if (test(snapshot(t))) return t;
        return std::nullopt;
    }
    /// The first whole second at which the player may take `tool`.
    std::optional<double> whenCurrent(const std::string& tool, double from) {
        return firstSecond(from, [&](const std::vector<json>& o) { return currentTool(o) == tool; });
    }

    testing_support::TempDir dir;
    std::atomic<int> runs{0};
};

TEST_P(HaircutWindow, EachToolVisiblyChangesTheHair) {
    ASSERT_TRUE(frontend_test::xvfbInstalled());
    const std::string v = GetParam().variant;
    const std::string root = "Levels/Level" + std::to_string(GetParam().level) + "/" + v;

    // The moments: the dry hair gone (both sides wet), the fourth strand out (three combed), the
    // dryer's turn (all locks cut), and the dryer put away (the hair dry).
    const auto sprayed = firstSecond(3, [&](const std::vector<json>& o) {
        return find(o, root + "/Hair/WetHair") && !find(o, root + "/Hair/DryHair");
    });
    const auto combed = firstSecond(
        sprayed.value_or(3) + 1, [&](const std::vector<json>& o) { return find(o, "/Strands/Strand_3") != nullptr; });
    const auto scissors = whenCurrent("Scissors", combed.value_or(3) + 1);
    const auto dryer = whenCurrent("HairDryer", scissors.value_or(3) + 1);
    const auto done = whenCurrent("", dryer.value_or(3) + 1);
    ASSERT_TRUE(sprayed && combed && scissors && dryer && done) << "the player did not reach every tool";

    // The pictures, taken side by side: each run plays the level from its start.
    std::vector<json> o0, o0b, o1, o2, o2b, o3, o4;
    auto shoot = [this](const char* name, double at, std::vector<json>& objects, bool autoplay = true) {
        return std::async(std::launch::async,
                          [this, name, at, &objects, autoplay] { return screenshot(name, at, objects, autoplay); });
    };
    auto idleShot = shoot("idle_a.png", 0.8, o0, false), idle2Shot = shoot("idle_b.png", 1.4, o0b, false),
         wetShot = shoot("sprayed.png", *sprayed, o1), strandsShot = shoot("combed.png", *combed, o2),
         uncutShot = shoot("uncut.png", *scissors + 0.2, o2b), cutShot = shoot("cut.png", *dryer + 0.5, o3),
         driedShot = shoot("dried.png", *done + 0.5, o4);
    const auto idle = idleShot.get(), idle2 = idle2Shot.get(), wet = wetShot.get(), strands = strandsShot.get(),
               uncut = uncutShot.get(), cut = cutShot.get(), dried = driedShot.get();
    ASSERT_TRUE(idle && idle2 && wet && strands && uncut && cut && dried);
    const double k = idle->width / 1920.0;
    // `radius` in reference pixels, as at full size.
    auto px = [&](const Picture& p, Point s, int radius = 3) {
        return p.mean(static_cast<int>(s.x * k), static_cast<int>(p.height - s.y * k),
                      std::max(1, static_cast<int>(std::lround(radius * k))));
    };

    // Idle, something moves: the hint hand shows the spray's gesture.
    const auto hand = pointOf(o0, "/Hint_0/Hand", 0.5, 0.5), hand2 = pointOf(o0b, "/Hint_0/Hand", 0.5, 0.5);
    ASSERT_TRUE(hand && hand2) << "a hint hand at the start";
    EXPECT_GT(std::hypot(hand->x - hand2->x, hand->y - hand2->y), 20) << "the hint hand moves";
    EXPECT_GE(px(*idle, *hand2, 6).distance(px(*idle2, *hand2, 6)), 40) << "and it shows where it is";

    // Sprayed: the hair is darker on both sides (at the top of the crown, clear of the spray and its mist).
    for (const char* side : {"DryHair/CrownLeft", "DryHair/CrownRight"}) {
        const auto p = pointOf(o0, side, std::string(side).ends_with("Left") ? 0.36 : 0.64, 0.17);
        ASSERT_TRUE(p) << side;
        EXPECT_LT(luminance(px(*wet, *p)), luminance(px(*idle, *p)) - 25) << side << " wet";
    }
    // Combing: a combed strand lies over the wet hair.
    const auto strand = pointOf(o2, "/Strands/Strand_0", 0.5, 0.5);
    ASSERT_TRUE(strand);
    EXPECT_GE(px(*strands, *strand, 2).distance(px(*wet, *strand, 2)), 20) << "a combed strand shows";
    // Cut: the end of a long lock is gone.
    const auto lockEnd = pointOf(o2b, "/Locks/Lock_0", 0.5, 0.92);
    ASSERT_TRUE(lockEnd);
    EXPECT_GE(px(*cut, *lockEnd, 2).distance(px(*uncut, *lockEnd, 2)), 30) << "the lock is shorter";
    // Dried: the new hairstyle is lighter than the wet hair (beside the activity-complete marker), the
    // customer is happy, the hint card is gone.
    const auto crown = pointOf(o0, "DryHair/CrownLeft", 0.22, 0.30);
    EXPECT_GT(luminance(px(*dried, *crown)), luminance(px(*uncut, *crown)) + 25) << "dry hair is lighter than wet";
    EXPECT_NE(find(o4, root + "/Face/HappyEyes"), nullptr);
    const auto card = pointOf(o3, root + "/Hints/Panel", 0.5, 0.6);
    ASSERT_TRUE(card);
    EXPECT_GE(px(*dried, *card, 6).distance(px(*cut, *card, 6)), 30) << "the hint card is gone at the end";
}

INSTANTIATE_TEST_SUITE_P(Levels, HaircutWindow, ::testing::Values(Case{1, 1, "LongStraight"}, Case{3, 3, "Quiff"}),
                         [](const auto& param) { return std::string(param.param.variant); });

}  // namespace
