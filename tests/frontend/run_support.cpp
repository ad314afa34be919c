/*
 * Starts child processes for the tests and turns what they leave behind, an exit status, output,
 * pictures and JSON lines, into values a test can assert on. Runs of the game and of other
 * programs end in one spawn helper, which builds the environment, waits for the child and collects
 * its output from a temporary file. A windowed run first brings up a private X server and hands
 * its display number to the child through the environment; the server must outlive that child. The
 * picture and JSON readers are independent of the launching code and work on files a finished run
 * has written.
 */
#include "frontend/run_support.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>

extern char** environ;

// GCC says it builds with the address sanitizer one way, clang another.
#if defined(__SANITIZE_ADDRESS__)
#define SNIPWELL_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SNIPWELL_TEST_ASAN 1
#endif
#endif
#ifndef SNIPWELL_TEST_ASAN
// From here on the macro is 0 or 1, so it can be tested with a plain #if.
#define SNIPWELL_TEST_ASAN 0
#endif

namespace frontend_test {

namespace {

// Empty PATH entries, which a shell takes as the current directory, are skipped, and a file
// without execute permission does not count.
bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && access((std::filesystem::path(dir) / program).c_str(), X_OK) == 0) return true;
    return false;
}

// Blocks until the child ends. If the temporary file or the process cannot be created, the result
// keeps its default exit code of -1, which no finished child can give.
RunResult spawn(const std::vector<std::string>& command, const std::vector<std::string>& unset,
                const std::map<std::string, std::string>& set) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        // Names about to be set are dropped here too, so the child never sees two entries for one
        // variable. A name in both lists ends up set.
        if (std::find(unset.begin(), unset.end(), name) != unset.end() || set.count(name)) continue;
        env.push_back(entry);
    }
    for (const auto& [k, v] : set) env.push_back(k + "=" + v);
    std::vector<char*> argv, envp;
    // The spawn call wants mutable char pointers, hence the copy. The pointers refer into args and
    // env, so neither may change before the call.
    std::vector<std::string> args = command;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    // Must be a writable array: mkstemp replaces the X's in place.
    char outName[] = "/tmp/snipwell-run-XXXXXX";
    const int fd = mkstemp(outName);
    RunResult r;
    if (fd < 0) return r;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both streams share one open file and thus one offset, so their writes land in the order made
    // instead of overwriting each other. A file, unlike a pipe, cannot fill up and stall a child
    // nobody is reading from.
    posix_spawn_file_actions_adddup2(&actions, fd, 1);
    posix_spawn_file_actions_adddup2(&actions, fd, 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fd);
    if (err == 0) {
        int status = 0;
        rusage usage{};
        // wait4 rather than waitpid, because it also reports this one child's resource usage.
        wait4(pid, &status, 0, &usage);
        r.maxRssKb = usage.ru_maxrss;
        // Death by signal is mapped as a shell does: signal 11 gives 139.
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::stringstream s;
    s << std::ifstream(outName).rdbuf();
    r.output = s.str();
    std::filesystem::remove(outName);
    return r;
}

}  // namespace

RunResult runSnipwell(const std::vector<std::string>& args, const std::vector<std::string>& unset,
                      const std::map<std::string, std::string>& set) {
    return runProgram(SNIPWELL_EXECUTABLE, args, unset, set);
}

RunResult runProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                     const std::vector<std::string>& unset, const std::map<std::string, std::string>& set) {
    std::vector<std::string> command{program.string()};
    command.insert(command.end(), args.begin(), args.end());
    return spawn(command, unset, set);
}

::testing::AssertionResult xvfbInstalled() {
    if (onPath("Xvfb")) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "Xvfb is not on PATH (Debian package xvfb, which tools/setup installs): this window test cannot run";
}

namespace {

// A virtual display of its own for one run. The server picks a free display number itself and
// writes it once it accepts connections (-displayfd), so runs side by side never race for a
// number, and the run's exit status is the game's alone.
class OwnXvfb {
public:
    OwnXvfb(int width, int height) {
        int ends[2];
        if (pipe(ends) != 0) return;
        std::vector<std::string> args{
            "Xvfb",      "-displayfd", std::to_string(ends[1]),
            "-screen",   "0",          std::to_string(width) + "x" + std::to_string(height) + "x24",
            "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, ends[0]);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int err = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent's copy of the write end has to go, or a server that dies early would never
        // produce end of file and the read loop would sit out its timeout.
        close(ends[1]);
        if (err != 0) {
            pid_ = -1;
            close(ends[0]);
            return;
        }
        // The number and a newline, once the server is ready; nothing if it fails to start.
        std::string number;
        char c = 0;
        // The wait of up to 30 seconds applies to each byte; a timeout, end of file or the newline
        // ends the loop.
        pollfd ready{ends[0], POLLIN, 0};
        while (poll(&ready, 1, 30000) > 0 && read(ends[0], &c, 1) == 1 && c != '\n') number += c;
        close(ends[0]);
        // Anything but pure digits leaves the display empty, which callers read as failure; "99"
        // becomes ":99".
        if (!number.empty() && std::all_of(number.begin(), number.end(), ::isdigit)) display_ = ":" + number;
    }
    ~OwnXvfb() {
        // Signalling pid -1 would reach every process the user may signal, so a server that never
        // started must stop here.
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    // A copy would terminate and reap the same process twice.
    OwnXvfb(const OwnXvfb&) = delete;
    OwnXvfb& operator=(const OwnXvfb&) = delete;
    /// Empty when the server did not start.
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace

RunResult runInXvfb(const std::vector<std::string>& args, int width, int height,
                    const std::map<std::string, std::string>& extra) {
    // No sound device under Xvfb: the dummy driver still runs the sound code. The game draws on
    // X11 only, so a display that does not answer fails the run instead of SDL drawing elsewhere.
    std::map<std::string, std::string> set{{"SDL_AUDIODRIVER", "dummy"}, {"SDL_VIDEODRIVER", "x11"}};
    // The caller's values override the two defaults, but DISPLAY is filled in later and always
    // names the private server.
    for (const auto& [k, v] : extra) set[k] = v;
#if SNIPWELL_TEST_ASAN
    // With a window open, the sanitizer runtime's own per-thread blocks for the GL driver's
    // threads are at times reported as leaks of an unknown module, which no suppression can
    // name. Leaks of the drawing and sound code are checked in-process by the renderer and mixer
    // tests, and headless runs of the executable keep leak checking.
    const char* asan = std::getenv("ASAN_OPTIONS");
    set["ASAN_OPTIONS"] = std::string(asan ? asan : "") + ":detect_leaks=0";
#endif
    std::vector<std::string> command{SNIPWELL_EXECUTABLE};
    command.insert(command.end(), args.begin(), args.end());
    RunResult r;
    r.output = "Xvfb did not start";
    r.exitCode = 1;
    // Only a server that fails to start is retried; once the game has run, its result is returned
    // whatever it is.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Scoped to the attempt: the server is stopped after the run has finished, or before the
        // next attempt begins.
        const OwnXvfb server(width, height);
        if (server.display().empty()) continue;
        set["DISPLAY"] = server.display();
        // These two belong to the surrounding desktop session and must not leak into the private
        // display.
        return spawn(command, {"WAYLAND_DISPLAY", "XAUTHORITY"}, set);
    }
    return r;
}

int Rgb::distance(const Rgb& o) const {
    return std::max({std::abs(r - o.r), std::abs(g - o.g), std::abs(b - o.b)});
}

std::optional<Picture> Picture::load(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return std::nullopt;
    // Whatever the file's format, pixels become three bytes in the order r, g, b, which the
    // indexing in at relies on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (!s) return std::nullopt;
    Picture p;
    p.width = s->w;
    p.height = s->h;
    p.rgb.resize(static_cast<size_t>(p.width * p.height) * 3);
    // Row by row, since the surface may pad its rows: 3 pixels take 9 bytes, yet the pitch can be
    // 12.
    for (int y = 0; y < p.height; ++y)
        std::copy_n(static_cast<const uint8_t*>(s->pixels) + y * s->pitch, p.width * 3,
                    p.rgb.begin() + static_cast<ptrdiff_t>(y) * p.width * 3);
    SDL_FreeSurface(s);
    return p;
}

// Coordinates outside are clamped to the nearest edge pixel, so the picture must have at least
// one. With width 10, at(-2, 1) reads (0, 1), at index 30.
Rgb Picture::at(int x, int y) const {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

// Near a border the clamping in at repeats edge pixels: radius 1 at (0, 0) takes 9 samples, 4 of
// them the corner itself. The division truncates.
Rgb Picture::mean(int x, int y, int radius) const {
    long r = 0, g = 0, b = 0, n = 0;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const Rgb c = at(x + dx, y + dy);
            r += c.r;
            g += c.g;
            b += c.b;
            ++n;
        }
    return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
}

// The copy is made before decoding, so a file that fails to load is still kept for inspection.
std::optional<Picture> loadScreenshot(const std::filesystem::path& shot, const std::string& keptName) {
    if (const char* keep = std::getenv("SNIPWELL_SHOT_DIR"); keep && std::filesystem::exists(shot))
        std::filesystem::copy_file(shot, std::filesystem::path(keep) / keptName,
                                   std::filesystem::copy_options::overwrite_existing);
    return Picture::load(shot);
}

// A file that cannot be opened gives an empty list, while a malformed line throws.
std::vector<nlohmann::json> readObjects(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
}

// The object must have a "components" array. The result is a copy, independent of the object.
std::optional<nlohmann::json> component(const nlohmann::json& object, const std::string& type) {
    for (const nlohmann::json& c : object["components"])
        if (c["type"] == type) return c;
    return std::nullopt;
}

// Expects four numbers, two opposite corners rather than a size: [10, 20, 110, 70] is 100 wide and
// 50 high.
Box boxOf(const nlohmann::json& rect) {
    return {rect[0].get<double>(), rect[1].get<double>(), rect[2].get<double>(), rect[3].get<double>()};
}

// Only the first component of the type is looked at; if it has no "rect", a later one of the same
// type is not tried.
std::optional<Box> rectOf(const nlohmann::json& object, const std::string& type) {
    const auto c = component(object, type);
    if (!c || !c->contains("rect")) return std::nullopt;
    return boxOf((*c)["rect"]);
}

}  // namespace frontend_test
