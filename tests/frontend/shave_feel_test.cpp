// Level 5 as a player meets it through the window under Xvfb: where a held tool works, where the
// foam goes, and what the audio device really receives. The strokes are worked out from the
// scene (an --objects snapshot) the way a finger would make them: press the tool, then move the
// pointer over what it works on.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "frontend/run_support.h"
#include "frontend/sdl/mix_format.h"
#include "support/test_world.h"

namespace {

using frontend_test::component;
using frontend_test::Picture;
using frontend_test::Rgb;
using nlohmann::json;

struct Point {
    double x = 0, y = 0;
};

double distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

constexpr double kPixelsPerUnit = 100;  // reference pixels per world unit
constexpr double kDragPixelsPerSecond = 700;
constexpr int kFullBeardSeed = 5;
constexpr int kMoustacheSeed = 3;

struct Stage {
    const char* tool;
    const char* targetTag;  ///< what it works on, as tagged when the level starts
    const char* clip;       ///< the loop it plays while held
    double dwell;           ///< seconds the pointer stays on each target (small ones, few of them)
};
// The razor works on the stubble the machine leaves where the beard's hairs were.
constexpr Stage kStages[] = {{"ShavingMachine", "BeardHair", "shaving_machine", 0.0},
                             {"ShavingForm", "ShavingForm", "foam_spray", 0.0},
                             {"Razor", "BeardHair", "razor", 0.0},
                             {"Plucker", "Plucker", "pluck", 0.25},
                             {"AfterShave", "AfterShave", "after_shave", 0.25}};

Point centre(const json& rect) {
    return {(rect[0].get<double>() + rect[2].get<double>()) / 2, (rect[1].get<double>() + rect[3].get<double>()) / 2};
}

Point screenOf(const json& o) {
    return {o["screen"][0].get<double>(), o["screen"][1].get<double>()};
}

/// The scene as the snapshot saw it: the active level-5 variant and its objects.
struct Scene {
    std::vector<json> objects;
    std::string variant;  ///< "Levels/Level5/<name>"

    const json* find(const std::string& path) const {
        for (const json& o : objects)
            if (o["path"] == path) return &o;
        return nullptr;
    }
    const json& tool(const std::string& name) const { return *find(variant + "/Tools/" + name); }
    /// Where the script driver presses a tool: the middle of its grab shape.
    Point grabOf(const std::string& name) const { return centre((*component(tool(name), "BoxCollider2D"))["rect"]); }
    /// From the pointer to the tool's working end: a dragged tool stands at the pointer.
    Point reachOf(const std::string& name) const {
        const Point tip = screenOf(*find(variant + "/Tools/" + name + "/Tip"));
        const Point at = screenOf(tool(name));
        return {tip.x - at.x, tip.y - at.y};
    }
    /// Everything of the variant tagged `tag`, shown or not yet.
    std::vector<const json*> tagged(const std::string& tag) const {
        std::vector<const json*> out;
        for (const json& o : objects)
            if (o["tag"] == tag && o["path"].get<std::string>().starts_with(variant + "/")) out.push_back(&o);
        return out;
    }
};

/// A script of drags; each drag is remembered with the time the tool is held.
struct Script {
    std::string text;
    struct Hold {
        std::string tool;
        double from = 0, to = 0;
    };
    std::vector<Hold> holds;

    /// Presses `tool` and moves the pointer through `points` in turn at finger speed, staying
    /// `dwell` seconds on each (however long frames take, one of them sees it there), then lets
    /// go; returns when it is let go.
    double drag(const Scene& scene, const std::string& tool, const std::vector<Point>& points, double at,
                double dwell = 0.0) {
        const double start = at;
        Point from = scene.grabOf(tool);
        text += json{{"at", at}, {"press", {std::round(from.x), std::round(from.y)}}}.dump() + "\n";
        for (const Point& p : points) {
            const double seconds = distance(from, p) / kDragPixelsPerSecond;
            const int steps = std::max(1, static_cast<int>(std::ceil(seconds * 60)));
            for (int i = 1; i <= steps; ++i) {
                const double f = i / static_cast<double>(steps);
                const Point q{from.x + (p.x - from.x) * f, from.y + (p.y - from.y) * f};
                text += json{{"at", at + seconds * f}, {"move", {std::round(q.x), std::round(q.y)}}}.dump() + "\n";
            }
            at += seconds + dwell;
            from = p;
        }
        at = std::max(at, start + 0.5);
        text += json{{"at", at}, {"release", true}}.dump() + "\n";
        holds.push_back({tool, start, at});
        return at;
    }

    /// Takes `tool` and brings the pointer to `point` within half a second, and holds it there
    /// (no release); returns when it arrives.
    double takeTo(const Scene& scene, const std::string& tool, Point point, double at) {
        const Point grab = scene.grabOf(tool);
        text += json{{"at", at}, {"press", {std::round(grab.x), std::round(grab.y)}}}.dump() + "\n";
        constexpr int kSteps = 30;
        for (int i = 1; i <= kSteps; ++i) {
            const double f = i / static_cast<double>(kSteps);
            const Point p{grab.x + (point.x - grab.x) * f, grab.y + (point.y - grab.y) * f};
            text += json{{"at", at + 0.5 * f}, {"move", {std::round(p.x), std::round(p.y)}}}.dump() + "\n";
        }
        return at + 0.5;
    }

    /// Drags the stage's tool over all it works on, nearest first from the press, aiming the
    /// pointer as a player would for the working end to reach each target.
    double workThrough(const Scene& scene, const Stage& stage, double at) {
        const Point reach = scene.reachOf(stage.tool);
        std::vector<Point> left, path;
        for (const json* o : scene.tagged(stage.targetTag)) {
            const Point target = screenOf(*o);
            left.push_back({target.x - reach.x, target.y - reach.y});
        }
        Point from = scene.grabOf(stage.tool);
        while (!left.empty()) {
            auto next = std::min_element(left.begin(), left.end(),
                                         [&](Point a, Point b) { return distance(a, from) < distance(b, from); });
            from = *next;
            path.push_back(*next);
            left.erase(next);
        }
        return drag(scene, stage.tool, path, at, stage.dwell);
    }
};

class ShaveFeel : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(frontend_test::xvfbInstalled());
        std::filesystem::create_directories(dir.path() / "data");
        std::ofstream(dir.path() / "data" / "prefs.json") << "{\n  \"levelNumber\": 5,\n  \"unlockedLevels\": 5\n}\n";
    }

    std::vector<std::string> common(int seed, const Script& script) {
        const std::filesystem::path data = dir.path() / ("data" + std::to_string(runs));
        const std::filesystem::path file = dir.path() / ("script" + std::to_string(runs) + ".jsonl");
        ++runs;
        std::filesystem::remove_all(data);
        std::filesystem::copy(dir.path() / "data", data);
        std::ofstream(file) << script.text;
        return {"--scene",    "GamePlay",    "--seed",   std::to_string(seed),
                "--data-dir", data.string(), "--script", file.string()};
    }

    Scene scene(int seed) {
        auto a = common(seed, {});
        const auto file = dir.path() / "objects.jsonl";
        a.insert(a.end(), {"--headless", "--objects", file.string(), "--at", "0.5"});
        const auto r = frontend_test::runSnipwell(a);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        Scene s;
        s.objects = frontend_test::readObjects(file);
        for (const json& o : s.objects) {
            const std::string path = o["path"];
            if (o["active"] == true && path.starts_with("Levels/Level5/") &&
                std::count(path.begin(), path.end(), '/') == 2)
                s.variant = path;
        }
        return s;
    }

    struct Shot {
        std::optional<Picture> picture;
        Scene scene;
        /// The colour around a reference-screen point.
        Rgb at(Point p, int radius = 1) const {
            const double k = picture->width / 1920.0;
            return picture->mean(static_cast<int>(p.x * k), static_cast<int>(picture->height - p.y * k), radius);
        }
    };

    Shot shot(int seed, const Script& script, double at, const std::string& name) {
        auto a = common(seed, script);
        const auto png = dir.path() / name, file = dir.path() / (name + ".jsonl");
        a.insert(a.end(), {"--screenshot", png.string(), "--objects", file.string(), "--at", std::to_string(at)});
        const auto r = frontend_test::runInXvfb(a);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        Shot s;
        s.picture = frontend_test::loadScreenshot(png, name);
        s.scene.objects = frontend_test::readObjects(file);
        return s;
    }

    testing_support::TempDir dir;
    int runs = 0;
};

bool foamWhite(Rgb c) {
    return c.distance({255, 255, 255}) <= 40;
}

bool imageShown(const json& o) {
    const auto image = component(o, "Image");
    return o["active"] == true && image && (*image)["enabled"] == true;
}

/// The rectangles of what is drawn over the lather: the mouth, the hairs left to pluck and the
/// hint's moving hand. Points under them are not looked at.
std::vector<json> drawnOverFoam(const Scene& s) {
    std::vector<json> out;
    for (const json& o : s.objects) {
        const std::string path = o["path"];
        if (!path.starts_with(s.variant + "/") || !imageShown(o)) continue;
        if (o["tag"] == "Plucker" || path.ends_with("/Hand") || path.ends_with("/Face/Lips") ||
            path.ends_with("/Face/Smile"))
            out.push_back((*component(o, "Image"))["rect"]);
    }
    return out;
}

bool under(const std::vector<json>& rects, Point p) {
    return std::any_of(rects.begin(), rects.end(), [&](const json& r) {
        return p.x > r[0].get<double>() - 2 && p.x < r[2].get<double>() + 2 && p.y > r[1].get<double>() - 2 &&
               p.y < r[3].get<double>() + 2;
    });
}

TEST_F(ShaveFeel, AHeldToolWorksWhereThePointerIsAndFoamFollowsTheNozzle) {
    std::vector<std::string> variants;
    for (const int seed : {kFullBeardSeed, kMoustacheSeed}) {
        const Scene start = scene(seed);
        ASSERT_FALSE(start.variant.empty()) << "no level 5 variant is active with seed " << seed;
        SCOPED_TRACE(start.variant);
        variants.push_back(start.variant);
        const std::vector<const json*> hairs = start.tagged("BeardHair");
        ASSERT_FALSE(hairs.empty());

        // The finger rests on a hair in the middle of the beard, holding the machine: the pointer
        // is on the hair, as a player's finger would be.
        const Point finger = screenOf(*hairs[hairs.size() / 2]);
        Script rest;
        const double still = rest.takeTo(start, "ShavingMachine", finger, 1.0) + 0.6;
        const std::string name = start.variant.substr(start.variant.rfind('/') + 1);
        const Shot held = shot(seed, rest, still, name + "_held.png");
        ASSERT_TRUE(held.picture);
        const Point tip = centre(
            (*component(*held.scene.find(start.variant + "/Tools/ShavingMachine/Tip"), "BoxCollider2D"))["rect"]);
        EXPECT_LT(distance(tip, finger), 3.0) << "the machine's cutting head is under the finger";
        // The cutting head's steel, not the machine's dark body, is what the finger sees.
        EXPECT_LE(held.at(finger, 2).distance({201, 211, 221}), 40) << "under the finger";
        int cut = 0, near = 0;
        for (const json* h : hairs)
            if (distance(screenOf(*h), finger) < 0.15 * kPixelsPerUnit) {
                ++near;
                if (held.scene.find((*h)["path"])->at("tag") == "RazerHair") ++cut;
            }
        EXPECT_GT(near, 0);
        EXPECT_EQ(cut, near) << "the hairs under the finger are shaved";

        // After the whole beard is machined, one straight pass of the pointer holding the foam
        // across the beard.
        Script foam;
        const double foamFrom = foam.workThrough(start, kStages[0], 1.0) + 0.8;
        std::vector<const json*> patches = start.tagged("ShavingForm");
        ASSERT_FALSE(patches.empty());
        // Along the fullest row of patches, from end to end.
        std::map<long, int> rows;
        double left = 1e9, right = -1e9;
        for (const json* p : patches) {
            const Point c = screenOf(*p);
            ++rows[std::lround(c.y)];
            left = std::min(left, c.x), right = std::max(right, c.x);
        }
        const double row = static_cast<double>(
            std::max_element(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.second < b.second; })->first);
        const double pass = foam.drag(start, "ShavingForm", {{left - 20, row}, {right + 20, row}}, foamFrom);
        Shot line = shot(seed, foam, pass + 0.7, name + "_foam_line.png");
        ASSERT_TRUE(line.picture);
        line.scene.variant = start.variant;
        const std::vector<json> over = drawnOverFoam(line.scene);
        int onPath = 0, offPath = 0;
        for (const json* p : patches) {
            const Point c = screenOf(*p);
            if (under(over, c)) continue;
            const bool shown = imageShown(*line.scene.find((*p)["path"]));
            if (std::abs(c.y - row) < 5) {
                ++onPath;
                EXPECT_TRUE(shown) << (*p)["path"] << " lies on the nozzle's path";
                EXPECT_TRUE(foamWhite(line.at(c))) << (*p)["path"] << " shows no foam on the path";
            } else if (std::abs(row - c.y) > 0.6 * kPixelsPerUnit) {
                ++offPath;
                EXPECT_FALSE(shown) << (*p)["path"] << " foamed far from the nozzle's path";
                EXPECT_FALSE(foamWhite(line.at(c))) << (*p)["path"] << " is white far from the path";
            }
        }
        EXPECT_GT(onPath, 2);
        EXPECT_GT(offPath, 2);

        // Once the foaming step is over, no stubble shows through the lather.
        Script lather;
        const double lathered = lather.workThrough(start, kStages[1], lather.workThrough(start, kStages[0], 1.0) + 0.8);
        Shot covered = shot(seed, lather, lathered + 0.7, name + "_lather.png");
        ASSERT_TRUE(covered.picture);
        EXPECT_TRUE(component(*covered.scene.find(start.variant + "/Tools/Razor"), "UIDragObject"))
            << "the foaming step is over: the razor is in use";
        covered.scene.variant = start.variant;
        const std::vector<json> hiding = drawnOverFoam(covered.scene);
        int bare = 0;
        for (const json* h : hairs) {
            const Point p = screenOf(*h);
            if (!under(hiding, p) && !foamWhite(covered.at(p, 0))) {
                ++bare;
                ADD_FAILURE() << (*h)["path"] << " shows through the foam";
            }
        }
        EXPECT_EQ(bare, 0) << "hairs' stubble showing through the foam, of " << hairs.size();
    }
    EXPECT_NE(variants[0], variants[1]) << "both variants are tried";
}

// --- The sound sent to the device -----------------------------------------------------------

/// The device's output (or a clip) as one channel of floats at the game's mixing rate.
using Mono = std::vector<float>;
constexpr double kRate = frontend::MixFormat::kRate;
constexpr size_t kChannels = frontend::MixFormat::kChannels;

/// 16-bit samples of `bytes` bytes, in the mixing format, as one channel.
Mono fromDevice(const int16_t* samples, size_t bytes) {
    Mono out(bytes / (2 * kChannels));
    for (size_t i = 0; i < out.size(); ++i) {
        float sum = 0;
        for (size_t c = 0; c < kChannels; ++c) sum += static_cast<float>(samples[kChannels * i + c]);
        out[i] = sum / (32768.0f * static_cast<float>(kChannels));
    }
    return out;
}

void fft(std::vector<std::complex<double>>& a, bool inverse) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const double angle = 2 * std::numbers::pi / static_cast<double>(len) * (inverse ? 1 : -1);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w(1);
            for (size_t k = 0; k < len / 2; ++k, w *= step) {
                const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
    if (inverse)
        for (auto& x : a) x /= static_cast<double>(n);
}

/// For every offset of `piece` in `signal`, how alike the two are (normalised correlation, 1 =
/// the same shape, about 0 for unrelated sound). With the piece played at gain g over other sound,
/// the value is about r / sqrt(1 + r^2), r the piece's share of the loudness.
std::vector<double> likeness(const Mono& signal, const Mono& piece) {
    if (signal.size() < piece.size() || piece.empty()) return {};
    size_t n = 1;
    while (n < signal.size() + piece.size()) n <<= 1;
    std::vector<std::complex<double>> a(n), b(n);
    std::copy(signal.begin(), signal.end(), a.begin());
    std::copy(piece.begin(), piece.end(), b.begin());
    fft(a, false);
    fft(b, false);
    for (size_t i = 0; i < n; ++i) a[i] *= std::conj(b[i]);
    fft(a, true);
    double pieceEnergy = 0;
    for (float v : piece) pieceEnergy += static_cast<double>(v) * v;
    std::vector<double> energy(signal.size() + 1, 0.0);  // running sums of the signal's energy
    for (size_t i = 0; i < signal.size(); ++i) energy[i + 1] = energy[i] + static_cast<double>(signal[i]) * signal[i];
    std::vector<double> out(signal.size() - piece.size() + 1);
    for (size_t k = 0; k < out.size(); ++k) {
        const double e = energy[k + piece.size()] - energy[k];
        out[k] = a[k].real() / (std::sqrt(e * pieceEnergy) + 1e-9);
    }
    return out;
}

/// The loudest stretch of a clip, the part most surely heard.
Mono loudestPiece(const Mono& clip, size_t frames) {
    if (clip.size() <= frames) return clip;
    double best = -1, sum = 0;
    size_t at = 0;
    for (size_t i = 0; i < clip.size(); ++i) {
        sum += static_cast<double>(clip[i]) * clip[i];
        if (i >= frames) sum -= static_cast<double>(clip[i - frames]) * clip[i - frames];
        if (i + 1 >= frames && sum > best) best = sum, at = i + 1 - frames;
    }
    return Mono(clip.begin() + static_cast<std::ptrdiff_t>(at),
                clip.begin() + static_cast<std::ptrdiff_t>(at + frames));
}

/// A clip decoded as the mixer plays it (SDL_mixer on the dummy device, the game's format).
std::optional<Mono> decode(const std::string& file) {
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) return std::nullopt;
    Mono out = fromDevice(reinterpret_cast<const int16_t*>(chunk->abuf), chunk->alen);
    Mix_FreeChunk(chunk);
    return out;
}

double energy(const Mono& m, size_t from, size_t to) {
    double e = 0;
    for (size_t i = from; i < to; ++i) e += static_cast<double>(m[i]) * m[i];
    return e;
}

double rms(const Mono& m, size_t from, size_t to) {
    return to > from ? std::sqrt(energy(m, from, to) / static_cast<double>(to - from)) : 0.0;
}

/// The volume the level screen's scene gives its music.
double musicVolume() {
    std::ifstream file(std::filesystem::path(SNIPWELL_ASSETS_DIR) / "scenes" / "GamePlay.json");
    double volume = -1;
    const std::function<void(const json&)> walk = [&](const json& o) {
        if (o.value("name", "") == "BackgroundMusic")
            for (const json& c : o["components"])
                if (c["type"] == "AudioSource") volume = c.value("volume", 1.0);
        for (const json& child : o.value("children", json::array())) walk(child);
    };
    const json scene = json::parse(file);
    for (const json& o : scene["objects"]) walk(o);
    return volume;
}

// The tools of the haircut and dye levels play their loops on the looper at full volume over the
// music: each as loud as the music within a child's hearing of it (0.7 to 1.4 times its RMS).
TEST(ToolLoudness, EachToolOfTheHaircutAndDyeLevelsPlaysAboutAsLoudAsTheMusic) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_TRUE(frontend::openMixer()) << Mix_GetError();
    auto loudness = [](const std::string& clip) {
        const auto m = decode(std::string(SNIPWELL_ASSETS_DIR) + "/audio/" + clip + ".ogg");
        EXPECT_TRUE(m) << clip << ": " << Mix_GetError();
        return m ? rms(*m, 0, m->size()) : 0.0;
    };
    const double volume = musicVolume();
    ASSERT_GT(volume, 0) << "the level's music and its volume";
    const double music = loudness("background_music") * volume;
    for (const char* tool : {"water_spray", "comb", "scissor", "hair_dryer", "dye_brush", "shower"}) {
        const double ratio = loudness(tool) / music;
        EXPECT_GE(ratio, 0.7) << tool;
        EXPECT_LE(ratio, 1.4) << tool;
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST_F(ShaveFeel, TheAudioDeviceHearsEachToolWhileItWorks) {
    // Each loop as the mixer plays it: its loudest stretch, to find it by, and its loudness.
    struct Loop {
        Mono piece;
        double rms = 0;
        double seconds = 0;
    };
    std::vector<Loop> loops;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_TRUE(frontend::openMixer()) << Mix_GetError();
    std::ifstream manifestFile(std::filesystem::path(SNIPWELL_ASSETS_DIR) / "manifest.json");
    const json manifest = json::parse(manifestFile);
    for (const Stage& stage : kStages) {
        const std::string file =
            std::string(SNIPWELL_ASSETS_DIR) + "/" + manifest["clips"][stage.clip]["file"].get<std::string>();
        const std::optional<Mono> clip = decode(file);
        EXPECT_TRUE(clip) << file << ": " << Mix_GetError();
        if (clip)
            loops.push_back(
                {loudestPiece(*clip, 2048), rms(*clip, 0, clip->size()), static_cast<double>(clip->size()) / kRate});
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ASSERT_EQ(loops.size(), std::size(kStages));

    const Scene start = scene(kFullBeardSeed);
    ASSERT_FALSE(start.variant.empty());
    Script play;
    double t = 1.0;
    for (const Stage& stage : kStages) t = play.workThrough(start, stage, t) + 0.8;
    auto a = common(kFullBeardSeed, play);
    const std::filesystem::path sound = dir.path() / "device.raw";
    a.insert(a.end(), {"--until", "level-complete", "--seconds", std::to_string(t + 20)});
    const auto r =
        frontend_test::runInXvfb(a, 1920, 1080, {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", sound.string()}});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ASSERT_EQ(r.output.find("Playing without sound"), std::string::npos) << r.output;
    std::ifstream in(sound, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const Mono device = fromDevice(reinterpret_cast<const int16_t*>(bytes.data()), bytes.size());
    ASSERT_GT(device.size(), static_cast<size_t>(t * kRate * 0.8)) << "the device ran with the game";

    // The game's clock and the device's drift apart when frames run late (a loaded machine, the
    // sanitizer build), so each loop is looked for from where the previous tool's ended: while a
    // tool is held its loop plays from its start at the press, and no other tool plays it.
    size_t searchFrom = 0;
    for (size_t i = 0; i < std::size(kStages); ++i) {
        const Script::Hold& hold = play.holds[i];
        const Loop& loop = loops[i];
        SCOPED_TRACE(kStages[i].clip);
        ASSERT_LT(searchFrom + loop.piece.size(), device.size()) << "the device stopped before this tool";
        const Mono rest(device.begin() + static_cast<std::ptrdiff_t>(searchFrom), device.end());
        const std::vector<double> like = likeness(rest, loop.piece);
        // Where the loop is plainly recognised, in one run: while the tool is held the loop comes
        // round at least once per its length.
        const auto maxGap = static_cast<size_t>((loop.seconds + 0.3) * kRate);
        size_t from = 0, to = 0;
        bool found = false;
        for (size_t k = 0; k < like.size(); ++k) {
            if (like[k] <= 0.5) continue;
            const size_t at = searchFrom + k;
            if (found && at > to + maxGap) break;
            if (!found) from = at;
            found = true;
            to = at + loop.piece.size();
        }
        ASSERT_TRUE(found) << "the tool's loop is not in what the device plays after the previous tool";
        EXPECT_GE(static_cast<double>(to - from) / kRate + loop.seconds, 0.6 * (hold.to - hold.from))
            << "the loop is heard for only part of the " << hold.to - hold.from << " s the tool is held";

        // How loud the loop plays (its gain where it is best recognised), against everything
        // else the device plays meanwhile (the music, cues).
        const auto best = static_cast<size_t>(std::max_element(like.begin(), like.end()) - like.begin()) + searchFrom;
        double along = 0;
        for (size_t j = 0; j < loop.piece.size(); ++j) along += static_cast<double>(device[best + j]) * loop.piece[j];
        const double tool = along / energy(loop.piece, 0, loop.piece.size()) * loop.rms;
        const double all = rms(device, from, to);
        const double others = std::sqrt(std::max(0.0, all * all - tool * tool));
        EXPECT_GT(tool, 0.7 * others) << "the tool plays at " << tool << " RMS under " << others
                                      << " of other sound: hardly heard";
        searchFrom = to;
    }
}

}  // namespace
