#pragma once
// The analytics event log that the simulated outside services share: one JSON object per line,
// appended to DATA_DIR/events.jsonl and flushed line by line, so a crash loses at most the line
// being written; a line left half written (a full disk, a crash) is ended before the next record,
// so every record starts on a fresh line. The log is a data file: whatever else holds its name (a
// FIFO, a directory, a link out of the folder) is moved aside as NAME.corrupt-<unix time>, with
// one console line, and a new log is started. A log that cannot be opened or written is reported
// once on the console and the game goes on without it.

#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/prefs/data_file.h"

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
    bool isOpen() const { return out_.isOpen(); }

private:
    void reportOnce(const std::string& what);

    std::filesystem::path file_;
    engine::Console& console_;
    engine::DataFile out_;
    bool reported_ = false;
    /// Checked before the next record: at open, and after a write that may have left part of a line.
    bool checkTail_ = true;
};

}  // namespace snipwell
