#include "platform/event_log.h"

#include <cassert>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/app/console.h"

namespace snipwell {

std::filesystem::path EventLog::pathIn(const std::filesystem::path& dataDir) {
    return dataDir / "events.jsonl";
}

EventLog::EventLog(std::filesystem::path file, engine::Console& console) : file_(std::move(file)), console_(console) {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    out_.open(file_, std::ios::out | std::ios::app);
    if (!out_.is_open()) reportOnce("cannot be opened for appending");
}

bool EventLog::append(const nlohmann::ordered_json& record) {
    assert(record.is_object() && "an event log record is a JSON object");
    if (!out_.is_open()) return false;
    if (checkTail_) {
        if (endsMidLine()) out_ << '\n';
        checkTail_ = false;
    }
    // Parameters can carry device-reported text; replacing bad UTF-8 keeps dump() from throwing.
    out_ << record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n' << std::flush;
    if (out_.good()) return true;
    reportOnce("could not be written");
    // Drop what the stream still holds so it cannot land later mid-record, and look at the end
    // of the file again before the next record.
    out_.close();
    out_.clear();
    out_.open(file_, std::ios::out | std::ios::app);
    checkTail_ = true;
    return false;
}

bool EventLog::endsMidLine() const {
    std::ifstream in(file_, std::ios::binary | std::ios::ate);
    if (!in || in.tellg() <= 0) return false;
    in.seekg(-1, std::ios::end);
    char last = '\n';
    in.get(last);
    return last != '\n';
}

void EventLog::reportOnce(const std::string& what) {
    if (reported_) return;
    reported_ = true;
    console_.error("event log '" + file_.string() + "' " + what + "; analytics events are not recorded");
}

}  // namespace snipwell
