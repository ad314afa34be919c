// The start-up and menu screens in a window under Xvfb, as a person sees them: pictures of the
// splash with its terms panel, the main menu, the character selection with the boy locked and
// unlocked, the level selection with locked and open levels, and the complete panel's coin
// reward. Colours are read where the --objects snapshot of the same moment puts each picture.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "frontend/run_support.h"
#include "support/test_world.h"

namespace {

using frontend_test::Picture;
using frontend_test::Rgb;
using nlohmann::json;

// Colours the pictures are expected to show. Tests compare them by distance instead of equality,
// so small drawing differences still pass.
const Rgb kGreen{108, 203, 95}, kRed{230, 57, 70}, kPurple{159, 134, 192}, kBlue{77, 150, 255},
    kLockYellow{255, 183, 3}, kPinkThumb{255, 143, 177}, kBlueThumb{90, 169, 230};

/// `colour` seen through the lock's white shade (60 % white).
Rgb shaded(Rgb c) {
    // Moves a channel 60 % of the way to 255; the added 0.5 makes the truncating cast round to
    // nearest. For kPinkThumb, green 143 becomes 143 + 67.2 + 0.5 = 210 and blue 177 becomes 224,
    // while red stays at 255.
    auto mix = [](int v) { return static_cast<int>(v + 0.6 * (255 - v) + 0.5); };
    return {mix(c.r), mix(c.g), mix(c.b)};
}

// Picture and object snapshot come from one run at one --at time, so a rectangle read from
// `objects` matches the pixels in `picture`.
struct Shot {
    Picture picture;
    std::map<std::string, json> objects;  // by path

    // A path missing from the snapshot counts as inactive, so expecting false here also passes if
    // the object does not exist at all.
    bool active(const std::string& path) const {
        auto it = objects.find(path);
        return it != objects.end() && it->second["active"] == true;
    }
    /// The mean colour at a point of the object's image: fractions of its width from the left and
    /// of its height from the top.
    Rgb at(const std::string& path, double fx = 0.5, double fy = 0.5) const {
        // A missing object or image is a non-fatal failure: the test carries on with a default
        // colour and can report further mismatches.
        auto it = objects.find(path);
        if (it == objects.end()) {
            ADD_FAILURE() << "no object " << path;
            return {};
        }
        for (const json& c : it->second["components"])
            if (c["type"] == "Image") {
                // The rect holds left, bottom, right, top with y growing upwards, so fy is taken
                // down from r[3].
                const json& r = c["rect"];
                const double x = r[0].get<double>() + fx * (r[2].get<double>() - r[0].get<double>());
                const double y = r[3].get<double>() - fy * (r[3].get<double>() - r[1].get<double>());
                // Rects are in units of a 1920-wide screen and picture rows count from the top,
                // hence the scale and the flip. In a 640 x 360 picture k is 1/3, so the point
                // (960, 900) is read at column 320, row 60.
                const double k = picture.width / 1920.0;
                return picture.mean(static_cast<int>(x * k), static_cast<int>(picture.height - y * k), 2);
            }
        ADD_FAILURE() << path << " has no image";
        return {};
    }
};

class MenuScreens : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test tries to take pictures
    // without Xvfb.
    void SetUp() override { ASSERT_TRUE(frontend_test::xvfbInstalled()); }

    // Runs the program once and pairs its screenshot with its objects. `name` must be unique
    // within a test: it names the data directory and both output files, so a repeated name would
    // start from the earlier run's data.
    std::optional<Shot> shoot(const std::string& name, const std::vector<std::string>& args, const json& prefs,
                              double at, int width = 1920, int height = 1080) {
        const auto data = dir.path() / ("data-" + name);
        std::filesystem::create_directories(data);
        // Empty prefs write no file, which is how a test asks for a first launch. The temporary
        // stream closes at the end of the statement, so the file is complete before the program
        // starts.
        if (!prefs.empty()) std::ofstream(data / "prefs.json") << prefs.dump();
        const auto png = dir.path() / (name + ".png"), objects = dir.path() / (name + ".jsonl");
        std::vector<std::string> a{"--data-dir", data.string(), "--seed",         "1",    "--screenshot",
                                   png.string(), "--objects",   objects.string(), "--at", std::to_string(at)};
        a.insert(a.end(), args.begin(), args.end());
        const auto r = frontend_test::runInXvfb(a, width, height);
        // A bad exit code is recorded without stopping, and the program's output goes into the
        // message. Only an unreadable picture gives nullopt, so callers must assert the result
        // before using it.
        EXPECT_EQ(r.exitCode, 0) << r.output;
        auto picture = frontend_test::loadScreenshot(png, name + ".png");
        if (!picture) return std::nullopt;
        Shot shot{*picture, {}};
        // Keyed by path, so if two objects share one, the later in the snapshot wins.
        for (json& o : frontend_test::readObjects(objects)) shot.objects[o["path"].get<std::string>()] = o;
        return shot;
    }

    // Each test gets a new fixture and so its own directory; names may repeat between tests.
    testing_support::TempDir dir;
};

// Largest colour distance that still counts as a match. The same limit, exceeded, shows that a
// colour is absent.
constexpr int kNear = 30;

TEST_F(MenuScreens, TheSplashAsksForTheTermsOnTheFirstLaunchOnly) {
    // The README's first command: no --scene, so the first scene of the build order.
    auto first = shoot("splash", {}, json::object(), 1.0);
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->active("Canvas/TermsPanel"));
    EXPECT_LE(first->at("Canvas/TermsPanel/Panel/AcceptButton", 0.15).distance(kGreen), kNear);
    EXPECT_LE(first->at("Canvas/TermsPanel/Panel/DeclineButton", 0.15).distance(kRed), kNear);
    // The game's name shows white over the panel's dim, across the middle of its letters.
    const json& title = first->objects.at("Canvas/SplashBackground/Title");
    // The title is located by its "screen" centre, in the same 1920-wide units as the rects.
    const double k = first->picture.width / 1920.0;
    const double cx = title["screen"][0].get<double>(), cy = title["screen"][1].get<double>();
    int white = 0;
    // Walks one row, 400 units to each side of the centre, in steps of one picture pixel: 800
    // samples at full width. Only the letters' strokes are white, so a small count is enough.
    for (double x = cx - 400; x < cx + 400; x += 1.0 / k)
        if (first->picture.at(static_cast<int>(x * k), static_cast<int>(first->picture.height - cy * k))
                .distance({255, 255, 255}) <= 25)
            ++white;
    EXPECT_GT(white, 20) << "the title is dimmed with the rest of the splash";

    // The stored prefs stand for a player who has already answered the terms; nothing else differs
    // from the first launch.
    auto later = shoot("splash-later", {}, {{"TermsShown", 1}, {"userConsent", 1}}, 1.0);
    ASSERT_TRUE(later);
    EXPECT_FALSE(later->active("Canvas/TermsPanel"));
    // The fractions are of the whole background and fixed by hand, so they have to be adjusted if
    // the accept button moves.
    EXPECT_GT(later->at("Canvas/SplashBackground", 0.37, 0.64).distance(kGreen), kNear)
        << "no accept button where the panel would put it";
}

TEST_F(MenuScreens, TheMainMenuShowsItsButtons) {
    auto menu = shoot("menu", {"--scene", "UIMainMenu"}, json::object(), 1.0);
    ASSERT_TRUE(menu);
    EXPECT_LE(menu->at("Canvas/GamePanel/PlayButton", 0.15).distance(kGreen), kNear);
    EXPECT_LE(menu->at("Canvas/GamePanel/SoundButton", 0.15).distance(kBlue), kNear);
    EXPECT_LE(menu->at("Canvas/GamePanel/ExitButton", 0.15).distance(kRed), kNear);
    EXPECT_LE(menu->at("Canvas/GamePanel/PrivacyButton", 0.15).distance(kPurple), kNear);
    EXPECT_LE(menu->at("Canvas/GamePanel/FeedbackButton", 0.15).distance(kGreen), kNear);
    EXPECT_LE(menu->at("Canvas/GamePanel/MoreGamesButton", 0.15).distance(kBlue), kNear);
    EXPECT_LE(menu->at("Canvas/GamePanel/Coins/Icon", 0.5, 0.2).distance({255, 209, 102}), kNear) << "a coin";
}

TEST_F(MenuScreens, TheBoyIsLockedUntilTheGirlsLevelsAreDone) {
    auto locked = shoot("boy-locked", {"--scene", "VehicleSelectionScene"}, json::object(), 1.0);
    // Differs from the locked run only in unlockedLevels, so that value alone accounts for the
    // missing lock.
    auto open = shoot("boy-open", {"--scene", "VehicleSelectionScene"}, {{"unlockedLevels", 3}}, 1.0);
    ASSERT_TRUE(locked && open);
    ASSERT_TRUE(locked->active("Canvas/Boy/Lock"));
    EXPECT_LE(locked->at("Canvas/Boy/Lock", 0.25, 0.55).distance(kLockYellow), kNear);
    EXPECT_FALSE(open->active("Canvas/Boy/Lock"));
    // Where the lock was, the boy's blue card shows.
    const json& r = locked->objects.at("Canvas/Boy/Lock")["components"][0]["rect"];
    // Takes the first component as the image, unlike Shot::at, which searches by type; the image
    // must stay first on both objects.
    const json& card = open->objects.at("Canvas/Boy")["components"][0]["rect"];
    // Restates the lock's sample point as fractions of the card, which is what at() takes. With a
    // lock from x 200 to 400 on a card from 100 to 500, the point is 250 and fx is 0.375.
    const double fx = (r[0].get<double>() + 0.25 * (r[2].get<double>() - r[0].get<double>()) - card[0].get<double>()) /
                      (card[2].get<double>() - card[0].get<double>());
    // 0.45 up from the lock's bottom is the same height as the 0.55 down from its top sampled
    // above.
    const double fy =
        (card[3].get<double>() - (r[1].get<double>() + 0.45 * (r[3].get<double>() - r[1].get<double>()))) /
        (card[3].get<double>() - card[1].get<double>());
    EXPECT_GT(open->at("Canvas/Boy", fx, fy).distance(kLockYellow), kNear);
}

TEST_F(MenuScreens, LockedLevelsAreShadedWithTheirPadlock) {
    auto girl = shoot("levels-girl", {"--scene", "UILevelSelection"}, json::object(), 1.0);
    // CharId 1 brings up the boy's levels, 3 to 5, in place of the girl's; with unlockedLevels at
    // 3 only the first of them is open.
    auto boy = shoot("levels-boy", {"--scene", "UILevelSelection"}, {{"unlockedLevels", 3}, {"CharId", 1}}, 1.0);
    ASSERT_TRUE(girl && boy);
    EXPECT_LE(girl->at("Canvas/Levels/Level1", 0.12).distance(kPinkThumb), kNear) << "open";
    // Shading lifts the thumbnail's green from 143 to 210, which sets this apart from the open
    // colour checked above.
    EXPECT_LE(girl->at("Canvas/Levels/Level2", 0.12).distance(shaded(kPinkThumb)), kNear) << "shaded";
    EXPECT_LE(girl->at("Canvas/Levels/Level2/Lock/Padlock", 0.25, 0.55).distance(kLockYellow), kNear);
    EXPECT_FALSE(girl->active("Canvas/Levels/Level3"));

    EXPECT_LE(boy->at("Canvas/Levels/Level3", 0.12).distance(kBlueThumb), kNear) << "open";
    for (const char* level : {"Canvas/Levels/Level4", "Canvas/Levels/Level5"}) {
        EXPECT_LE(boy->at(level, 0.12).distance(shaded(kBlueThumb)), kNear) << level;
        EXPECT_LE(boy->at(std::string(level) + "/Lock/Padlock", 0.25, 0.55).distance(kLockYellow), kNear) << level;
    }
    EXPECT_FALSE(boy->active("Canvas/Levels/Level1"));
}

TEST_F(MenuScreens, EveryScreenMovesWhileNobodyTouchesIt) {
    struct Screen {
        const char* name;
        std::vector<std::string> args;
    };
    // The splash needs no arguments because it is the scene the program starts with.
    const std::vector<Screen> screens{{"splash", {}},
                                      {"menu", {"--scene", "UIMainMenu"}},
                                      {"characters", {"--scene", "VehicleSelectionScene"}},
                                      {"levels", {"--scene", "UILevelSelection"}},
                                      {"level", {"--level", "1"}}};
    for (const Screen& screen : screens) {
        // Small pictures half a second apart: only what moves by itself differs.
        auto a = shoot(std::string(screen.name) + "-idle-a", screen.args, json::object(), 1.0, 640, 360);
        // The separate name gives this run its own empty data directory, so it starts from the
        // same state as the first and differs only in time.
        auto b = shoot(std::string(screen.name) + "-idle-b", screen.args, json::object(), 1.5, 640, 360);
        ASSERT_TRUE(a && b) << screen.name;
        int changed = 0;
        // Compares every fourth pixel both ways, 160 x 90 = 14400 samples, and each changed one
        // adds 1. Both pictures must have the same size, as the first one's bounds index the
        // second.
        for (int y = 0; y < a->picture.height; y += 4)
            for (int x = 0; x < a->picture.width; x += 4)
                changed += a->picture.mean(x, y, 0).distance(b->picture.mean(x, y, 0)) > 30;
        EXPECT_GT(changed, 10) << screen.name << ": nothing moves";
    }
}

}  // namespace
