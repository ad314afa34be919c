// The game's performance goals, one benchmark per figure: each reports the figure measured as
// "figure", beside its "goal" and whether it is met ("met": 1 or 0). Figures the machine's load
// makes noisy (wall-clock ones) are medians over repetitions; instruction counts need the
// machine's instruction counter (perf_event_open) and are skipped without it.
//
//   build/bench/goals_bench --benchmark_filter=Goal
//
// The memory the game adds to an empty window needs a display: run that one under xvfb-run.

#include <dlfcn.h>
#include <fcntl.h>
#include <linux/perf_event.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <regex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "game_runs.h"

#include "engine/app/application.h"
#include "engine/core/world.h"

extern char** environ;

// ---- every sync of the process (fsync, fdatasync, syncfs), counted, and timed on the thread that asked ----
namespace {
std::atomic<uint64_t> gSyncs{0};
std::atomic<uint64_t> gMainThreadSyncs{0};
std::atomic<int64_t> gMainThreadSyncNanos{0};
std::atomic<int64_t> gMainThreadLongestSyncNanos{0};
std::thread::id gMainThread;

template <class Fn>
int countedSync(const char* name, int fd) {
    static const auto real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
    const auto t0 = std::chrono::steady_clock::now();
    const int result = real(fd);
    const auto nanos =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - t0).count();
    ++gSyncs;
    if (std::this_thread::get_id() == gMainThread) {
        ++gMainThreadSyncs;
        gMainThreadSyncNanos += nanos;
        int64_t longest = gMainThreadLongestSyncNanos.load();
        while (nanos > longest && !gMainThreadLongestSyncNanos.compare_exchange_weak(longest, nanos)) {
        }
    }
    return result;
}
}  // namespace

extern "C" int fsync(int fd) {
    return countedSync<int (*)(int)>("fsync", fd);
}
extern "C" int fdatasync(int fd) {
    return countedSync<int (*)(int)>("fdatasync", fd);
}
// One flush of a whole file system counts as one sync.
extern "C" int syncfs(int fd) noexcept {
    return countedSync<int (*)(int)>("syncfs", fd);
}

namespace {

void reportGoal(benchmark::State& state, double figure, double goal, bool atMost) {
    state.counters["figure"] = figure;
    state.counters["goal"] = goal;
    state.counters["met"] = (atMost ? figure <= goal : figure >= goal) ? 1.0 : 0.0;
}

void resetSyncCounts() {
    gMainThread = std::this_thread::get_id();
    gSyncs = 0;
    gMainThreadSyncs = 0;
    gMainThreadSyncNanos = 0;
    gMainThreadLongestSyncNanos = 0;
}

std::filesystem::path freshDataDir(const std::string& what) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("snipwell-goals-" + what + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

// Levels 1 to 4, then level 5's two variants (seed 1 the full beard, seed 3 the moustache).
void levelArgs(benchmark::internal::Benchmark* b) {
    for (int level = 1; level <= 4; ++level) b->Args({level, 1});
    b->Args({5, 1})->Args({5, 3});
}

// ---- level loop, simulated seconds per wall second (>= 2000) ----
void BM_GoalLevelLoop(benchmark::State& state) {
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        bench::LevelRun run(static_cast<int>(state.range(0)), static_cast<uint64_t>(state.range(1)));
        run.startPlayer();
        const auto t0 = std::chrono::steady_clock::now();
        while (!run.done()) run.app().step();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(seconds);
        wall += seconds;
        simulated += run.world().time().unscaledTime;
        if (!run.completed()) state.SkipWithError("the level was not completed");
    }
    reportGoal(state, simulated / wall, 2000, false);
}
BENCHMARK(BM_GoalLevelLoop)->Apply(levelArgs)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

// ---- whole processes, simulated seconds per wall second ----
struct ProcessRun {
    double wallSeconds = 0;
    double simulatedSeconds = 0;  // the summary's frames at the headless 1/60 s step
    double peakMiB = 0;           // the process's VmHWM at its end
    int status = -1;
};

ProcessRun runProcess(std::string binary, std::vector<std::string> args) {
    std::vector<char*> argv;
    argv.push_back(binary.data());
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    ProcessRun run;
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    if (spawned != 0) throw std::runtime_error("cannot start " + binary);
    rusage usage{};
    wait4(pid, &run.status, 0, &usage);
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // "level 5: completed, 13.63 s of game time, 818 frames" or "game complete: ..., 20261 frames"
    static const std::regex frames(R"((\d+) frames\s*$)");
    std::smatch m;
    std::string last;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at);
        std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (std::regex_search(line, m, frames)) last = m[1];
        at = end == std::string::npos ? text.size() : end + 1;
    }
    if (!last.empty()) run.simulatedSeconds = std::stod(last) / 60.0;
    return run;
}

void runProcesses(benchmark::State& state, const std::vector<std::string>& args, double goal) {
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        const auto dir = freshDataDir("process");
        std::vector<std::string> all = {"--headless", "--data-dir", dir.string(), "--seed", "1"};
        all.insert(all.end(), args.begin(), args.end());
        const ProcessRun run = runProcess(SNIPWELL_BINARY, all);
        std::filesystem::remove_all(dir);
        state.SetIterationTime(run.wallSeconds);
        if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0 || run.simulatedSeconds <= 0)
            state.SkipWithError("the run did not end as it should");
        simulated += run.simulatedSeconds;
        wall += run.wallSeconds;
    }
    reportGoal(state, simulated / wall, goal, false);
}

// `--level N --autoplay --until level-complete` (>= 1000).
void BM_GoalWholeProcessLevel(benchmark::State& state) {
    runProcesses(
        state,
        {"--level", std::to_string(state.range(0)), "--autoplay", "--until", "level-complete", "--seconds", "900"},
        1000);
}
BENCHMARK(BM_GoalWholeProcessLevel)
    ->DenseRange(1, 5)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); })
    ->ReportAggregatesOnly(true)
    ->UseManualTime();

// The whole game from a fresh install, `--autoplay --until game-complete` (>= 5000).
void BM_GoalWholeGame(benchmark::State& state) {
    runProcesses(state, {"--autoplay", "--until", "game-complete", "--seconds", "3600"}, 5000);
}
BENCHMARK(BM_GoalWholeGame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseManualTime();

// ---- the memory the game adds to an empty window (< 10 MiB): peak resident memory (VmHWM) of
// the game in a window at 8 s of level 5 (the built-in player at work) over that of a process
// that only opens an empty window as the game does. Beside it, over a window that has drawn one
// texture ("over_textured_window_MiB"): without the driver's textured path, which a software GL
// driver pays in compiled shaders. Needs a display (xvfb-run without one). ----
void BM_GoalWindowMemory(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("needs a display: run under xvfb-run");
        for (auto _ : state) {
        }
        return;
    }
    std::vector<double> added, overTextured;
    double empty = 0, textured = 0, game = 0;
    for (auto _ : state) {
        const ProcessRun window = runProcess(SNIPWELL_EMPTY_WINDOW, {});
        const ProcessRun texturedWindow = runProcess(SNIPWELL_EMPTY_WINDOW, {"--textured"});
        const auto dir = freshDataDir("window");
        const ProcessRun run =
            runProcess(SNIPWELL_BINARY, {"--data-dir", dir.string(), "--seed", "1", "--level", "5", "--autoplay",
                                         "--seconds", "8", "--assets", SNIPWELL_ASSETS_DIR});
        std::filesystem::remove_all(dir);
        for (const ProcessRun* r : {&window, &texturedWindow, &run})
            if (!WIFEXITED(r->status) || WEXITSTATUS(r->status) != 0)
                state.SkipWithError("a window run did not end as it should");
        state.SetIterationTime(run.wallSeconds);
        added.push_back(run.peakMiB - window.peakMiB);
        overTextured.push_back(run.peakMiB - texturedWindow.peakMiB);
        empty = window.peakMiB;
        textured = texturedWindow.peakMiB;
        game = run.peakMiB;
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    state.counters["empty_window_MiB"] = empty;
    state.counters["textured_window_MiB"] = textured;
    state.counters["game_MiB"] = game;
    state.counters["over_textured_window_MiB"] = median(overTextured);
    reportGoal(state, median(added), 10, true);
}
BENCHMARK(BM_GoalWindowMemory)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

// ---- instructions per level-5 frame (<= 20k), the level's first frame (its build) apart ----
class InstructionCounter {
public:
    InstructionCounter() {
        perf_event_attr a{};
        a.type = PERF_TYPE_HARDWARE;
        a.size = sizeof a;
        a.config = PERF_COUNT_HW_INSTRUCTIONS;
        a.disabled = 1;
        a.exclude_kernel = 1;
        a.exclude_hv = 1;
        fd_ = static_cast<int>(syscall(SYS_perf_event_open, &a, 0, -1, -1, 0));
    }
    ~InstructionCounter() {
        if (fd_ >= 0) close(fd_);
    }
    InstructionCounter(const InstructionCounter&) = delete;
    InstructionCounter& operator=(const InstructionCounter&) = delete;
    bool available() const { return fd_ >= 0; }
    void start() {
        ioctl(fd_, PERF_EVENT_IOC_RESET, 0);
        ioctl(fd_, PERF_EVENT_IOC_ENABLE, 0);
    }
    uint64_t stop() {
        ioctl(fd_, PERF_EVENT_IOC_DISABLE, 0);
        uint64_t v = 0;
        if (read(fd_, &v, sizeof v) != static_cast<ssize_t>(sizeof v)) return 0;
        return v;
    }

private:
    int fd_ = -1;
};

void BM_GoalInstructionsPerLevel5Frame(benchmark::State& state) {
    InstructionCounter counter;
    if (!counter.available()) {
        state.SkipWithError("no instruction counter here; count with callgrind instead");
        for (auto _ : state) {
        }
        return;
    }
    double instructions = 0, frames = 0;
    for (auto _ : state) {
        bench::LevelRun run(5, static_cast<uint64_t>(state.range(0)));
        run.startPlayer();
        run.app().step();  // the level's first frame builds it
        counter.start();
        while (!run.done()) {
            run.app().step();
            frames += 1;
        }
        instructions += static_cast<double>(counter.stop());
    }
    reportGoal(state, instructions / frames, 20000, true);
}
BENCHMARK(BM_GoalInstructionsPerLevel5Frame)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- heap allocations in any play frame (0): the worst frame after the first ----
void BM_GoalAllocationsPerPlayFrame(benchmark::State& state) {
    double worst = 0, allocating = 0, completing = 0;
    for (auto _ : state) {
        bench::LevelRun run(static_cast<int>(state.range(0)), static_cast<uint64_t>(state.range(1)));
        run.startPlayer();
        run.app().step();
        while (!run.done()) {
            bench::ThreadAllocationScope frame;
            run.app().step();
            const auto n = static_cast<double>(frame.count());
            worst = std::max(worst, n);
            allocating += n > 0 ? 1 : 0;
            if (run.completed()) completing = n;
        }
    }
    state.counters["frames_allocating"] = allocating;
    state.counters["completing_frame_allocs"] = completing;
    reportGoal(state, worst, 0, true);
}
BENCHMARK(BM_GoalAllocationsPerPlayFrame)->Apply(levelArgs)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- fsyncs of a cold start, fresh install to the main menu's first frame (<= 3) ----
void BM_GoalFsyncPerColdStart(benchmark::State& state) {
    const auto dataDir = freshDataDir("cold");
    double syncs = 0;
    for (auto _ : state) {
        bench::freshInstall(dataDir);
        resetSyncCounts();
        bench::ColdStart start(dataDir);
        if (!start.runToMainMenu()) state.SkipWithError("the menu was not reached");
        start.end();  // what the end of the process writes counts too
        syncs += static_cast<double>(gSyncs.load());
    }
    std::filesystem::remove_all(dataDir);
    reportGoal(state, syncs / static_cast<double>(state.iterations()), 3, true);
}
BENCHMARK(BM_GoalFsyncPerColdStart)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- the main thread never waits for the disk: its fsyncs over a whole level (0) ----
void BM_GoalMainThreadDiskWait(benchmark::State& state) {
    double calls = 0, longestMs = 0, totalMs = 0;
    for (auto _ : state) {
        bench::LevelRun run(static_cast<int>(state.range(0)), 1);
        run.startPlayer();
        resetSyncCounts();
        while (!run.done()) run.app().step();
        run.end();
        calls += static_cast<double>(gMainThreadSyncs.load());
        totalMs += static_cast<double>(gMainThreadSyncNanos.load()) / 1e6;
        longestMs = std::max(longestMs, static_cast<double>(gMainThreadLongestSyncNanos.load()) / 1e6);
    }
    state.counters["main_thread_fsync_ms"] = totalMs;
    state.counters["longest_main_thread_fsync_ms"] = longestMs;
    reportGoal(state, calls, 0, true);
}
BENCHMARK(BM_GoalMainThreadDiskWait)->DenseRange(1, 5)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- the CPU time of a level's first frame, the one that builds it (< 1 ms) ----
double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_GoalFirstFrameCpu(benchmark::State& state) {
    std::vector<double> costs;
    for (auto _ : state) {
        bench::LevelRun run(static_cast<int>(state.range(0)), static_cast<uint64_t>(state.range(1)));
        run.startPlayer();
        const double t0 = threadCpuSeconds();
        run.app().step();
        const double cost = threadCpuSeconds() - t0;
        state.SetIterationTime(cost);
        costs.push_back(cost);
    }
    std::sort(costs.begin(), costs.end());
    const double medianMs = costs[costs.size() / 2] * 1e3;
    reportGoal(state, medianMs, 1.0, true);
}
BENCHMARK(BM_GoalFirstFrameCpu)->Apply(levelArgs)->Unit(benchmark::kMillisecond)->Iterations(9)->UseManualTime();

}  // namespace
