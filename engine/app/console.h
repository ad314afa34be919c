#pragma once
// The console: every information and error line the engine and game write. Information goes to
// standard output and errors to standard error, every line to an optional log file, and the last
// kKeptLines lines stay in memory so tests can assert exact texts (a long run's memory stays flat).

#include <cstddef>
#include <cstdio>
#include <deque>
#include <fstream>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Console {
public:
    /// Lines kept in memory; older ones are dropped (they still went to the streams and the log).
    static constexpr std::size_t kKeptLines = 10000;

    Console() = default;
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    void info(std::string text);
    void error(std::string text);

    /// The last kKeptLines lines written since construction or the last clear().
    const std::deque<LogLine>& lines() const { return lines_; }
    /// True when some line has exactly this text (at any level).
    bool has(std::string_view text) const;
    /// Number of lines with exactly this text.
    size_t count(std::string_view text) const;
    void clear() { lines_.clear(); }

    /// Echo to standard output and error is on by default; tests turn it off to keep their output
    /// readable.
    void setEcho(bool echo) { echo_ = echo; }
    /// Also append every line to this file (the --log option). Returns false if it cannot be opened.
    bool openLogFile(const std::string& path);

private:
    void write(LogLevel level, std::string text);

    std::deque<LogLine> lines_;
    bool echo_ = true;
    std::ofstream file_;
};

}  // namespace engine
