#include "platform/event_log.h"

#include <cassert>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/base/console.h"
#include "engine/prefs/staging_repair.h"

namespace snipwell {

std::filesystem::path EventLog::pathIn(const std::filesystem::path& dataDir) {
    return dataDir / "events.jsonl";
}

EventLog::EventLog(std::filesystem::path file, engine::Console& console) : file_(std::move(file)), console_(console) {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    std::string error;
    out_ = engine::DataFile::open(file_, engine::DataFile::Mode::Append, error);
    if (out_.isOpen()) return;
    const std::string kind = engine::entryKind(file_);
    if (kind.empty() || kind == "an entry that cannot be inspected") {
        reportOnce("cannot be opened for appending");
        return;
    }
    // Something that is no log of ours holds the name: it stays, aside, and a new log begins.
    const std::string why = "cannot be used (" + error + "); ";
    const auto [moved, words] = engine::moveAside(file_);
    if (moved) out_ = engine::DataFile::open(file_, engine::DataFile::Mode::Append, error);
    if (out_.isOpen())
        console_.error("event log '" + file_.string() + "' " + why + words + "; a new log is started");
    else
        reportOnce(why + words);
}

bool EventLog::append(const nlohmann::ordered_json& record) {
    assert(record.is_object() && "an event log record is a JSON object");
    if (!out_.isOpen()) return false;
    std::string error;
    if (checkTail_) {
        if (out_.endsMidLine() && !out_.append("\n", error)) {
            reportOnce("could not be written");
            return false;
        }
        checkTail_ = false;
    }
    // Parameters can carry device-reported text; replacing bad UTF-8 keeps dump() from throwing.
    const std::string line = record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
    if (out_.append(line, error)) return true;
    reportOnce("could not be written");
    // Part of the line may be on disk: look at the end of the file again before the next record.
    checkTail_ = true;
    return false;
}

void EventLog::reportOnce(const std::string& what) {
    if (reported_) return;
    reported_ = true;
    console_.error("event log '" + file_.string() + "' " + what + "; analytics events are not recorded");
}

}  // namespace snipwell
