/*
 * Loads and saves one JSON object per file, so that callers of read() get an object whatever is on
 * disk. read() repairs the staging name, loads the text within its cap and has problemWith() judge
 * it; a bad file is moved aside and replaced by an empty state. write() either hands the text to
 * the disk writer or replaces the file itself.
 */
#include "platform/runtime/state_file.h"

#include <system_error>

#include "engine/base/console.h"
#include "engine/base/json_limits.h"
#include "engine/prefs/atomic_file.h"
#include "engine/prefs/data_file.h"
#include "engine/prefs/disk_writer.h"
#include "engine/prefs/staging_repair.h"
#include "platform/runtime/data_limits.h"

namespace snipwell {

std::string StateFile::problemWith(std::string_view text, nlohmann::json& state) {
    state = nlohmann::json::object();
    // Checked before parsing, so text nested too deeply never reaches the parser.
    if (const auto breach = engine::checkJsonLimits(text, data_limits::kJsonDepth))
        return "is not a JSON object (" + breach->reason + " at byte " + std::to_string(breach->byte) + ")";
    // The final false turns exceptions off; bad text comes back as a discarded value instead.
    state = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (state.is_discarded() || !state.is_object()) {
        state = nlohmann::json::object();
        return "is not a JSON object";
    }
    return {};
}

nlohmann::json StateFile::read() {
    if (file_.empty()) return nlohmann::json::object();
    engine::repairStagingName(engine::stagingPathFor(file_), file_.filename().string(), console_);
    // No file yet is the normal first start, so it gives an empty state without a console line.
    if (engine::entryKind(file_).empty()) return nlohmann::json::object();
    nlohmann::json state = nlohmann::json::object();
    std::string problem;
    std::string error;
    if (const auto text = engine::readDataFile(file_, data_limits::kStateFile, error))
        problem = problemWith(*text, state);
    else
        problem = "cannot be read (" + error + ")";
    if (problem.empty()) return state;
    // Kept aside rather than overwritten, and out of the way of the next save (a directory or a
    // FIFO under the name would fail every one).
    console_.error("'" + file_.string() + "' " + problem + "; " + engine::moveAside(file_).second +
                   "; starting from a fresh state");
    return nlohmann::json::object();
}

bool StateFile::write(const nlohmann::json& state) {
    if (file_.empty()) return true;
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    std::string error;
    if (writer_) {
        // Reports earlier failed writes of this file. The true returned below means only that the
        // new text was handed over.
        for (const std::string& why : writer_->takeFailures(file_))
            console_.error("'" + file_.string() + "' could not be written: " + why);
        // Invalid UTF-8 in a string is replaced; the default handler would throw.
        writer_->replace(file_, state.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
        return true;
    }
    if (engine::replaceFileAtomically(file_, state.dump(2, ' ', false, nlohmann::json::error_handler_t::replace), {},
                                      error))
        return true;
    console_.error("'" + file_.string() + "' could not be written: " + error);
    return false;
}

}  // namespace snipwell
