// Levels 2 and 4 (the dye levels) played through the window under Xvfb by the built-in player, as
// a person would see them: pictures before and after each step, checked where the scene puts the
// locks, the lather, the dried hair, the girl's streak cap and second dryer, and the celebration.
// The moments of the steps are found from the scene itself (headless --objects snapshots).
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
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
    int seed = 1;           // the seed that picks `variant`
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
bool imageShown(const std::vector<json>& objects, const std::string& path) {
    if (const json* o = find(objects, path); o && (*o)["active"] == true)
        for (const json& c : (*o)["components"])
            if (c["type"] == "Image") return c["enabled"] == true;
    return false;
}
/// The object's picture: left, bottom, right, top, in reference pixels from the bottom left.
std::optional<std::array<double, 4>> imageRect(const std::vector<json>& objects, const std::string& path) {
    if (const json* o = find(objects, path))
        for (const json& c : (*o)["components"])
            if (c["type"] == "Image") {
                const json& r = c["rect"];
                return std::array{r[0].get<double>(), r[1].get<double>(), r[2].get<double>(), r[3].get<double>()};
            }
    return std::nullopt;
}
/// Centre of the object's picture, in reference pixels from the bottom left.
std::optional<std::pair<double, double>> imageCentre(const std::vector<json>& objects, const std::string& path) {
    const auto r = imageRect(objects, path);
    if (!r) return std::nullopt;
    return std::pair{((*r)[0] + (*r)[2]) / 2, ((*r)[1] + (*r)[3]) / 2};
}

double brightness(const Rgb& c) { return c.r + c.g + c.b; }
double saturation(const Rgb& c) {
    const int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    return hi == 0 ? 0.0 : double(hi - lo) / hi;
}
double hue(const Rgb& c) {
    const double r = c.r, g = c.g, b = c.b, hi = std::max({r, g, b}), span = hi - std::min({r, g, b});
    if (span == 0) return 0;
    const double h = hi == r ? std::fmod((g - b) / span + 6, 6.0) : hi == g ? (b - r) / span + 2 : (r - g) / span + 4;
    return h * 60;
}
double hueDistance(const Rgb& a, const Rgb& b) {
    const double d = std::abs(hue(a) - hue(b));
    return std::min(d, 360 - d);
}

class DyeWindow : public ::testing::TestWithParam<DyeCase> {
protected:
    std::string root() const {
        return "Levels/Level" + std::to_string(GetParam().level) + "/" + GetParam().variant + "/";
    }
    std::vector<std::string> common(bool autoplay) {
        const std::filesystem::path d = dir.path() / ("data" + std::to_string(runs.fetch_add(1)));
        std::vector<std::string> a{"--level", std::to_string(GetParam().level), "--seed",
                                   std::to_string(GetParam().seed), "--data-dir", d.string()};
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
    /// When each step begins, from snapshots every two seconds until the level is done; `start` gets
    /// the first snapshot.
    std::map<std::string, double> stageBegins(std::vector<json>* start = nullptr) {
        std::map<std::string, double> begins;
        for (double t = 0.5; t < 200 && !begins.contains("done"); t += 2.0) {
            const auto objects = snapshot(t);
            if (start && t == 0.5) *start = objects;
            begins.emplace(stage(objects), t);
        }
        return begins;
    }
    /// The first moment in [from, to], to a quarter of a second, whose snapshot shows `path`'s
    /// picture; what the snapshots show must not change back in between.
    double firstShown(double from, double to, const std::string& path) {
        while (to - from > 0.25) {
            const double mid = (from + to) / 2;
            (imageShown(snapshot(mid), path) ? to : from) = mid;
        }
        return to;
    }
    /// `at`, or a second later when the activity-complete marker is up at `at` (it shows for a
    /// second, over the top of the head).
    double clearOfMarker(double at) { return active(snapshot(at), "Canvas/ActivityComplete") ? at + 1.0 : at; }
    /// Screenshots at the given moments, taken side by side (each run plays the level from its start).
    std::map<std::string, Picture> screenshots(const std::map<std::string, double>& moments) {
        std::map<std::string, std::future<std::optional<Picture>>> pending;
        for (const auto& [shot, when] : moments)
            pending[shot] = std::async(std::launch::async,
                                       [this, name = shot, at = when] { return screenshot(name, at); });
        std::map<std::string, Picture> pictures;
        for (auto& [name, f] : pending)
            if (auto p = f.get()) pictures.emplace(name, std::move(*p));
            else ADD_FAILURE() << "no picture " << name;
        return pictures;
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

    std::vector<json> start;
    std::map<std::string, double> begins = stageBegins(&start);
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
                                          // the lather at its fullest, when it takes the wet hair's picture
                                          {"lathered.png", firstShown(begins["shower"], begins["dryer"],
                                                                      root() + "Customer/Bubbles")},
                                          {"rinsed.png", clearOfMarker(begins["dryer"])},
                                          {"dried.png", c.girl ? begins["streaks"] : begins["done"] - 1.5},
                                          {"end.png", begins["done"] + 0.5}};
    if (c.girl) {
        moments["cap.png"] = begins["streaks"] + 0.5;
        moments["dryer_two.png"] = begins["dryer two"] + 1.5;
    }
    const std::map<std::string, Picture> pictures = screenshots(moments);
    ASSERT_EQ(pictures.size(), moments.size());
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
    // wet, darker and still in the new colour; the dryer brings the wished colour out.
    EXPECT_GT(px(*dyed, *lock).distance(px(*before, *lock)), 60) << "the first lock is dyed";
    const Rgb foam = px(*lathered, *bubble, 3);
    EXPECT_GT(std::min({foam.r, foam.g, foam.b}), 150) << "lather over the hair";
    const Rgb wet = px(*rinsed, *open);
    EXPECT_GT(saturation(wet), 0.35) << "rinsed hair is coloured, not grey";
    EXPECT_LT(hueDistance(wet, px(*dried, *open)), 20) << "rinsed hair keeps the dye's hue";
    EXPECT_LT(brightness(wet), brightness(px(*dried, *open)) - 60) << "wet hair is darker";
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

// From the end of the dyeing through the rinse and the drying the hair keeps its shape and its new
// colour: no picture shows less than most of the hair the dyed head had, counted as the pixels of
// the hair's picture in the dye's hue. The built-in player plays each variant.
class DyeWindowHair : public DyeWindow {};

TEST_P(DyeWindowHair, KeepsItsShapeAndColourThroughTheRinseAndTheDrying) {
    ASSERT_TRUE(frontend_test::xvfbInstalled());
    std::vector<json> start;
    std::map<std::string, double> begins = stageBegins(&start);
    for (const char* s : {"shower", "dryer", "done"}) ASSERT_TRUE(begins.contains(s)) << s;
    // The drying takes four seconds and more, so the 1.8 s after the snapshot that first saw it are
    // all drying.
    const double dryer = clearOfMarker(begins["dryer"]);
    const std::string v = GetParam().variant;
    const auto pictures = screenshots({{v + "_hair_start.png", 0.5},
                                       {v + "_hair_dyed.png", clearOfMarker(begins["shower"])},
                                       {v + "_hair_rinsed.png", dryer},
                                       {v + "_hair_drying_a.png", dryer + 0.6},
                                       {v + "_hair_drying_b.png", dryer + 1.2},
                                       {v + "_hair_drying_c.png", dryer + 1.8}});
    ASSERT_EQ(pictures.size(), 6u);
    const auto hair = imageRect(start, root() + "Customer/DefaultHair");
    ASSERT_TRUE(hair);
    // Where the hair is at the start: the dark, strong brown of the hair's picture (the skin and the
    // mirror's rim are paler), on every other pixel, less what stays brown once the hair is dyed
    // (the eyebrows).
    const Picture& first = pictures.at(v + "_hair_start.png");
    const Picture& dyedPicture = pictures.at(v + "_hair_dyed.png");
    auto brown = [](const Rgb& c) {
        return saturation(c) > 0.5 && std::max({c.r, c.g, c.b}) < 180 && hue(c) > 5 && hue(c) < 35;
    };
    const double k = first.width / 1920.0;
    std::vector<std::pair<int, int>> head;
    for (int y = static_cast<int>(first.height - (*hair)[3] * k); y < static_cast<int>(first.height - (*hair)[1] * k);
         y += 2)
        for (int x = static_cast<int>((*hair)[0] * k); x < static_cast<int>((*hair)[2] * k); x += 2)
            if (brown(first.at(x, y)) && !brown(dyedPicture.at(x, y))) head.emplace_back(x, y);
    ASSERT_GT(head.size(), 500u) << "the brown hair at the start";
    // How much of it still shows hair in a picture: strong colours of the commonest hue there.
    struct Hair {
        double hue = 0;
        double share = 0;
    };
    auto hairOf = [&](const Picture& p) {
        std::vector<double> strong;
        for (const auto& [x, y] : head)
            if (const Rgb c = p.at(x, y); saturation(c) > 0.5) strong.push_back(hue(c));
        std::array<int, 36> bins{};
        for (double h : strong) ++bins[static_cast<size_t>(h / 10) % 36];
        Hair out;
        out.hue = 10.0 * static_cast<double>(std::max_element(bins.begin(), bins.end()) - bins.begin()) + 5;
        for (double h : strong)
            if (std::min(std::abs(h - out.hue), 360 - std::abs(h - out.hue)) < 20) out.share += 1.0 / static_cast<double>(head.size());
        return out;
    };
    const Hair dyed = hairOf(dyedPicture);
    for (const auto& [name, picture] : pictures) {
        const Hair now = hairOf(picture);
        EXPECT_GT(now.share, 0.85) << name << ": the head lost its hair";
        if (name != v + "_hair_start.png") {
            const double d = std::abs(now.hue - dyed.hue);
            EXPECT_LT(std::min(d, 360 - d), 20) << name << ": the hair lost the dye's hue";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, DyeWindowHair,
                         ::testing::Values(DyeCase{2, "LongHair", true, "Lock_5", "Lock_1", 1},
                                           DyeCase{2, "Bob", true, "Lock_3", "Lock_1", 3},
                                           DyeCase{4, "Quiff", false, "Lock_1", "Lock_1", 1},
                                           DyeCase{4, "Spiky", false, "Lock_1", "Lock_1", 3}),
                         [](const auto& v) { return std::string(v.param.variant); });

INSTANTIATE_TEST_SUITE_P(Levels, DyeWindow,
                         ::testing::Values(DyeCase{2, "LongHair", true, "Lock_5", "Lock_1"},
                                           DyeCase{4, "Quiff", false, "Lock_1", "Lock_1"}),
                         [](const auto& v) { return "Level" + std::to_string(v.param.level); });

}  // namespace
