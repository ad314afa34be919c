#pragma once
// The console: every information and error line the engine and game write. Lines go to standard
// output, to an optional log file, and into memory so tests can assert exact texts.

#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Console {
public:
    Console() = default;
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    void info(std::string text);
    void error(std::string text);

    /// Every line written since construction or the last clear().
    const std::vector<LogLine>& lines() const { return lines_; }
    /// True when some line has exactly this text (at any level).
    bool has(std::string_view text) const;
    /// Number of lines with exactly this text.
    size_t count(std::string_view text) const;
    void clear() { lines_.clear(); }

    /// Standard output is on by default; tests turn it off to keep their output readable.
    void setEcho(bool echo) { echo_ = echo; }
    /// Also append every line to this file (the --log option). Returns false if it cannot be opened.
    bool openLogFile(const std::string& path);

private:
    void write(LogLevel level, std::string text);

    std::vector<LogLine> lines_;
    bool echo_ = true;
    std::ofstream file_;
};

}  // namespace engine
