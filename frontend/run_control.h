#pragma once
// What the headless loop and the window loop share: Ctrl-C, pacing, and the moment of the
// snapshot. It lives in the executable, so the window module sees the same interrupt flag.

#include <chrono>
#include <filesystem>
#include <string>

namespace engine {
class Application;
class World;
}  // namespace engine

namespace frontend {

struct FrontEndOptions;

/// True once Ctrl-C came during the current run.
bool interrupted();
/// Forgets an earlier run's Ctrl-C.
void clearInterrupt();

/// Ends the run cleanly on Ctrl-C (SIGINT) while it lives.
class InterruptGuard {
public:
    InterruptGuard();
    ~InterruptGuard();
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

private:
    void (*previous_)(int);
};

/// Seconds as the console prints them ("5", "0.25").
std::string secondsText(double s);

/// Whether the run has reached the moment of its screenshot and snapshot (--at).
bool snapshotDue(const engine::World& world, const FrontEndOptions& fe);

/// Writes the scene snapshot to `file`; false, with an error line, when it cannot.
bool writeObjects(engine::Application& app, const std::filesystem::path& file);

/// Sleeps until `seconds` after `started`.
void pace(std::chrono::steady_clock::time_point started, double seconds);

}  // namespace frontend
