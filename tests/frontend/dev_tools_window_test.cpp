// The developer tools in the window under Xvfb, by their keys: F9 shows the event pane over the
// lower part of the game, F10 opens the sandbox panel above it, and a change made with the panel's
// keys is in force on the panel and listed in the pane as it happens, in words one can read.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "frontend/run_support.h"
#include "support/test_world.h"

namespace {

namespace fs = std::filesystem;
using frontend_test::Picture;
using frontend_test::Rgb;
using nlohmann::json;

struct Found {
    json rect;  ///< [x0, y0, x1, y1] in pixels of the 1920 x 1080 reference screen, origin bottom left
    bool active = false;
};

/// The first Text under `pathPrefix` that says `text`.
std::optional<Found> textUnder(const std::vector<json>& objects, const std::string& pathPrefix,
                               const std::string& text) {
    for (const json& o : objects) {
        if (o["path"].get<std::string>().rfind(pathPrefix, 0) != 0) continue;
        const auto t = frontend_test::component(o, "Text");
        if (t && (*t)["text"] == text) return Found{(*t)["rect"], o["active"].get<bool>()};
    }
    return std::nullopt;
}

/// Pixels inside `rect` (reference pixels) whose colour is near `ink`.
int inkPixels(const Picture& p, const json& rect, Rgb ink) {
    const double k = p.width / 1920.0;
    int n = 0;
    const int x0 = static_cast<int>(rect[0].get<double>() * k), x1 = static_cast<int>(rect[2].get<double>() * k);
    const int y0 = p.height - static_cast<int>(rect[3].get<double>() * k);
    const int y1 = p.height - static_cast<int>(rect[1].get<double>() * k);
    for (int y = std::max(0, y0); y < std::min(p.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(p.width, x1); ++x) n += p.at(x, y).distance(ink) < 60 ? 1 : 0;
    return n;
}

TEST(DevToolsWindow, ThePaneAndThePanelOpenByTheirKeysAndShowAChangeAsItHappens) {
    ASSERT_TRUE(frontend_test::xvfbInstalled());
    testing_support::TempDir dir;
    const fs::path script = dir.path() / "keys.jsonl";
    {
        std::ofstream out(script);
        out << R"({"at": 0.2, "key": "f9"})" << '\n' << R"({"at": 0.3, "key": "f10"})" << '\n';
        // Five rows down: the MAX load error; one step right: 204, no fill.
        for (int i = 0; i < 5; ++i) out << json{{"at", 0.5 + 0.1 * i}, {"key", "down"}}.dump() << '\n';
        out << R"({"at": 1.1, "key": "right"})" << '\n';
    }
    const fs::path png = dir.path() / "tools.png", objects = dir.path() / "objects.jsonl";
    const auto r = frontend_test::runInXvfb({"--data-dir", (dir.path() / "data").string(), "--seed", "3", "--script",
                                             script.string(), "--screenshot", png.string(), "--objects",
                                             objects.string(), "--at", "1.6"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<json> all = frontend_test::readObjects(objects);
    const auto picture = frontend_test::loadScreenshot(png, "dev_tools.png");
    ASSERT_TRUE(picture);

    const auto value = textUnder(all, "DevTools/SandboxPanel/Layer", "204 no fill");
    ASSERT_TRUE(value) << "the panel is open with the MAX load error set";
    EXPECT_TRUE(value->active);
    const auto line = textUnder(all, "DevTools/EventPane/Layer", "max.error");
    ASSERT_TRUE(line) << "the pane lists the change";
    EXPECT_LT((*line).rect[3].get<double>(), 540.0) << "in the lower half of the screen";
    EXPECT_GT((*value).rect[1].get<double>(), 540.0) << "the panel above it";

    // Drawn, in their colours: the panel's green values, the pane's yellow panel lines.
    EXPECT_GT(inkPixels(*picture, value->rect, {140, 230, 153}), 40);
    EXPECT_GT(inkPixels(*picture, line->rect, {255, 209, 64}), 40);
}

}  // namespace
