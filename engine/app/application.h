#pragma once
// One run of the game: the console, the device services, the preference store and the world,
// wired together, and the frame loop that drives them until a limit or a quit.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/run_options.h"

namespace engine {

class Clock;
class Console;
class HeadlessApp;
class DiskWriter;
class Prefs;
class TypeRegistry;
class World;

class Application {
public:
    /// Makes the run's device services; a front end passes one for its desktop services.
    using AppFactory = std::function<std::unique_ptr<HeadlessApp>(Console& console, uint64_t seed)>;

    /// Without `makeApp` the run uses a HeadlessApp.
    Application(const TypeRegistry& registry, RunOptions options, AppFactory makeApp = nullptr);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// Opens the data folder and the build order and loads the first scene. Returns the one-line
    /// reason when that fails.
    std::optional<std::string> start();
    /// Runs one frame; false once a limit is reached or the game asked to quit.
    bool step();
    /// start(), then frames until done. Returns the process exit code.
    int run();

    /// Replaces where frame durations come from (by default: a fixed step when headless, else the
    /// wall clock). Call before the first step.
    void setClock(std::unique_ptr<Clock> clock);

    World& world() { return *world_; }
    Console& console() { return *console_; }
    HeadlessApp& app() { return *app_; }
    Prefs& prefs() { return *prefs_; }
    /// Where the data folder's files are written, off the frame's thread (disk_writer.h).
    DiskWriter& diskWriter() { return *writer_; }
    const RunOptions& options() const { return options_; }

private:
    RunOptions options_;
    std::unique_ptr<Console> console_;
    std::unique_ptr<DiskWriter> writer_;  // outlives every store that hands it writes
    std::unique_ptr<HeadlessApp> app_;
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<World> world_;
};

}  // namespace engine
