#pragma once
// Shared by the prefs tests: the scratch folder of tests/support, whole-file reads and writes, console queries and a
// forked child for checks that need their own process (resource limits, another user, SIGKILL).

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/console.h"
#include "support/test_world.h"

namespace engine::test {

using TempDir = testing_support::TempDir;

inline std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeText(const std::filesystem::path& file, std::string_view text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

/// Names in `dir`, sorted.
inline std::vector<std::string> filesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

/// Names in `dir` that start with `prefix`.
inline std::vector<std::string> filesStartingWith(const std::filesystem::path& dir, std::string_view prefix) {
    std::vector<std::string> names = filesIn(dir);
    names.erase(
        std::remove_if(names.begin(), names.end(), [&](const std::string& n) { return n.rfind(prefix, 0) != 0; }),
        names.end());
    return names;
}

inline std::vector<std::string> errorLines(const Console& console) {
    std::vector<std::string> errors;
    for (const LogLine& line : console.lines())
        if (line.level == LogLevel::Error) errors.push_back(line.text);
    return errors;
}

/// True when one error line contains every one of `parts`.
inline bool hasError(const Console& console, std::initializer_list<std::string_view> parts) {
    for (const std::string& line : errorLines(console))
        if (std::all_of(parts.begin(), parts.end(),
                        [&](std::string_view p) { return line.find(p) != std::string::npos; }))
            return true;
    return false;
}

/// All lines, for failure messages.
inline std::string transcript(const Console& console) {
    std::string text;
    for (const LogLine& line : console.lines())
        text += (line.level == LogLevel::Error ? "error: " : "") + line.text + "\n";
    return text;
}

/// A console that keeps lines in memory only.
struct QuietConsole : Console {
    QuietConsole() { setEcho(false); }
};

/// Runs `body` in a forked child and returns what it reported: empty when its checks passed, else
/// the failure text (also when the child died).
inline std::string runInChild(const std::function<std::string()>& body) {
    int fds[2];
    if (::pipe(fds) != 0) return "pipe failed";
    const pid_t pid = ::fork();
    if (pid < 0) return "fork failed";
    if (pid == 0) {
        ::close(fds[0]);
        const std::string failure = body();
        size_t done = 0;
        while (done < failure.size()) {
            const ssize_t n = ::write(fds[1], failure.data() + done, failure.size() - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string failure;
    char buffer[1024];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        failure.append(buffer, static_cast<size_t>(n));
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        failure += "\nthe child process died (status " + std::to_string(status) + ")";
    return failure;
}

}  // namespace engine::test
