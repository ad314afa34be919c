#pragma once
// Reads what has been appended to the event log since the last look, for a viewer inside the
// running game. It starts near the end (the last `backlog` bytes), so a log of many runs is not
// read whole, and starts over when the log was begun afresh (smaller than what was read).

#include <cstdint>
#include <filesystem>
#include <string>

namespace snipwell {

class EventLogTail {
public:
    EventLogTail(std::filesystem::path file, std::uint64_t backlog = 256u << 10)
        : file_(std::move(file)), backlog_(backlog) {}

    /// The bytes appended since the last call (at most `maxBytes`); `restarted` is set when what
    /// was read before no longer belongs to the log. Empty when the log cannot be read.
    std::string readNew(bool& restarted, std::uint64_t maxBytes = 1u << 20);
    /// Begins again from the last `backlog` bytes at the next read.
    void rewind() { started_ = false; }

private:
    std::filesystem::path file_;
    std::uint64_t backlog_;
    std::uint64_t offset_ = 0;
    bool started_ = false;
    /// The read began inside a line: its rest is not a record.
    bool dropPart_ = false;
};

}  // namespace snipwell
