#pragma once
// The game as the benchmarks run it, each run a fresh launch of the process (its process-wide
// values as at start): a level as `--level N` starts it, and a cold start from a fresh install to
// the main menu with every outside service answering at once.

#include <cstdint>
#include <filesystem>
#include <memory>

namespace engine {
class Application;
class World;
}  // namespace engine
namespace gameplay {
class Autoplayer;
}
namespace snipwell {
class SimulatedPlatform;
}

namespace bench {

/// Level N stored, in the "GamePlay" scene, in a data folder of its own that goes with the run.
class LevelRun {
public:
    /// Started (the scene loaded, the level's first frame not yet run); throws when it cannot start.
    LevelRun(int level, uint64_t seed);
    ~LevelRun();
    LevelRun(const LevelRun&) = delete;
    LevelRun& operator=(const LevelRun&) = delete;

    engine::Application& app() { return *app_; }
    engine::World& world();
    /// The built-in player, started.
    gameplay::Autoplayer& startPlayer();
    /// The level is won.
    bool completed() const;
    /// Won, or the 900 simulated seconds a level run is given are spent.
    bool done() const;
    /// Ends the services and the application now (what the end of the process writes included).
    void end();

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::Application> app_;
    std::unique_ptr<snipwell::SimulatedPlatform> platform_;
};

/// A fresh install in `dataDir` (emptied first) started as a later launch (no terms panel waiting for
/// a person), with the monetization layer and instant stand-ins.
class ColdStart {
public:
    explicit ColdStart(const std::filesystem::path& dataDir);
    ~ColdStart();
    ColdStart(const ColdStart&) = delete;
    ColdStart& operator=(const ColdStart&) = delete;

    /// Runs frames until the main menu's first one has run (at most 3600 frames); false when
    /// the menu was not reached.
    bool runToMainMenu();
    int frames() const { return frames_; }
    engine::World& world();
    /// Ends the services and the application now (what the end of the process writes included).
    void end();

private:
    std::unique_ptr<engine::Application> app_;
    std::unique_ptr<snipwell::SimulatedPlatform> platform_;
    int frames_ = 0;
};

/// Empties `dataDir` and returns the process to its state at launch: what a cold start begins from.
void freshInstall(const std::filesystem::path& dataDir);

}  // namespace bench
