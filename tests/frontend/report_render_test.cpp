// The session report as a person sees it: the page of a whole game beside the same game offline,
// rendered by headless Chromium. A probe copy of the page (the same page with a script that
// measures it) gives where each chart and each text landed; the screenshot of the page itself must
// show each chart's colours inside its box, and every text at a legible size and contrast, painted.

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "frontend/run_support.h"
#include "platform/report/chart_colours.h"
#include "support/test_world.h"

namespace {

using nlohmann::json;
namespace colours = snipwell::report::colours;

constexpr int kWidth = 1280;

::testing::AssertionResult chromiumInstalled() {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && std::filesystem::exists(std::filesystem::path(dir) / "chromium"))
            return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "chromium is not on PATH (Debian package chromium, which tools/setup "
                                            "installs): the report's rendering cannot be checked";
}

/// Headless Chromium on `page`, with a profile of its own; its chatter on stderr is dropped.
frontend_test::RunResult chromium(const std::filesystem::path& profile, const std::vector<std::string>& args,
                                  const std::filesystem::path& page) {
    std::string command =
        "exec chromium --headless --no-sandbox --disable-gpu --no-first-run --hide-scrollbars "
        "--force-device-scale-factor=1 --user-data-dir='" +
        profile.string() + "'";
    for (const auto& a : args) command += " '" + a + "'";
    command += " 'file://" + page.string() + "' 2>/dev/null";
    return frontend_test::runProgram("sh", {"-c", command});
}

// Measures the page once laid out: the box of every chart, and every piece of text with its size,
// colour and the colour behind it.
const char* kProbe = R"(<script>
(function () {
  function rgb(s) { var m = s.match(/[\d.]+/g) || [0, 0, 0, 0]; return m.map(Number); }
  function behind(el) {
    for (; el; el = el.parentElement) {
      if (el instanceof SVGElement) continue;
      var c = rgb(getComputedStyle(el).backgroundColor);
      if (c.length < 4 || c[3] > 0) return c.slice(0, 3);
    }
    return [255, 255, 255];
  }
  var out = {height: document.documentElement.scrollHeight, charts: [], texts: []};
  document.querySelectorAll('svg.chart').forEach(function (s) {
    var r = s.getBoundingClientRect();
    out.charts.push({label: s.getAttribute('aria-label'), x: r.left, y: r.top + scrollY, w: r.width, h: r.height});
  });
  var walk = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  while (walk.nextNode()) {
    var n = walk.currentNode, el = n.parentElement;
    if (!n.textContent.trim() || el.closest('title, style')) continue;
    var range = document.createRange(); range.selectNodeContents(n);
    var r = range.getBoundingClientRect();
    if (r.width === 0) continue;
    var cs = getComputedStyle(el);
    out.texts.push({text: n.textContent.trim().slice(0, 40), size: parseFloat(cs.fontSize),
                    colour: rgb(el instanceof SVGElement ? cs.fill : cs.color).slice(0, 3), background: behind(el),
                    x: r.left, y: r.top + scrollY, w: r.width, h: r.height});
  }
  var pre = document.createElement('pre'); pre.id = 'probe'; pre.textContent = JSON.stringify(out);
  document.body.appendChild(pre);
})();
</script>)";

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string unescape(std::string s) {
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (const auto& [from, to] : entities)
        for (size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += std::strlen(to))
            s.replace(at, std::strlen(from), to);
    return s;
}

frontend_test::Rgb hex(const char* h) {
    const auto v = std::strtol(h + 1, nullptr, 16);
    return {static_cast<int>((v >> 16) & 255), static_cast<int>((v >> 8) & 255), static_cast<int>(v & 255)};
}

double luminance(const frontend_test::Rgb& c) {
    const auto lin = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
double contrast(const frontend_test::Rgb& a, const frontend_test::Rgb& b) {
    const double x = luminance(a), y = luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}
frontend_test::Rgb rgbOf(const json& j) {
    return {j[0].get<int>(), j[1].get<int>(), j[2].get<int>()};
}

/// Pixels of `colour` (within a small tolerance for antialiased edges) in a box of the picture.
int pixelsOf(const frontend_test::Picture& p, const json& box, const char* colour) {
    const auto want = hex(colour);
    int n = 0;
    const int x0 = std::max(0, static_cast<int>(box["x"].get<double>()));
    const int y0 = std::max(0, static_cast<int>(box["y"].get<double>()));
    const int x1 = std::min(p.width, static_cast<int>(box["x"].get<double>() + box["w"].get<double>()));
    const int y1 = std::min(p.height, static_cast<int>(box["y"].get<double>() + box["h"].get<double>()));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += p.at(x, y).distance(want) <= 6 ? 1 : 0;
    return n;
}

TEST(ReportRender, ChartsAreDrawnAndTextIsLegibleInChromium) {
    ASSERT_TRUE(chromiumInstalled());
    testing_support::TempDir dir;
    const auto online = dir / "online", offline = dir / "offline";
    for (const auto& data : {online, offline}) {
        std::vector<std::string> args = {"--headless",    "--data-dir", data.string(), "--autoplay", "--until",
                                         "game-complete", "--seed",     "1",           "--seconds",  "3600"};
        if (data == offline) args.push_back("--offline");
        const auto run = frontend_test::runSnipwell(args);
        ASSERT_EQ(run.exitCode, 0) << run.output;
    }
    const auto page = dir / "report.html";
    const auto made = frontend_test::runSnipwell({"report", online.string(), offline.string(), "-o", page.string()});
    ASSERT_EQ(made.exitCode, 0) << made.output;

    // The probe copy: the page forbids scripts, so its policy is left out of the copy.
    std::string probed = readText(page);
    const size_t policy = probed.find("<meta http-equiv=\"Content-Security-Policy\"");
    ASSERT_NE(policy, std::string::npos);
    probed.erase(policy, probed.find('>', policy) + 1 - policy);
    probed.insert(probed.rfind("</body>"), kProbe);
    const auto probePage = dir / "probe.html";
    std::ofstream(probePage) << probed;
    const auto dom =
        chromium(dir / "profile", {"--window-size=" + std::to_string(kWidth) + ",1000", "--dump-dom"}, probePage);
    ASSERT_EQ(dom.exitCode, 0) << dom.output;
    const size_t from = dom.output.find("<pre id=\"probe\">");
    ASSERT_NE(from, std::string::npos) << dom.output.substr(0, 2000);
    const size_t start = from + std::strlen("<pre id=\"probe\">");
    const json probe = json::parse(unescape(dom.output.substr(start, dom.output.find("</pre>", start) - start)));

    const int height = probe["height"].get<int>();
    const auto shotFile = dir / "report.png";
    const auto shot = chromium(
        dir / "profile",
        {"--window-size=" + std::to_string(kWidth) + "," + std::to_string(height), "--screenshot=" + shotFile.string()},
        page);
    ASSERT_EQ(shot.exitCode, 0) << shot.output;
    const auto picture = frontend_test::loadScreenshot(shotFile, "report.png");
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, kWidth);

    // Each chart, found by its label: the colours it must show inside its own box. The charts
    // come in page order, the online folder's before the offline one's in each section.
    struct Want {
        const char* label;
        size_t nth;
        std::vector<const char*> colours;
    };
    const Want wants[] = {
        {"Timeline of run 1", 0, {colours::kSceneA, colours::kSceneB, colours::kLevelWon, colours::kAdShown}},
        {"Timeline of run 1", 1, {colours::kSceneA, colours::kSceneB, colours::kLevelWon}},
        {"Ad funnel per network and format", 0, {colours::kSteps[0], colours::kSteps[1], colours::kSteps[2]}},
        {"Ad funnel per network and format", 1, {colours::kSteps[0], colours::kSteps[5]}},
        {"Revenue by network", 0, {colours::kRevenue}},
        {"Revenue by placement", 0, {colours::kRevenue}},
        {"Firebase events by name", 0, {colours::kSteps[0]}},
        {"Firebase events by name", 1, {colours::kSteps[0]}},
    };
    for (const Want& w : wants) {
        std::vector<json> found;
        for (const auto& c : probe["charts"])
            if (c["label"] == w.label) found.push_back(c);
        ASSERT_GT(found.size(), w.nth) << w.label;
        const json& box = found[w.nth];
        EXPECT_GE(box["w"].get<double>(), 400) << w.label;
        for (const char* colour : w.colours)
            EXPECT_GE(pixelsOf(*picture, box, colour), 40) << w.label << " #" << w.nth << " lacks " << colour;
    }
    // Offline, nothing was shown: the offline timeline has no ad over the game.
    std::vector<json> timelines;
    for (const auto& c : probe["charts"])
        if (c["label"] == "Timeline of run 1") timelines.push_back(c);
    EXPECT_EQ(pixelsOf(*picture, timelines.at(1), colours::kAdShown), 0);

    // Text: at least 12 px, a contrast of 4.5 against what is behind it, and painted there.
    ASSERT_GT(probe["texts"].size(), 100u);
    for (const auto& t : probe["texts"]) {
        const std::string what = t["text"].get<std::string>();
        EXPECT_GE(t["size"].get<double>(), 12.0) << what;
        const auto ink = rgbOf(t["colour"]), paper = rgbOf(t["background"]);
        EXPECT_GE(contrast(ink, paper), 4.5) << what;
        int painted = 0;
        const int x0 = std::max(0, static_cast<int>(t["x"].get<double>()));
        const int y0 = std::max(0, static_cast<int>(t["y"].get<double>()));
        const int x1 = std::min(picture->width, static_cast<int>(t["x"].get<double>() + t["w"].get<double>()));
        const int y1 = std::min(picture->height, static_cast<int>(t["y"].get<double>() + t["h"].get<double>()));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) painted += contrast(picture->at(x, y), paper) >= 3.0 ? 1 : 0;
        EXPECT_GE(painted, 3) << "text not painted where it was laid out: " << what;
    }
}

}  // namespace
