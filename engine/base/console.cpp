/*
 * Sends each line to a standard stream if echo is on, to the log file if one is open, and to the
 * lines kept in memory, which has and count search.
 */
#include "engine/base/console.h"

#include <algorithm>
#include <iostream>

namespace engine {

void Console::info(std::string_view text) {
    write(LogLevel::Info, text);
}
void Console::error(std::string_view text) {
    write(LogLevel::Error, text);
}

bool Console::has(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; });
}

size_t Console::count(std::string_view text) const {
    return static_cast<size_t>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

bool Console::openLogFile(const std::string& path) {
    file_.open(path, std::ios::out | std::ios::trunc);
    return file_.is_open();
}

void Console::write(LogLevel level, std::string_view text) {
    // The prefix goes to the stream and file only. The kept text lacks it, so after error("x") a
    // search for "x" matches.
    const char* prefix = level == LogLevel::Error ? "error: " : "";
    if (echo_) (level == LogLevel::Error ? std::cerr : std::cout) << prefix << text << '\n' << std::flush;
    if (file_.is_open()) file_ << prefix << text << '\n' << std::flush;
    lines_.push(level, text);
}

}  // namespace engine
