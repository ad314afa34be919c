/*
 * Holds the Ctrl-C flag of the current run and the helpers for timing and snapshots. The signal
 * does no more than set the flag, so a loop has to poll interrupted() while an InterruptGuard is
 * alive.
 */
#include "frontend/run_control.h"

#include <atomic>
#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/app/application.h"
#include "engine/base/console.h"
#include "engine/core/world.h"
#include "frontend/run_game.h"
#include "frontend/scene_dump.h"

namespace frontend {

namespace {

std::atomic<bool> interruptFlag{false};

// C linkage for the C library, kept out of what the executable exports.
extern "C" {
static void onInterrupt(int) {
    interruptFlag = true;
}
}

}  // namespace

bool interrupted() {
    return interruptFlag;
}

void clearInterrupt() {
    interruptFlag = false;
}

InterruptGuard::InterruptGuard() : previous_(std::signal(SIGINT, onInterrupt)) {}

InterruptGuard::~InterruptGuard() {
    std::signal(SIGINT, previous_);
}

std::string secondsText(double s) {
    std::ostringstream out;
    out << s;
    return out.str();
}

bool snapshotDue(const engine::World& world, const FrontEndOptions& fe) {
    // The tolerance absorbs rounding: sixty steps of 1/60 s may sum to just under 1.0, and --at 1
    // would then fire a frame late.
    return fe.at && world.time().unscaledTime >= *fe.at - 1e-9;
}

bool writeObjects(engine::Application& app, const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::out | std::ios::trunc);
    out << dumpObjects(app.world());
    if (out) return true;
    app.console().error("cannot write the object snapshot '" + file.string() + "'");
    return false;
}

void pace(std::chrono::steady_clock::time_point started, double seconds) {
    // An absolute deadline: the frame's own work counts towards `seconds`, and a late frame does
    // not sleep.
    std::this_thread::sleep_until(started + std::chrono::duration<double>(seconds));
}

}  // namespace frontend
