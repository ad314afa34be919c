#pragma once
// The console: every information and error line the engine and game write. Information goes to
// standard output and errors to standard error, every line to an optional log file, and the last
// kKeptLines lines stay in memory so tests can assert exact texts (a long run's memory stays flat).

#include <cstddef>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/base/log_lines.h"

namespace engine {

class Console {
public:
    /// Lines kept in memory; older ones are dropped (they still went to the streams and the log).
    static constexpr std::size_t kKeptLines = 10000;

    /// Lines whose storage is made up front, enough for a level's lines without allocating.
    static constexpr std::size_t kReservedLines = 64;
    static constexpr std::size_t kReservedLineLength = 120;

    Console() = default;
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    /// The text is copied into the console's own kept storage.
    void info(std::string_view text);
    void error(std::string_view text);

    /// The last kKeptLines lines written since construction or the last clear(), oldest first.
    const LogLines& lines() const { return lines_; }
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
    void write(LogLevel level, std::string_view text);

    LogLines lines_{kKeptLines, kReservedLines, kReservedLineLength};
    bool echo_ = true;
    std::ofstream file_;
};

}  // namespace engine
