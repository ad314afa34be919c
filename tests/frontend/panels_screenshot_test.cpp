// The level screen's panels through the window under Xvfb, measured in the pictures: each title
// sits inside its banner and reads against it, every labelled button shows its words legibly and
// within the button, and the complete panel shows its stars. Level 3 is swapped for a one-click
// finish so that each panel is a short --at shot away. Last, the level prompts: nothing of the
// salon runs under their words.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "frontend/run_support.h"
#include "support/linked_assets.h"
#include "support/test_world.h"

namespace {

namespace fs = std::filesystem;
using frontend_test::Box;
using frontend_test::boxOf;
using frontend_test::component;
using frontend_test::Picture;
using frontend_test::rectOf;
using frontend_test::Rgb;
using nlohmann::json;

/// The banner of panel_background.svg (900 x 700): x 150 to 750, y 0 to 110 from the top.
constexpr double kBannerLeft = 150.0 / 900, kBannerRight = 750.0 / 900, kBannerHeight = 110.0 / 700;

double luminance(const Rgb& c) {
    auto lin = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

double contrast(const Rgb& a, const Rgb& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

/// What words look like inside `area` of a picture: the plain colour behind them (the most common
/// one), the pixels that stand out from it, their bounding box and their contrast with it.
struct Words {
    Rgb face;
    Rgb ink;
    Box extent;
    size_t pixels = 0;
    double contrastRatio = 1;
};

Words wordsIn(const Picture& p, const Box& area, const std::function<bool(const Rgb&)>& isInk = {}) {
    const double k = p.width / 1920.0;
    auto column = [&](double x) { return static_cast<int>(x * k); };
    auto row = [&](double y) { return static_cast<int>(p.height - y * k); };
    std::map<int, int> counts;
    const int cx0 = std::max(0, column(area.x0)), cx1 = std::min(p.width - 1, column(area.x1));
    const int ry0 = std::max(0, row(area.y1)), ry1 = std::min(p.height - 1, row(area.y0));
    for (int y = ry0; y <= ry1; ++y)
        for (int x = cx0; x <= cx1; ++x) {
            const Rgb c = p.at(x, y);
            ++counts[(c.r / 8) << 10 | (c.g / 8) << 5 | (c.b / 8)];
        }
    Words w;
    if (counts.empty()) return w;
    const int mode =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    w.face = {((mode >> 10) & 31) * 8 + 4, ((mode >> 5) & 31) * 8 + 4, (mode & 31) * 8 + 4};
    // The ink: pixels far from the face in contrast; its colour is the most contrasting of them.
    double best = 1;
    for (int y = ry0; y <= ry1; ++y)
        for (int x = cx0; x <= cx1; ++x) {
            const Rgb c = p.at(x, y);
            const double cr = contrast(c, w.face);
            if (isInk ? !isInk(c) : cr < 2.5) continue;
            ++w.pixels;
            const double rx = x / k, ry = (p.height - y) / k;
            w.extent = {std::min(w.extent.x0, rx), std::min(w.extent.y0, ry), std::max(w.extent.x1, rx),
                        std::max(w.extent.y1, ry)};
            if (cr > best) {
                best = cr;
                w.ink = c;
            }
        }
    w.contrastRatio = best;
    return w;
}

class PanelShots : public ::testing::Test {
protected:
    void SetUp() override { assets = testing_support::placeholderLevel3Assets(dir.path()); }

    /// A picture of the level screen at `at` seconds after `script`, with the scene's objects.
    std::optional<Picture> shot(const std::string& name, const std::string& script, double at, int completeCount,
                                std::vector<json>& objects) {
        const fs::path data = dir.path() / ("data_" + name);
        fs::create_directories(data);
        std::ofstream(data / "prefs.json")
            << json{{"levelNumber", 3}, {"unlockedLevels", 3}, {"CompleteCount", completeCount}}.dump();
        std::ofstream(dir.path() / (name + ".jsonl")) << script;
        const fs::path png = dir.path() / (name + ".png"), file = dir.path() / (name + ".objects.jsonl");
        const auto r = frontend_test::runInXvfb({"--assets", assets.string(), "--scene", "GamePlay", "--seed", "3",
                                                 "--data-dir", data.string(), "--script",
                                                 (dir.path() / (name + ".jsonl")).string(), "--screenshot",
                                                 png.string(), "--objects", file.string(), "--at", std::to_string(at)});
        EXPECT_EQ(r.exitCode, 0) << r.output;
        objects = frontend_test::readObjects(file);
        return frontend_test::loadScreenshot(png, "panel_" + name + ".png");
    }

    testing_support::TempDir dir;
    fs::path assets;
};

const json* find(const std::vector<json>& objects, const std::string& path) {
    for (const json& o : objects)
        if (o["path"] == path) return &o;
    return nullptr;
}

void expectTitleInBanner(const Picture& p, const std::vector<json>& objects, const std::string& panel) {
    SCOPED_TRACE(panel + " title");
    const json* o = find(objects, panel);
    ASSERT_TRUE(o && (*o)["active"] == true);
    const Box r = *rectOf(*o, "Image");
    const double w = r.x1 - r.x0, h = r.y1 - r.y0;
    const Box banner{r.x0 + kBannerLeft * w, r.y1 - kBannerHeight * h, r.x0 + kBannerRight * w, r.y1};
    // Search well around the title's box, so a title hanging below its banner is seen there too.
    const json* title = find(objects, panel + "/Title");
    ASSERT_TRUE(title);
    const Box t0 = *rectOf(*title, "Text");
    const double th = t0.y1 - t0.y0;
    const Box search{t0.x0 - 50, t0.y0 - 0.8 * th, t0.x1 + 50, std::min(r.y1, t0.y1 + 0.8 * th)};
    // The title's dark blue ink; the banner's pink edge fading into a dark backdrop comes near that
    // colour too, but is never bluer than it is red.
    const Words t = wordsIn(p, search, [](const Rgb& c) { return c.distance({43, 46, 66}) < 40 && c.b >= c.r + 10; });
    ASSERT_GT(t.pixels, 200u) << "no title to be seen";
    EXPECT_TRUE(t.extent.inside(banner, 2))
        << "title spans x " << t.extent.x0 << ".." << t.extent.x1 << ", y " << t.extent.y0 << ".." << t.extent.y1
        << "; banner x " << banner.x0 << ".." << banner.x1 << ", y " << banner.y0 << ".." << banner.y1;
    EXPECT_NEAR((t.extent.x0 + t.extent.x1) / 2, (banner.x0 + banner.x1) / 2, 0.04 * (banner.x1 - banner.x0));
    EXPECT_NEAR((t.extent.y0 + t.extent.y1) / 2, (banner.y0 + banner.y1) / 2, 0.2 * (banner.y1 - banner.y0));
    EXPECT_GT(t.extent.y1 - t.extent.y0, 0.3 * (banner.y1 - banner.y0)) << "the title is cut or tiny";
    const Words onBanner = wordsIn(p, banner);
    EXPECT_GE(onBanner.contrastRatio, 4.5);
}

/// Every button under `panel` with a Label child shows legible words inside the button.
void expectLabels(const Picture& p, const std::vector<json>& objects, const std::string& panel) {
    size_t labels = 0;
    for (const json& o : objects) {
        const std::string path = o["path"];
        if (o["active"] != true || !path.starts_with(panel + "/") || !path.ends_with("/Label")) continue;
        const json* button = find(objects, path.substr(0, path.size() - 6));
        if (!button || !component(*button, "Button")) continue;
        SCOPED_TRACE(path);
        ++labels;
        const Box face = *rectOf(*button, "Image");
        const Box rect = *rectOf(o, "Text");
        const Words w = wordsIn(p, rect);
        EXPECT_GT(w.pixels, 60u) << "no words to be seen on the button";
        EXPECT_GE(w.contrastRatio, 4.5) << "ink " << w.ink.r << "," << w.ink.g << "," << w.ink.b << " on " << w.face.r
                                        << "," << w.face.g << "," << w.face.b;
        EXPECT_TRUE(rect.inside(face, 1)) << "the label's box leaves the button";
        // Words touching the label box's edges run over it.
        EXPECT_GT(w.extent.x0, rect.x0 + 2);
        EXPECT_LT(w.extent.x1, rect.x1 - 2);
    }
    EXPECT_GT(labels, 0u) << "no labelled buttons on " << panel;
}

TEST_F(PanelShots, TitlesSitInTheirBannersAndButtonsSayWhatTheyDo) {
    ASSERT_TRUE(frontend_test::xvfbInstalled());
    const std::string pause = R"({"at": 0.5, "click": "Canvas/GamePlay/PauseButton"})"
                              "\n";
    const std::string finish = R"({"at": 0.5, "click": "Levels/Level3/PlaceholderVariant/PlaceholderFinishButton"})"
                               "\n";
    const struct {
        const char* name;
        const std::string& script;
        double at;
        int completeCount;
        const char* panel;
    } cases[] = {
        {"pause", pause, 1.4, 0, "Canvas/GamePaused"},
        {"complete", finish, 4.8, 0, "Canvas/LevelCompleted"},
        {"rate", finish, 3.6, 1, "Canvas/RateUsPanel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<json> objects;
        const auto p = shot(c.name, c.script, c.at, c.completeCount, objects);
        ASSERT_TRUE(p);
        expectTitleInBanner(*p, objects, c.panel);
        expectLabels(*p, objects, c.panel);
        if (std::string(c.name) != "complete") continue;
        // Three stars have come in, each drawn in star gold where the scene puts it.
        for (const char* star : {"/Stars/Star_1", "/Stars/Star_2", "/Stars/Star_3"}) {
            const json* s = find(objects, std::string(c.panel) + star);
            ASSERT_TRUE(s && (*s)["active"] == true) << star;
            const Box r = *rectOf(*s, "Image");
            EXPECT_GT(r.x1 - r.x0, 90) << star << " has not grown in";
            const double k = p->width / 1920.0;
            const Rgb centre = p->mean(static_cast<int>((r.x0 + r.x1) / 2 * k),
                                       static_cast<int>(p->height - (r.y0 + r.y1) / 2 * k), 3);
            EXPECT_LE(centre.distance({255, 209, 102}), 40) << star;
        }
    }
}

}  // namespace

namespace {

bool overlaps(const Box& a, const Box& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// The prompt under the hint card is read on the salon wall: no plant of the background and no
// prop of the level may sit under its words. One haircut, one dye and the shave level.
TEST(LevelPrompts, NoPromptRunsAcrossAPlantOrAProp) {
    ASSERT_TRUE(frontend_test::xvfbInstalled());
    const Rgb plant[] = {{42, 157, 143}, {231, 111, 81}};  // leaves and pot of background_salon.svg
    for (int level : {1, 2, 5}) {
        SCOPED_TRACE("level " + std::to_string(level));
        testing_support::TempDir dir;
        const fs::path png = dir.path() / "prompt.png", file = dir.path() / "objects.jsonl";
        const auto r = frontend_test::runInXvfb({"--level", std::to_string(level), "--seed", "3", "--data-dir",
                                                 (dir.path() / "data").string(), "--screenshot", png.string(),
                                                 "--objects", file.string(), "--at", "1.0"});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const auto p = Picture::load(png);
        ASSERT_TRUE(p);
        const std::vector<json> objects = frontend_test::readObjects(file);
        size_t prompts = 0;
        for (const json& o : objects) {
            const std::string path = o["path"];
            const auto text = component(o, "Text");
            if (o["active"] != true || !path.ends_with("/Prompt") || !text) continue;
            SCOPED_TRACE(path);
            ++prompts;
            const Box words = boxOf((*text)["rect"]);
            const std::string variant = path.substr(0, path.find("/Hints/"));
            for (const json& other : objects) {
                const std::string op = other["path"];
                const auto image = component(other, "Image");
                if (other["active"] != true || !image || (*image)["enabled"] != true ||
                    !op.starts_with(variant + "/") || op.starts_with(variant + "/Hints") ||
                    (*image)["sprite"] == "background_salon")
                    continue;
                EXPECT_FALSE(overlaps(words, boxOf((*image)["rect"]))) << op << " lies under the prompt";
            }
            const double k = p->width / 1920.0;
            size_t plantPixels = 0;
            for (int y = static_cast<int>(p->height - (words.y1 + 20) * k); y <= p->height - (words.y0 - 20) * k; ++y)
                for (int x = static_cast<int>((words.x0 - 20) * k); x <= (words.x1 + 20) * k; ++x)
                    for (const Rgb& c : plant) plantPixels += p->at(x, y).distance(c) < 16;
            EXPECT_EQ(plantPixels, 0u) << "a plant shows around the prompt's words";
        }
        EXPECT_GT(prompts, 0u);
    }
}

}  // namespace
