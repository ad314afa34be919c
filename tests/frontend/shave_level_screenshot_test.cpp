// Level 5 (the shave) played through the window under Xvfb, as a person would see it: a script
// drags each tool over what it works on, and screenshots at the start, mid-shave and at the
// celebration are checked against where the scene puts the face, the beard and the panels.
// The script is worked out from the scene itself (--objects snapshots), one tool at a time.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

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

// What each tool works on, in the order the level hands out the tools.
constexpr const char* kStageTags[] = {"BeardHair", "ShavingForm", "RazerHair", "Plucker", "AfterShave"};
constexpr double kDragPixelsPerSecond = 700;

Point centre(const json& rect) {
    return {(rect[0].get<double>() + rect[2].get<double>()) / 2, (rect[1].get<double>() + rect[3].get<double>()) / 2};
}

/// Where a press on the object lands, as the script driver aims: collider, else image, else position.
Point aimOf(const json& object) {
    for (const json& c : object["components"])
        if (c["type"] == "BoxCollider2D" && c["enabled"] == true) return centre(c["rect"]);
    if (auto image = component(object, "Image")) return centre((*image)["rect"]);
    return {object["screen"][0].get<double>(), object["screen"][1].get<double>()};
}

class ShaveLevel : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir.path() / "data");
        std::ofstream(dir.path() / "data" / "prefs.json") << "{\n  \"levelNumber\": 5,\n  \"unlockedLevels\": 5\n}\n";
    }

    /// A fresh data folder for each run, so no run sees another's saved progress.
    std::string dataDir(int run) {
        const std::filesystem::path d = dir.path() / ("data" + std::to_string(run));
        std::filesystem::remove_all(d);
        std::filesystem::copy(dir.path() / "data", d);
        return d.string();
    }

    std::vector<std::string> common(int run) {
        std::ofstream(dir.path() / "script.jsonl") << script;
        return {"--scene",    "GamePlay",   "--seed",   "5",
                "--data-dir", dataDir(run), "--script", (dir.path() / "script.jsonl").string()};
    }

    /// The scene at `at` seconds of the script so far, without a window.
    std::vector<json> snapshot(double at) {
        auto a = common(runs++);
        const auto file = dir.path() / "objects.jsonl";
        a.insert(a.end(), {"--headless", "--objects", file.string(), "--at", std::to_string(at)});
        const auto r = frontend_test::runSnipwell(a);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        return frontend_test::readObjects(file);
    }

    std::optional<Picture> screenshot(const std::string& name, double at, std::vector<json>* objects) {
        auto a = common(runs++);
        const auto shot = dir.path() / name, file = dir.path() / (name + ".jsonl");
        a.insert(a.end(), {"--screenshot", shot.string(), "--objects", file.string(), "--at", std::to_string(at)});
        const auto r = frontend_test::runInXvfb(a);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        if (objects) *objects = frontend_test::readObjects(file);
        return frontend_test::loadScreenshot(shot, name);
    }

    /// Appends a drag of the tool the player holds now over every active object tagged `tag`;
    /// returns when it ends, or nothing when there is no tool or nothing to work on.
    std::optional<double> dragOver(const std::vector<json>& objects, const std::string& tag, double at,
                                   std::vector<Point>* targetsOut = nullptr) {
        const json* tool = nullptr;
        for (const json& o : objects)
            if (o["active"] == true && component(o, "UIDragObject") &&
                (*component(o, "UIDragObject"))["enabled"] == true)
                tool = &o;
        if (!tool) return std::nullopt;
        const std::string toolPath = (*tool)["path"];
        // The tip: the first active child of the tool with an enabled collider.
        std::optional<Point> tip;
        for (const json& o : objects) {
            const std::string path = o["path"];
            if (!tip && o["active"] == true && path.starts_with(toolPath + "/"))
                for (const json& c : o["components"])
                    if (c["type"] == "BoxCollider2D" && c["enabled"] == true) tip = centre(c["rect"]);
        }
        // The press lands on the grab shape; from then on the tool's position is the pointer's.
        const Point grab = aimOf(*tool);
        const Point toolAt{(*tool)["screen"][0].get<double>(), (*tool)["screen"][1].get<double>()};
        const Point reach = tip ? Point{tip->x - toolAt.x, tip->y - toolAt.y} : Point{};
        std::vector<Point> targets;
        for (const json& o : objects)
            if (o["active"] == true && o["tag"] == tag) targets.push_back(aimOf(o));
        if (targets.empty()) return std::nullopt;
        if (targetsOut) *targetsOut = targets;
        // Nearest first, from where the tool is.
        std::vector<Point> path;
        Point at0 = grab;
        double length = 0;
        while (!targets.empty()) {
            auto next = std::min_element(targets.begin(), targets.end(), [&](const Point& a, const Point& b) {
                return std::hypot(a.x - reach.x - at0.x, a.y - reach.y - at0.y) <
                       std::hypot(b.x - reach.x - at0.x, b.y - reach.y - at0.y);
            });
            const Point p{next->x - reach.x, next->y - reach.y};
            length += std::hypot(p.x - at0.x, p.y - at0.y);
            path.push_back(p);
            at0 = p;
            targets.erase(next);
        }
        const double seconds = std::max(0.5, length / kDragPixelsPerSecond);
        json through = json::array();
        for (const Point& p : path) through.push_back({std::round(p.x), std::round(p.y)});
        json e = {{"at", at}, {"drag", toolPath}, {"through", through}, {"seconds", seconds}};
        script += e.dump() + "\n";
        return at + seconds;
    }

    testing_support::TempDir dir;
    std::string script;
    int runs = 0;
};

::testing::AssertionResult hasGamePlay() {
    std::ifstream in(std::filesystem::path(SNIPWELL_ASSETS_DIR) / "scenes" / "build.json");
    const json build = json::parse(in, nullptr, false);
    if (build.is_object() && build["scenes"].is_array() &&
        std::any_of(build["scenes"].begin(), build["scenes"].end(), [](const json& s) { return s == "GamePlay"; }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no GamePlay scene in the build order";
}

TEST_F(ShaveLevel, StartMidShaveAndCelebrationLookRight) {
    ASSERT_TRUE(frontend_test::xvfbInstalled());
    ASSERT_TRUE(hasGamePlay());
    const std::vector<json> start = snapshot(0.5);
    const bool shaveContent = std::any_of(start.begin(), start.end(),
                                          [](const json& o) { return o["active"] == true && o["tag"] == "BeardHair"; });
    ASSERT_TRUE(shaveContent) << "GamePlay shows no level 5 shave content: no active object tagged BeardHair";

    // Work out the whole level, one tool at a time.
    double t = 1.0, midShave = 0;
    std::vector<Point> beard;
    std::vector<json> now = start;
    for (const char* tag : kStageTags) {
        SCOPED_TRACE(tag);
        std::vector<Point>* targets = std::string(tag) == "BeardHair" ? &beard : nullptr;
        const std::optional<double> end = dragOver(now, tag, t, targets);
        ASSERT_TRUE(end) << "no tool to drag, or nothing tagged " << tag << ", at " << t << " s";
        if (targets) midShave = (t + *end) / 2;
        t = *end + 0.8;
        now = snapshot(t);
    }
    const double celebration = t + 4.0;

    std::vector<json> startObjects, midObjects, endObjects;
    auto first = screenshot("start.png", 0.5, &startObjects);
    auto mid = screenshot("mid.png", midShave, &midObjects);
    auto last = screenshot("end.png", celebration, &endObjects);
    ASSERT_TRUE(first && mid && last);
    const double k = first->width / 1920.0;
    auto px = [&](const Picture& p, Point s, int radius = 2) {
        return p.mean(static_cast<int>(s.x * k), static_cast<int>(first->height - s.y * k), radius);
    };

    // The customer's face is drawn where the scene puts it: skin at the forehead of its picture.
    const json* face = nullptr;
    for (const json& o : startObjects)
        if (auto image = component(o, "Image");
            image && o["active"] == true && (*image)["sprite"].get<std::string>().starts_with("face_"))
            face = &o;
    ASSERT_NE(face, nullptr) << "no customer face (an image of a face_ sprite) at the start";
    const json rect = (*component(*face, "Image"))["rect"];
    const Point forehead{centre(rect).x, rect[3].get<double>() - 0.4 * (rect[3].get<double>() - rect[1].get<double>())};
    EXPECT_LE(px(*first, forehead, 3).distance({246, 201, 166}), 30) << "forehead of " << (*face)["path"];

    // The beard changes colour where the machine has been by mid-shave, and only there.
    size_t shaved = 0, changed = 0;
    for (const Point& hair : beard) {
        bool cut = false;
        for (const json& o : midObjects)
            if (o["tag"] == "RazerHair" && std::hypot(aimOf(o).x - hair.x, aimOf(o).y - hair.y) < 1) cut = true;
        if (!cut) continue;
        ++shaved;
        changed += px(*first, hair).distance(px(*mid, hair)) > 25;
    }
    EXPECT_GT(shaved, 0u) << "nothing shaved by " << midShave << " s";
    EXPECT_LT(shaved, beard.size()) << "mid-shave should be mid-way";
    EXPECT_GE(changed * 10, shaved * 6) << changed << " of " << shaved << " shaved hairs changed colour";

    // At the end a panel that was not there mid-shave covers the middle of the screen.
    bool panelShown = false;
    for (const json& o : endObjects) {
        const auto image = component(o, "Image");
        if (!image || o["active"] != true || (*image)["enabled"] != true) continue;
        const json& r = (*image)["rect"];
        const double w = r[2].get<double>() - r[0].get<double>(), h = r[3].get<double>() - r[1].get<double>();
        const bool central = r[0] < 960 && r[2] > 960 && r[1] < 540 && r[3] > 540;
        const bool onScreen = r[0] >= -1 && r[1] >= -1 && r[2] <= 1921 && r[3] <= 1081;
        if (!central || !onScreen || w * h < 0.15 * 1920 * 1080 || w * h > 0.9 * 1920 * 1080) continue;
        bool wasActive = false;
        for (const json& m : midObjects)
            if (m["path"] == o["path"]) wasActive = m["active"] == true;
        if (wasActive) continue;
        const Point c = centre(r);
        panelShown |= px(*last, {c.x, c.y + h * 0.3}, 4).distance(px(*mid, {c.x, c.y + h * 0.3}, 4)) > 30;
    }
    EXPECT_TRUE(panelShown) << "no complete panel visible at " << celebration << " s";

    // Nothing is left of the hint card once the level is won.
    for (const json& o : endObjects)
        EXPECT_FALSE(o["active"] == true && o["path"].get<std::string>().ends_with("/Hints/Panel"))
            << o["path"] << " still shows at " << celebration << " s";
}

TEST_F(ShaveLevel, SomethingMovesWhileThePlayerWaits) {
    ASSERT_TRUE(frontend_test::xvfbInstalled());
    ASSERT_TRUE(hasGamePlay());
    auto a = screenshot("idle_a.png", 1.0, nullptr);
    auto b = screenshot("idle_b.png", 1.6, nullptr);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->rgb.size(), b->rgb.size());
    size_t moved = 0;
    for (size_t i = 0; i < a->rgb.size(); ++i) moved += std::abs(int(a->rgb[i]) - int(b->rgb[i])) > 40;
    EXPECT_GT(moved, 300u) << "idle frames 0.6 s apart are (nearly) identical";
}

}  // namespace
