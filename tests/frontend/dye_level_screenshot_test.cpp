// Levels 2 and 4 (the dye levels) played through the window under Xvfb by the built-in player, as
// a person would see them: pictures before and after each step, checked where the scene puts the
// locks, the lather, the dried hair, the girl's streak cap and second dryer, and the celebration.
// The moments of the steps are found from the scene itself (headless --objects snapshots).
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "frontend/run_support.h"
#include "support/test_world.h"

namespace {

using frontend_test::Picture;
using frontend_test::Rgb;
using nlohmann::json;

struct DyeCase {
    int level;
    const char* variant;  // what seed 1 picks
    bool girl;
    const char* crownLock;  // a lock on top of the head, well inside the hair
    const char* openLock;   // a lock the girl's streak cap leaves in view
};

const json* find(const std::vector<json>& objects, const std::string& path) {
    for (const json& o : objects)
        if (o["path"] == path) return &o;
    return nullptr;
}
bool active(const std::vector<json>& objects, const std::string& path) {
    const json* o = find(objects, path);
    return o && (*o)["active"] == true;
}
bool dragged(const std::vector<json>& objects, const std::string& path) {
    if (const json* o = find(objects, path); o && (*o)["active"] == true)
        for (const json& c : (*o)["components"])
            if (c["type"] == "UIDragObject" && c["enabled"] == true) return true;
    return false;
}
/// Centre of the object's picture, in reference pixels from the bottom left.
std::optional<std::pair<double, double>> imageCentre(const std::vector<json>& objects, const std::string& path) {
    if (const json* o = find(objects, path))
        for (const json& c : (*o)["components"])
            if (c["type"] == "Image") {
                const json& r = c["rect"];
                return std::pair{(r[0].get<double>() + r[2].get<double>()) / 2,
                                 (r[1].get<double>() + r[3].get<double>()) / 2};
            }
    return std::nullopt;
}

class DyeWindow : public ::testing::TestWithParam<DyeCase> {
protected:
    std::string root() const {
        return "Levels/Level" + std::to_string(GetParam().level) + "/" + GetParam().variant + "/";
    }
    std::vector<std::string> common(bool autoplay) {
        const std::filesystem::path d = dir.path() / ("data" + std::to_string(runs.fetch_add(1)));
        std::vector<std::string> a{"--level", std::to_string(GetParam().level), "--seed", "1", "--data-dir",
                                   d.string()};
        if (autoplay) a.push_back("--autoplay");
        return a;
    }
    std::vector<json> snapshot(double at) {
        auto a = common(true);
        const auto file = dir.path() / "objects.jsonl";
        a.insert(a.end(), {"--headless", "--objects", file.string(), "--at", std::to_string(at)});
        const auto r = frontend_test::runSnipwell(a);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        return frontend_test::readObjects(file);
    }
    std::optional<Picture> screenshot(const std::string& name, double at, bool autoplay = true) {
        auto a = common(autoplay);
        const auto shot = dir.path() / name;
        a.insert(a.end(), {"--screenshot", shot.string(), "--at", std::to_string(at)});
        // A small window: the pictures are read at the scene's places scaled to it, and the runs
        // (on the fixed step, as fast as they draw) take a fraction of the time.
        const auto r = frontend_test::runInXvfb(a, 640, 360);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        return frontend_test::loadScreenshot(shot, name);
    }
    /// The step the level is in at `objects`.
    std::string stage(const std::vector<json>& objects) {
        if (active(objects, "Canvas/Celebration") || active(objects, "Canvas/LevelCompleted")) return "done";
        if (active(objects, root() + "DryerTwo")) return "dryer two";
        if (dragged(objects, root() + "Tools/Dryer")) return "dryer";
        if (dragged(objects, root() + "Tools/Shower")) return "shower";
        if (dragged(objects, root() + "Tools/Brush"))
            return active(objects, root() + "Customer/StreakCap") ? "streaks" : "brush";
        return "between";
    }

    testing_support::TempDir dir;
    std::atomic<int> runs{0};
};

TEST_P(DyeWindow, EachStepShowsOnScreen) {
    ASSERT_TRUE(frontend_test::xvfbInstalled());
    const DyeCase& c = GetParam();

    // When each step begins, from snapshots every two seconds.
    std::map<std::string, double> begins;
    std::vector<json> start;
    for (double t = 0.5; t < 200 && !begins.contains("done"); t += 2.0) {
        const auto objects = snapshot(t);
        if (t == 0.5) start = objects;
        begins.emplace(stage(objects), t);
    }
    for (const char* s : {"brush", "shower", "dryer", "done"}) ASSERT_TRUE(begins.contains(s)) << s;
    EXPECT_EQ(begins.contains("streaks"), c.girl);
    EXPECT_EQ(begins.contains("dryer two"), c.girl);

    const auto lock = imageCentre(start, root() + "Customer/DyeHair/" + c.crownLock);
    const auto open = imageCentre(start, root() + "Customer/DyeHair/" + c.openLock);
    const auto bubble = imageCentre(start, root() + "Customer/Bubbles/Bubble_3");
    ASSERT_TRUE(lock && open && bubble);
    // The pictures, taken side by side: each run plays the level from its start.
    std::map<std::string, double> moments{{"start.png", 0.5},
                                          {"dyed.png", begins["shower"]},
                                          {"lathered.png", begins["shower"] + 8.0},
                                          {"rinsed.png", begins["dryer"]},
                                          {"dried.png", c.girl ? begins["streaks"] : begins["done"] - 1.5},
                                          {"end.png", begins["done"] + 0.5}};
    if (c.girl) {
        moments["cap.png"] = begins["streaks"] + 0.5;
        moments["dryer_two.png"] = begins["dryer two"] + 1.5;
    }
    std::map<std::string, std::future<std::optional<Picture>>> pending;
    for (const auto& [shot, when] : moments)
        pending[shot] = std::async(std::launch::async, [this, name = shot, at = when] { return screenshot(name, at); });
    std::map<std::string, Picture> pictures;
    for (auto& [name, f] : pending) {
        auto p = f.get();
        ASSERT_TRUE(p) << name;
        pictures.emplace(name, std::move(*p));
    }
    const Picture* before = &pictures.at("start.png");
    const Picture* dyed = &pictures.at("dyed.png");
    const Picture* lathered = &pictures.at("lathered.png");
    const Picture* rinsed = &pictures.at("rinsed.png");
    const Picture* dried = &pictures.at("dried.png");
    const Picture* end = &pictures.at("end.png");
    const double k = before->width / 1920.0;
    auto px = [&](const Picture& p, std::pair<double, double> at, int radius = 4) {
        return p.mean(static_cast<int>(at.first * k), static_cast<int>(p.height - at.second * k), radius);
    };

    // The brush's strokes colour the lock; the lather covers the hair in white; the rinse leaves it
    // wet and dark; the dryer brings the wished colour out.
    EXPECT_GT(px(*dyed, *lock).distance(px(*before, *lock)), 60) << "the first lock is dyed";
    const Rgb foam = px(*lathered, *bubble, 3);
    EXPECT_GT(std::min({foam.r, foam.g, foam.b}), 150) << "lather over the hair";
    const Rgb wet = px(*rinsed, *lock);
    EXPECT_LT(std::max({wet.r, wet.g, wet.b}), 110) << "rinsed hair is wet and dark";
    EXPECT_GT(px(*dried, *open).distance(px(*rinsed, *open)), 80) << "dried hair shows its colour";
    EXPECT_LT(px(*dried, *open).distance(px(*dyed, *open)), 90) << "the colour the brush put on";

    if (c.girl) {
        const Picture* cap = &pictures.at("cap.png");
        const Picture* flying = &pictures.at("dryer_two.png");
        const auto capAt = imageCentre(snapshot(begins["streaks"] + 0.5), root() + "Customer/StreakCap");
        const auto dryerObjects = snapshot(begins["dryer two"] + 1.5);
        auto dryerAt = imageCentre(dryerObjects, root() + "DryerTwo");
        ASSERT_TRUE(capAt && dryerAt);
        dryerAt->first += 60;  // the body, behind the nozzle that the picture is centred on
        EXPECT_LT(px(*cap, *capAt, 6).distance({249, 199, 79}), 50) << "the streak cap (yellow)";
        EXPECT_GT(px(*flying, *dryerAt, 10).distance(px(*cap, *dryerAt, 10)), 40) << "the second dryer";
    }
    // At the end the customer beams: the happy face replaces the open eyes.
    auto happy = imageCentre(snapshot(begins["done"] + 0.5), root() + "Customer/Happy/Eyes");
    ASSERT_TRUE(happy) << "the happy face is shown at the end";
    happy->first -= 60;  // the left eye
    EXPECT_GT(px(*end, *happy, 6).distance(px(*before, *happy, 6)), 20);
}

TEST_P(DyeWindow, SomethingMovesWhileNobodyPlays) {
    ASSERT_TRUE(frontend_test::xvfbInstalled());
    const auto a = screenshot("idle_a.png", 1.0, false);
    const auto b = screenshot("idle_b.png", 1.6, false);
    ASSERT_TRUE(a && b);
    int changed = 0;
    for (int y = 0; y < a->height; y += 8)
        for (int x = 0; x < a->width; x += 8)
            if (a->mean(x, y, 0).distance(b->mean(x, y, 0)) > 30) ++changed;
    EXPECT_GT(changed, 5) << "the hint hand shows the gesture";
}

INSTANTIATE_TEST_SUITE_P(Levels, DyeWindow,
                         ::testing::Values(DyeCase{2, "LongHair", true, "Lock_5", "Lock_1"},
                                           DyeCase{4, "Quiff", false, "Lock_1", "Lock_1"}),
                         [](const auto& v) { return "Level" + std::to_string(v.param.level); });

}  // namespace
