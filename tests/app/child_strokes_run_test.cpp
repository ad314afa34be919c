// Every level won by a child's strokes instead of the built-in player's planned paths: the pointer
// takes the tool the game offers and works what the hints point at, at a child's pace (slow moves,
// scrubbing about a spot, painting up and down, a snip held on the cut mark). Each round is planned
// from where the scene stands after the rounds before (an --objects snapshot of the same headless
// run), as a child looks before the next stroke; a tool still offered after a child's patience
// fails the level.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "frontend/run_support.h"
#include "support/test_world.h"

namespace {

using frontend_test::component;
using nlohmann::json;

struct Point {
    double x = 0, y = 0;
};

constexpr double kChildSpeed = 350;  // reference pixels per second: a slow, deliberate drag
constexpr double kWiggleSpeed = 200;
constexpr double kPatience = 15;      // seconds of trying one tool before a child gives up
constexpr double kLookSeconds = 0.4;  // a look before the next round
constexpr double kMiddle = 960;       // the screen's middle, between the customer's sides

enum class Motion {
    Scrub,  // about each zone's middle for a while (spray, dryer, shower)
    Comb,   // one stroke down the strand, through its zones in order
    Snip,   // the blades held on the lock's cut mark, rocking a little
    Paint,  // up and down across each lock
    Sweep,  // over every target, nearest next (machine, foam, razor)
    Dab,    // a moment still on each target (plucker, after-shave)
};

/// How a child works each tool, and what it aims at: objects bearing one of `tags`, or whose
/// path holds `pathPart`, that are shown and whose collider (if any) is on.
struct Way {
    std::string tool;
    Motion motion;
    std::vector<std::string> tags;
    std::string pathPart;
    double patience = kPatience;
};

const std::vector<Way>& ways() {
    static const std::vector<Way> w{
        {"WaterSprayBottle", Motion::Scrub, {}, "/Hair/DryHair/Spray"},
        {"Comb", Motion::Comb, {}, "/Zones/Zone"},
        {"Scissors", Motion::Snip, {"HairLock"}, ""},
        {"HairDryer", Motion::Scrub, {}, "/Hair/Drying/Dry"},
        {"Brush", Motion::Paint, {"DyeLock", "DyeStreak"}, ""},
        // The lather rises and is rinsed away in about 12 s under the water.
        {"Shower", Motion::Scrub, {}, "/Zones/Shower", 25},
        {"Dryer", Motion::Scrub, {}, "/Zones/Dry"},
        {"ShavingMachine", Motion::Sweep, {"BeardHair"}, ""},
        {"ShavingForm", Motion::Sweep, {"ShavingForm"}, ""},
        {"Razor", Motion::Sweep, {"RazerHair"}, ""},
        {"Plucker", Motion::Dab, {"Plucker"}, ""},
        {"AfterShave", Motion::Dab, {"AfterShave"}, ""},
    };
    return w;
}

Point centre(const json& rect) {
    return {(rect[0].get<double>() + rect[2].get<double>()) / 2, (rect[1].get<double>() + rect[3].get<double>()) / 2};
}

double distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

/// The scene at one moment.
struct Scene {
    std::vector<json> objects;

    const json* find(const std::string& path) const {
        for (const json& o : objects)
            if (o["path"] == path) return &o;
        return nullptr;
    }
    /// The active level variant, "Levels/LevelN/Name".
    std::string variant() const {
        for (const json& o : objects) {
            const std::string path = o["path"];
            if (o["active"] == true && path.starts_with("Levels/Level") &&
                std::count(path.begin(), path.end(), '/') == 2)
                return path;
        }
        return "";
    }
    bool shown(const std::string& path) const {
        const json* o = find(path);
        return o && (*o)["active"] == true;
    }
    /// The tool the game offers now: the variant's tool with an enabled UIDragObject.
    std::string currentTool(const std::string& variant) const {
        const std::string tools = variant + "/Tools/";
        for (const json& o : objects) {
            const std::string path = o["path"];
            if (o["active"] != true || !path.starts_with(tools) || path.find('/', tools.size()) != std::string::npos)
                continue;
            if (auto drag = component(o, "UIDragObject"); drag && (*drag)["enabled"] == true)
                return path.substr(tools.size());
        }
        return "";
    }
    /// Where the driver presses a tool: the middle of its grab shape.
    Point grabOf(const std::string& tool) const { return centre((*component(*find(tool), "BoxCollider2D"))["rect"]); }
    /// The middle of a tool's working end: the union of its children's colliders.
    std::optional<Point> tipOf(const std::string& tool) const {
        double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
        for (const json& o : objects) {
            const std::string path = o["path"];
            if (o["active"] != true || !path.starts_with(tool + "/") ||
                path.find('/', tool.size() + 1) != std::string::npos)
                continue;
            const auto box = component(o, "BoxCollider2D");
            if (!box || (*box)["enabled"] != true) continue;
            const json& r = (*box)["rect"];
            x0 = std::min(x0, r[0].get<double>()), y0 = std::min(y0, r[1].get<double>());
            x1 = std::max(x1, r[2].get<double>()), y1 = std::max(y1, r[3].get<double>());
        }
        if (x0 > x1) return std::nullopt;
        return Point{(x0 + x1) / 2, (y0 + y1) / 2};
    }
    /// What `way` works on now, each with its collider's rectangle.
    std::vector<const json*> targets(const std::string& variant, const Way& way) const {
        std::vector<const json*> out;
        for (const json& o : objects) {
            const std::string path = o["path"];
            if (o["active"] != true || !path.starts_with(variant + "/")) continue;
            const bool tagged =
                std::find(way.tags.begin(), way.tags.end(), o["tag"].get<std::string>()) != way.tags.end();
            if (!tagged && (way.pathPart.empty() || path.find(way.pathPart) == std::string::npos)) continue;
            const auto box = component(o, "BoxCollider2D");
            if (box && (*box)["enabled"] == true) out.push_back(&o);
        }
        return out;
    }
};

json boxOf(const json& o) {
    return (*component(o, "BoxCollider2D"))["rect"];
}

/// The pointer's script, built round by round.
struct Script {
    std::string text;
    double at = 1.0;
    Point pointer;

    void event(const json& e) { text += e.dump() + "\n"; }
    void press(Point p) {
        event({{"at", at}, {"press", {std::round(p.x), std::round(p.y)}}});
        pointer = p;
    }
    void moveTo(Point p, double speed = kChildSpeed) {
        const double seconds = distance(pointer, p) / speed;
        const int steps = std::max(1, static_cast<int>(std::ceil(seconds * 60)));
        for (int i = 1; i <= steps; ++i) {
            const double f = i / static_cast<double>(steps);
            event({{"at", at + seconds * f},
                   {"move",
                    {std::round(pointer.x + (p.x - pointer.x) * f), std::round(pointer.y + (p.y - pointer.y) * f)}}});
        }
        at += seconds;
        pointer = p;
    }
    void wait(double seconds) { at += seconds; }
    void release() {
        at += 0.05;
        event({{"at", at}, {"release", true}});
        at += kLookSeconds;
    }
    /// Small circles about `p` for `seconds`, as a hand scrubbing one spot.
    void scrub(Point p, double seconds, double reach) {
        const double end = at + seconds;
        for (int k = 1; at < end; ++k)
            moveTo({p.x + reach * std::cos(k * 1.3), p.y + reach * std::sin(k * 1.7)}, kWiggleSpeed);
    }
};

struct Case {
    int level;
    int seed;
};

class ChildStrokes : public ::testing::TestWithParam<Case> {
protected:
    std::vector<std::string> run(const Script& script, std::vector<std::string> extra) {
        const auto data = dir.path() / ("data" + std::to_string(runs));
        const auto file = dir.path() / ("script" + std::to_string(runs) + ".jsonl");
        ++runs;
        std::ofstream(file) << script.text;
        std::vector<std::string> a{"--headless",
                                   "--level",
                                   std::to_string(GetParam().level),
                                   "--seed",
                                   std::to_string(GetParam().seed),
                                   "--data-dir",
                                   data.string(),
                                   "--script",
                                   file.string()};
        a.insert(a.end(), extra.begin(), extra.end());
        return a;
    }
    Scene at(const Script& script, double seconds) {
        const auto file = dir.path() / "objects.jsonl";
        const auto r =
            frontend_test::runSnipwell(run(script, {"--objects", file.string(), "--at", std::to_string(seconds)}));
        EXPECT_EQ(r.exitCode, 0) << r.output;
        return {frontend_test::readObjects(file)};
    }

    testing_support::TempDir dir;
    int runs = 0;
};

/// Where the pointer goes for the tool's working end to be on `p`.
Point by(Point p, Point reach) {
    return {p.x - reach.x, p.y - reach.y};
}

/// One round of a child's work with `way` on `targets`; `reach` is from the pointer to the tip.
void work(Script& s, const Scene& scene, const Way& way, std::vector<const json*> targets, Point reach) {
    if (targets.empty()) return;
    auto byX = [](const json* a, const json* b) { return centre(boxOf(*a)).x < centre(boxOf(*b)).x; };
    switch (way.motion) {
        case Motion::Scrub:
            std::sort(targets.begin(), targets.end(), byX);
            for (const json* z : targets) {
                s.moveTo(by(centre(boxOf(*z)), reach));
                s.scrub(by(centre(boxOf(*z)), reach), 3.0, 30);
            }
            break;
        case Motion::Comb: {
            std::sort(targets.begin(), targets.end(),
                      [](const json* a, const json* b) { return a->at("path") < b->at("path"); });
            const Point first = centre(boxOf(*targets.front())), last = centre(boxOf(*targets.back()));
            const double len = std::max(1.0, distance(first, last));
            const Point d{(last.x - first.x) / len, (last.y - first.y) / len};
            s.moveTo(by({first.x - 40 * d.x, first.y - 40 * d.y}, reach));
            s.moveTo(by({last.x + 40 * d.x, last.y + 40 * d.y}, reach));
            break;
        }
        case Motion::Snip: {
            // Across the locks of each side at the height of the cut marks they show, to and fro.
            std::map<bool, std::vector<Point>> sides;
            for (const json* lock : targets) {
                Point mark = centre(boxOf(*lock));
                for (const char* name : {"/CutMark1", "/CutMark2"})
                    if (const json* m = scene.find(lock->at("path").get<std::string>() + name);
                        m && m->at("active") == true)
                        mark = {m->at("screen")[0].get<double>(), m->at("screen")[1].get<double>()};
                sides[mark.x > kMiddle].push_back(mark);
            }
            for (const auto& [right, marks] : sides) {
                double x0 = 1e9, x1 = -1e9, y = 0;
                for (const Point& m : marks)
                    x0 = std::min(x0, m.x), x1 = std::max(x1, m.x), y += m.y / static_cast<double>(marks.size());
                s.moveTo(by({x0 - 40, y}, reach));
                for (int k = 0; k < 3; ++k) {
                    s.moveTo(by({x1 + 40, y}, reach));
                    s.moveTo(by({x0 - 40, y}, reach));
                }
            }
            break;
        }
        case Motion::Paint:
            std::sort(targets.begin(), targets.end(), byX);
            for (const json* lock : targets) {
                const json r = boxOf(*lock);
                const double x = centre(r).x, top = r[3].get<double>() + 25, bottom = r[1].get<double>() - 25;
                s.moveTo(by({x, top}, reach));
                for (int k = 0; k < 2; ++k) {
                    s.moveTo(by({x + 6, bottom}, reach));
                    s.moveTo(by({x - 6, top}, reach));
                }
            }
            break;
        case Motion::Sweep:
        case Motion::Dab: {
            std::vector<Point> left;
            for (const json* t : targets) left.push_back(centre(boxOf(*t)));
            Point from{s.pointer.x + reach.x, s.pointer.y + reach.y};
            while (!left.empty()) {
                auto next = std::min_element(left.begin(), left.end(),
                                             [&](Point a, Point b) { return distance(a, from) < distance(b, from); });
                from = *next;
                s.moveTo(by(*next, reach));
                if (way.motion == Motion::Dab) s.wait(0.4);
                left.erase(next);
            }
            break;
        }
    }
}

TEST_P(ChildStrokes, WinTheLevel) {
    Script script;
    Scene scene = at(script, script.at);
    const std::string variant = scene.variant();
    ASSERT_FALSE(variant.empty()) << "no level variant is active";
    SCOPED_TRACE(variant);
    std::map<std::string, double> since;  // when each tool was first taken
    std::string holding;                  // the tool under the finger
    std::string lastTool;
    std::string summary;
    for (int round = 0; round < 80; ++round) {
        if (scene.shown("Canvas/Celebration") || scene.shown("Canvas/LevelCompleted")) break;
        const std::string tool = scene.currentTool(variant);
        const auto way = std::find_if(ways().begin(), ways().end(), [&](const Way& w) { return w.tool == tool; });
        if (tool.empty()) {
            if (!holding.empty()) script.release(), holding.clear();
            script.wait(1.0);  // between steps: the next tool is not offered yet
            scene = at(script, script.at);
            continue;
        }
        ASSERT_NE(way, ways().end()) << "no child's way with the tool '" << tool << "'";
        // A tool may come back for a later step (the brush for the streaks): patience counts anew.
        if (tool != lastTool) since[tool] = script.at;
        lastTool = tool;
        const std::string path = variant + "/Tools/" + tool;
        const std::vector<const json*> targets = scene.targets(variant, *way);
        std::string left;
        for (const json* t : targets) left += " " + t->at("path").get<std::string>().substr(variant.size() + 1);
        ASSERT_LT(script.at - since[tool], way->patience) << "the child gives up on the " << tool << " after "
                                                          << script.at - since[tool] << " s of trying; left:" << left;
        if (targets.empty()) {
            if (holding == tool) script.release(), holding.clear();
            script.wait(1.0);
            scene = at(script, script.at);
            continue;
        }
        // Take the tool (or keep it) and look where its working end now is: a held tool may turn.
        if (holding != tool) {
            if (!holding.empty()) script.release();
            script.press(scene.grabOf(path));
            script.moveTo({script.pointer.x - 2, script.pointer.y});
            script.wait(0.3);
            holding = tool;
        }
        const Scene held = at(script, script.at);
        const auto tip = held.tipOf(path);
        ASSERT_TRUE(tip) << path << " has no working end";
        const Point reach{tip->x - script.pointer.x, tip->y - script.pointer.y};
        work(script, held, *way, held.targets(variant, *way), reach);
        script.wait(kLookSeconds);
        scene = at(script, script.at);
    }
    if (!holding.empty()) script.release();
    for (const auto& [tool, from] : since) summary += " " + tool + " from " + std::to_string(from).substr(0, 5) + " s;";
    const auto r = frontend_test::runSnipwell(
        run(script, {"--until", "level-complete", "--seconds", std::to_string(script.at + 10)}));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::cout << variant << ":" << summary << " won by " << script.at << " s\n";
}

INSTANTIATE_TEST_SUITE_P(Levels, ChildStrokes,
                         ::testing::Values(Case{1, 1}, Case{1, 3}, Case{2, 1}, Case{2, 3}, Case{3, 1}, Case{3, 3},
                                           Case{4, 1}, Case{4, 3}, Case{5, 5}, Case{5, 3}),
                         [](const auto& v) {
                             return "Level" + std::to_string(v.param.level) + "Seed" + std::to_string(v.param.seed);
                         });

}  // namespace
