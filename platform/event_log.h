#pragma once
// The analytics event log that the simulated outside services share: one JSON object per line,
// appended to DATA_DIR/events.jsonl and flushed line by line, so a crash loses at most the line
// being written; a line left half written (a full disk, a crash) is ended before the next record,
// so every record starts on a fresh line. A log that cannot be opened or written is reported once
// on the console and the game goes on without it.

#include <filesystem>
#include <fstream>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Console;
}

namespace snipwell {

class EventLog {
public:
    /// Where the log lives in a data folder: DATA_DIR/events.jsonl.
    static std::filesystem::path pathIn(const std::filesystem::path& dataDir);

    /// Opens `file` for appending (earlier runs' lines are kept), creating its folder when missing.
    EventLog(std::filesystem::path file, engine::Console& console);
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    /// Appends `record`, which must be a JSON object, as one line and flushes it; its keys keep
    /// their order, so every line can start with "service" and "event". Text that is not UTF-8 is
    /// written with replacement characters. False when the line could not be written.
    bool append(const nlohmann::ordered_json& record);

    const std::filesystem::path& file() const { return file_; }
    bool isOpen() const { return out_.is_open(); }

private:
    void reportOnce(const std::string& what);
    /// True when the file ends inside a line (its last byte is not a newline).
    bool endsMidLine() const;

    std::filesystem::path file_;
    engine::Console& console_;
    std::ofstream out_;
    bool reported_ = false;
    /// Checked before the next record: at open, and after a write that may have left part of a line.
    bool checkTail_ = true;
};

}  // namespace snipwell
