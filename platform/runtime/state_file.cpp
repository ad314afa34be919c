/*
 * Loads a JSON object from disk and writes one back whole, reporting failures on the console.
 * read() falls back to an empty object, so callers need no error path, while write() returns
 * false. With an empty path neither touches the disk, and write() still counts as a success.
 */
#include "platform/runtime/state_file.h"

#include <system_error>

#include "engine/app/console.h"
#include "engine/core/read_file.h"
#include "engine/prefs/atomic_file.h"

namespace snipwell {

nlohmann::json StateFile::read() {
    if (file_.empty()) return nlohmann::json::object();
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return nlohmann::json::object();
    std::string error;
    const auto text = engine::readFile(file_, engine::file_limits::kConfig, error);
    if (!text) {
        console_.error("'" + file_.string() + "' cannot be read (" + error + "); starting from a fresh state");
        return nlohmann::json::object();
    }
    // With exceptions turned off, a syntax error comes back as a discarded value.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        console_.error("'" + file_.string() + "' is not a JSON object; starting from a fresh state");
        return nlohmann::json::object();
    }
    return j;
}

bool StateFile::write(const nlohmann::json& state) {
    if (file_.empty()) return true;
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    std::string error;
    // Invalid UTF-8 in a string is written as replacement characters; the default handler would
    // throw.
    if (engine::replaceFileAtomically(file_, state.dump(2, ' ', false, nlohmann::json::error_handler_t::replace), {},
                                      error))
        return true;
    console_.error("'" + file_.string() + "' could not be written: " + error);
    return false;
}

}  // namespace snipwell
