#pragma once
// Runs of the executable that the built-in player takes from an empty data folder through the
// menus and every level, over one SelfFinishingAssets made once for the whole suite, read back
// from what each run leaves in its data folder. Header-only: the runner lives with the window
// tests' support, which the thread-sanitizer binary does not link.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "frontend/run_support.h"
#include "support/self_finishing_assets.h"
#include "support/test_world.h"

namespace testing_support {

struct GameRunRecord {
    frontend_test::RunResult result;
    /// The outside services' calls and callbacks, as "service event", in order.
    std::vector<std::string> events;
    nlohmann::json prefs;

    /// Index of the first event `name` at or after `from`; -1 when absent.
    int find(const std::string& name, int from = 0) const {
        for (size_t i = static_cast<size_t>(from); i < events.size(); ++i)
            if (events[i] == name) return static_cast<int>(i);
        return -1;
    }
    bool has(const std::string& name) const { return find(name) >= 0; }
    /// Each name found after the one before it.
    void expectInOrder(const std::vector<std::string>& names) const {
        int at = -1;
        for (const auto& n : names) {
            const int next = find(n, at + 1);
            ASSERT_GE(next, 0) << n << " missing after the previous step";
            at = next;
        }
    }
    bool printed(const std::string& text) const { return result.output.find(text) != std::string::npos; }
};

template <class Param>
class SelfFinishingRuns : public ::testing::TestWithParam<Param> {
protected:
    static void SetUpTestSuite() { assets_ = std::make_unique<SelfFinishingAssets>(); }
    static void TearDownTestSuite() { assets_.reset(); }
    static const SelfFinishingAssets& assets() { return *assets_; }

    /// The built-in player's run to the end of the game, for at most `seconds` of game time.
    static GameRunRecord playGame(const std::filesystem::path& data, int seed, int seconds = 3600,
                                  const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args{
            "--headless", "--assets",          assets_->path(), "--data-dir", data.string(),
            "--autoplay", "--until",           "game-complete", "--seconds",  std::to_string(seconds),
            "--seed",     std::to_string(seed)};
        args.insert(args.end(), extra.begin(), extra.end());
        GameRunRecord r{frontend_test::runSnipwell(args), {}, {}};
        r.prefs = nlohmann::json::parse(std::ifstream(data / "prefs.json"), nullptr, false);
        std::ifstream events(data / "events.jsonl");
        for (std::string line; std::getline(events, line);) {
            const nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
            if (e.is_object()) r.events.push_back(e.value("service", "") + " " + e.value("event", ""));
        }
        return r;
    }

private:
    static inline std::unique_ptr<SelfFinishingAssets> assets_;
};

}  // namespace testing_support
