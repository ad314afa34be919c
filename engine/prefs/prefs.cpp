/*
 * Keeps typed settings in memory and mirrors them to one JSON file, with an earlier version of it
 * as a backup. The constructor loads the file and, when it is damaged, repairs it from the backup;
 * after that the getters read only the map. A setter changes the map and then saves all of it, or,
 * between beginFrame() and endFrame(), marks it pending so that one save covers the frame.
 * commit() does each save, either directly or through a DiskWriter, whose failures surface at a
 * later commit or flush. rotateBackup_ keeps a damaged main file from replacing a good backup.
 */
#include "engine/prefs/prefs.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <tuple>

#include "engine/base/console.h"
#include "engine/base/json_limits.h"
#include "engine/base/read_file.h"
#include "engine/prefs/atomic_file.h"
#include "engine/prefs/data_file.h"
#include "engine/prefs/disk_writer.h"
#include "engine/prefs/staging_repair.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr std::string_view floatTag = "float";

/// A key as JSON text, for console lines; bytes that are not UTF-8 show as U+FFFD.
std::string quotedKey(const std::string& key) {
    // The replacing handler matters because set() also prints keys it refuses for not being UTF-8,
    // and a plain dump() would throw on them.
    return json(key).dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string quotedPath(const fs::path& path) {
    return "'" + path.string() + "'";
}

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    // += appends to the name itself, where /= would add a path component: "prefs.json" becomes
    // "prefs.json.bak".
    result += std::string(suffix);
    return result;
}

fs::path backupPathFor(const fs::path& file) {
    return withSuffix(file, ".bak");
}

fs::path folderOf(const fs::path& file) {
    fs::path dir = file.parent_path();
    return dir.empty() ? fs::path(".") : dir;
}

// dump() in its default strict mode throws on bytes that are not UTF-8, which makes it the same
// test that serialize() will later have to pass.
bool isUtf8(const std::string& text) {
    try {
        (void)json(text).dump();
        return true;
    } catch (const json::exception&) {
        return false;
    }
}

/// Shortest digits that read back as exactly `value`, always with a '.' or an exponent.
std::string floatText(float value) {
    const auto shortest = [](auto number) {
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
        std::string text(buffer, result.ptr);
        // Whole numbers come out of to_chars bare: 1.0f gives "1" and is written "1.0", while
        // "1e+20" already has its exponent and stays.
        if (text.find_first_of(".e") == std::string::npos) text += ".0";
        return text;
    };
    std::string text = shortest(value);
    // The reader parses a double and narrows it; should the float's shortest digits narrow to a
    // neighbour, write the float's exact double value instead.
    double reread = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), reread);
    if (static_cast<float>(reread) != value) text = shortest(static_cast<double>(value));
    return text;
}

std::string encode(const Prefs::Value& value) {
    if (const auto* i = std::get_if<int32_t>(&value)) return std::to_string(*i);
    // The tag keeps the type across a save: 1.0f is written {"float": 1.0} and the integer 1 is
    // written 1, so each reads back as what it was.
    if (const auto* f = std::get_if<float>(&value)) return "{\"" + std::string(floatTag) + "\": " + floatText(*f) + "}";
    return json(std::get<std::string>(value)).dump();
}

std::optional<Prefs::Value> decodeFloat(const json& object, std::string& why) {
    const auto tagged = object.find(floatTag);
    // Exactly one member is accepted, so an empty object or one with extra members beside the tag
    // is a bad entry.
    if (object.size() != 1 || tagged == object.end()) {
        why = "an object other than {\"float\": n}";
        return std::nullopt;
    }
    if (!tagged->is_number()) {
        why = "\"float\" holds " + std::string(tagged->type_name()) + ", not a number";
        return std::nullopt;
    }
    const double number = tagged->get<double>();
    // Up to half a unit past FLT_MAX still rounds to FLT_MAX (its shortest digits are past it).
    constexpr double beyondFloat = 0x1.ffffffp+127;
    // FLT_MAX is written 3.4028235e+38, slightly above its exact value, and must pass; 3.5e+38
    // must not. The bound itself is excluded because it would round to infinity, and the negated
    // comparison refuses NaN as well.
    if (!(std::fabs(number) < beyondFloat)) {
        why = "the float " + tagged->dump() + " is out of range";
        return std::nullopt;
    }
    return static_cast<float>(number);
}

// The parser stores non-negative integers as unsigned and negative ones as signed, so both cases
// are needed: 7 arrives as number_unsigned, -7 as number_integer. 2147483648 is refused, one past
// INT32_MAX. A refusal fills `why`, which parse() keeps beside the key.
std::optional<Prefs::Value> decodeEntry(const json& value, std::string& why) {
    switch (value.type()) {
        case json::value_t::number_integer: {
            const auto number = value.get<int64_t>();
            if (number >= INT32_MIN && number <= INT32_MAX) return static_cast<int32_t>(number);
            why = "the integer " + std::to_string(number) + " is out of the 32-bit range";
            return std::nullopt;
        }
        case json::value_t::number_unsigned: {
            const auto number = value.get<uint64_t>();
            if (number <= static_cast<uint64_t>(INT32_MAX)) return static_cast<int32_t>(number);
            why = "the integer " + std::to_string(number) + " is out of the 32-bit range";
            return std::nullopt;
        }
        case json::value_t::string:
            return value.get<std::string>();
        case json::value_t::object:
            return decodeFloat(value, why);
        case json::value_t::number_float:
            why = "the number " + value.dump() + " is not an integer (a float is written as {\"float\": n})";
            return std::nullopt;
        default:
            why = std::string(value.type_name()) + " is not a stored type (integer, text or {\"float\": n})";
            return std::nullopt;
    }
}

/// Why `value` cannot be written to the file under `key`; empty when it can.
std::string whyUnstorable(const std::string& key, const Prefs::Value& value) {
    // Each save writes the whole map, so a single key or text that dump() rejects would make every
    // later save fail, not just its own. set() therefore asks here before it touches the map.
    if (!isUtf8(key)) return "the key is not UTF-8";
    if (const auto* f = std::get_if<float>(&value); f && !std::isfinite(*f)) return "the float is not finite";
    if (const auto* s = std::get_if<std::string>(&value); s && !isUtf8(*s)) return "the text is not UTF-8";
    return {};
}

/// The value of `key` when it holds a T, else `fallback`.
template <class T>
T valueOr(const std::map<std::string, Prefs::Value>& values, const std::string& key, const T& fallback) {
    const auto found = values.find(key);
    if (found == values.end()) return fallback;
    // Types are not converted: getFloat() on a key holding the integer 3 returns the fallback, not
    // 3.0.
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : fallback;
}

struct FileText {
    enum class State { Missing, Unreadable, Read };
    State state = State::Missing;
    std::string text;
    std::string error;
};

// Looks at the entry itself rather than at what a link points to, so a link whose target is gone
// still counts as existing.
bool existsNoFollow(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

FileText readWhole(const fs::path& path) {
    FileText out;
    // A dangling link is not missing: it is unreadable, and gets moved aside like a corrupt file.
    if (!existsNoFollow(path)) return out;
    if (auto text = readDataFile(path, file_limits::kPrefs, out.error)) {
        out.state = FileText::State::Read;
        out.text = std::move(*text);
    } else {
        out.state = FileText::State::Unreadable;
    }
    return out;
}

/// Creates the folder of the store, syncing each new folder's entry in its parent.
bool prepareFolder(const fs::path& file, Console& console) {
    const fs::path dir = folderOf(file);
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return true;
    std::vector<fs::path> created;
    // Runs before the folders are created, since afterwards nothing tells the new ones from the
    // old. For "a/b/store.json" with neither folder present it collects "a/b" and then "a".
    for (fs::path p = dir; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) created.push_back(p);
    fs::create_directories(dir, ec);
    if (ec) {
        console.error("prefs: cannot create the folder " + quotedPath(dir) + " for " + quotedPath(file) + ": " +
                      ec.message());
        return false;
    }
    for (const fs::path& p : created) {
        std::string error;
        // A new folder's name is an entry in its parent, so the parent is what gets synced. A
        // failure is reported but does not stop the store from being used.
        if (!syncDirectory(folderOf(p), error)) console.error("prefs: " + error);
    }
    return true;
}

/// A backup name holding anything but a file or a link (a directory, a FIFO) would fail every
/// write that rotates the backup; it is moved aside.
void clearBackupName(const fs::path& backup, Console& console) {
    const std::string kind = entryKind(backup);
    if (kind.empty() || kind == "a file" || kind == "a link") return;
    const auto [moved, words] = moveAside(backup);
    const std::string line = "prefs: the backup " + quotedPath(backup) + " is " + kind + ", not a file; " + words;
    if (moved)
        console.info(line);
    else
        console.error(line);
}

/// The backup's values, or nothing when there is no usable backup. An unusable backup is moved aside.
std::optional<Prefs::Parsed> readBackup(const fs::path& backup, Console& console) {
    // Bad entries do not disqualify a backup: they are reported and left out, and the remaining
    // values are returned. Only an unreadable or corrupt backup is moved aside.
    const FileText file = readWhole(backup);
    if (file.state == FileText::State::Missing) return std::nullopt;
    std::string problem;
    Prefs::Parsed parsed;
    if (file.state == FileText::State::Unreadable) {
        problem = "cannot be read (" + file.error + ")";
    } else {
        parsed = Prefs::parse(file.text);
        if (!parsed.error.empty()) problem = "is corrupt (" + parsed.error + ")";
    }
    if (!problem.empty()) {
        console.error("prefs: the backup " + quotedPath(backup) + " " + problem + "; " + moveAside(backup).second);
        return std::nullopt;
    }
    for (const auto& [key, why] : parsed.badEntries)
        console.error("prefs: the backup " + quotedPath(backup) + " key " + quotedKey(key) + ": " + why + "; skipped");
    return parsed;
}

}  // namespace

Prefs::Prefs(fs::path file, Console& console) : file_(std::move(file)), console_(console) {
    load();
}

Prefs::~Prefs() {
    // Writes pending changes even when a frame is still open. An attached writer is used here, so
    // it must outlive this object or be detached first with writeThrough(nullptr).
    flush();
}

void Prefs::beginFrame() {
    ++frameDepth_;
}

bool Prefs::endFrame() {
    // Frames nest: going from depth 2 to 1 returns true without writing, and only the outermost
    // end writes. An endFrame() without a matching begin leaves the depth at 0.
    if (frameDepth_ > 0) --frameDepth_;
    return frameDepth_ > 0 || writePending();
}

void Prefs::writeThrough(DiskWriter* writer) {
    if (writer_ && writer_ != writer) {
        // The old writer must finish first; otherwise its waiting, older content could land on top
        // of a newer save made by another route, and both would stage under the same name. Changes
        // pending in a frame are not handed over here and go out by the new route.
        writer_->flush();
        reportWriterFailures();
    }
    writer_ = writer;
}

void Prefs::reportWriterFailures() {
    if (!writer_) return;
    for (const std::string& why : writer_->takeFailures(file_))
        console_.error("prefs: cannot save " + quotedPath(file_) + ": " + why);
}

bool Prefs::flush() {
    const bool handed = writePending();
    if (!writer_) return handed;
    writer_->flush();
    // The result covers failures of earlier batches that nobody has collected yet, so flush() can
    // return false although its own write succeeded.
    const std::vector<std::string> failures = writer_->takeFailures(file_);
    for (const std::string& why : failures) console_.error("prefs: cannot save " + quotedPath(file_) + ": " + why);
    return handed && failures.empty();
}

bool Prefs::writePending() {
    if (!pending_) return true;
    // Copied because commit() clears the pending fields. Three changes in a frame that began with
    // the key volume read: setting "volume" and 2 more changes.
    std::string what = pendingWhat_;
    if (pendingMore_ > 0)
        what += " and " + std::to_string(pendingMore_) + " more change" + (pendingMore_ > 1 ? "s" : "");
    return commit(what);
}

bool Prefs::changed(const std::string& after) {
    // Inside a frame the result is true before anything is written; a failure then shows in the
    // result of endFrame() or flush(). The map already holds the change, so only its description
    // is kept here.
    if (frameDepth_ == 0) return commit(after);
    if (pending_)
        ++pendingMore_;
    else
        pendingWhat_ = after;
    pending_ = true;
    return true;
}

void Prefs::load() {
    if (!prepareFolder(file_, console_)) return;
    const fs::path backup = backupPathFor(file_);
    // The staging and backup names are put in order before anything is read, because the repair at
    // the end of load() may already write through them.
    repairStagingName(stagingPathFor(file_), "prefs", console_);
    repairStagingName(stagingPathFor(backup), "prefs", console_);
    clearBackupName(backup, console_);

    const FileText main = readWhole(file_);
    Parsed parsed;
    std::string problem;
    switch (main.state) {
        case FileText::State::Missing:
            // With neither file nor backup the store stays empty and nothing is written; the file
            // first appears with the first change.
            if (!existsNoFollow(backup)) return;  // a first launch
            problem = "is missing but its backup exists";
            break;
        case FileText::State::Unreadable:
            problem = "cannot be read (" + main.error + ")";
            break;
        case FileText::State::Read:
            // A syntactically broken file sets an error and is replaced by the backup as a whole;
            // a file with a few bad entries leaves `problem` empty and keeps its good values.
            parsed = parse(main.text);
            if (!parsed.error.empty()) problem = "is corrupt (" + parsed.error + ")";
            break;
    }
    if (problem.empty() && parsed.badEntries.empty()) {
        values_ = std::move(parsed.values);
        return;
    }

    // The main file is not used as it is: keep it aside, take what the backup can give, and write
    // the result so the next launch starts clean.
    bool movedAside = true;
    std::string asideWords;
    if (main.state != FileText::State::Missing) {
        // The content was already read and parsed above, so moving the file loses nothing that is
        // needed below.
        std::tie(movedAside, asideWords) = moveAside(file_);
        // Should the move fail, the damaged file is still under its name, and the next save would
        // otherwise copy it over the good backup.
        rotateBackup_ = false;
    }
    const std::string name = "prefs: " + quotedPath(file_);
    if (!problem.empty()) {
        console_.error(name + " " + problem + (asideWords.empty() ? "" : "; " + asideWords));
        if (const auto fromBackup = readBackup(backup, console_)) {
            values_ = fromBackup->values;
            console_.info("prefs: using the backup " + quotedPath(backup) + " for " + quotedPath(file_));
        } else {
            console_.error("prefs: no usable backup " + quotedPath(backup) + "; " + quotedPath(file_) +
                           " starts with no values");
        }
    } else {
        const auto fromBackup = readBackup(backup, console_);
        values_ = std::move(parsed.values);
        // Bad keys are looked up one by one in the backup: if the file holds a list under a key
        // and the backup holds 7, the key becomes 7. A key the backup lacks is dropped, and good
        // entries of the main file win over the backup's.
        for (const auto& [key, why] : parsed.badEntries) {
            const Value* kept = nullptr;
            if (fromBackup) {
                const auto found = fromBackup->values.find(key);
                if (found != fromBackup->values.end()) kept = &found->second;
            }
            if (kept) {
                values_.insert_or_assign(key, *kept);
                console_.error(name + " key " + quotedKey(key) + ": " + why + "; using the value from the backup " +
                               quotedPath(backup));
            } else {
                console_.error(name + " key " + quotedKey(key) + ": " + why + "; skipped");
            }
        }
        if (movedAside)
            console_.info(name + " had bad entries; " + asideWords);
        else
            console_.error(name + " had bad entries; " + asideWords);
    }
    // Also runs when the main file was missing, which recreates it from the backup. When a damaged
    // file could not be moved, it is not overwritten at load; the next change's save will try to
    // replace it.
    if (movedAside) commit("restoring it");
}

int32_t Prefs::getInt(const std::string& key, int32_t fallback) const {
    return valueOr(values_, key, fallback);
}

float Prefs::getFloat(const std::string& key, float fallback) const {
    return valueOr(values_, key, fallback);
}

std::string Prefs::getString(const std::string& key, const std::string& fallback) const {
    return valueOr(values_, key, fallback);
}

bool Prefs::hasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

bool Prefs::setInt(const std::string& key, int32_t value) {
    return set(key, value);
}
bool Prefs::setFloat(const std::string& key, float value) {
    return set(key, value);
}
bool Prefs::setString(const std::string& key, const std::string& value) {
    return set(key, value);
}

bool Prefs::deleteKey(const std::string& key) {
    values_.erase(key);
    // Saves even when the key was not there, so the result reports on the write and not on whether
    // something was deleted.
    return changed("deleting " + quotedKey(key));
}

bool Prefs::set(const std::string& key, Value value) {
    const std::string refusal = whyUnstorable(key, value);
    if (!refusal.empty()) {
        console_.error("prefs: cannot set " + quotedKey(key) + " in " + quotedPath(file_) + ": " + refusal);
        return false;
    }
    // The value stays in memory even if the save then fails: the getters return it, and it goes
    // out with the next save.
    values_.insert_or_assign(key, std::move(value));
    return changed("setting " + quotedKey(key));
}

bool Prefs::commit(const std::string& after) {
    // A failed write is not retried by itself: the values go out with the next change's write.
    pending_ = false;
    pendingWhat_.clear();
    pendingMore_ = 0;
    if (writer_) {
        reportWriterFailures();
        // True here only means handed over. Failures of earlier batches are reported just before,
        // and this one's will be at a later commit or flush.
        writer_->replace(file_, serialize(values_), rotateBackup_ ? backupPathFor(file_) : fs::path());
        rotateBackup_ = true;
        return true;
    }
    std::string error;
    bool written = false;
    try {
        // On failure rotateBackup_ keeps its value, so a repair that could not be written still
        // spares the backup on the next attempt.
        written =
            replaceFileAtomically(file_, serialize(values_), rotateBackup_ ? backupPathFor(file_) : fs::path(), error);
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (!written) {
        console_.error("prefs: cannot save " + quotedPath(file_) + " after " + after + ": " + error);
        return false;
    }
    rotateBackup_ = true;
    return true;
}

Prefs::Parsed Prefs::parse(std::string_view text) {
    Parsed out;
    // Nesting is checked on the raw text before the parser builds anything from it. The offset
    // counts from 0 and the message from 1.
    if (const auto breach = checkJsonLimits(text, file_limits::kJsonDepth)) {
        out.error = breach->reason + " at byte " + std::to_string(breach->byte + 1);
        return out;
    }
    try {
        const json document = json::parse(text.begin(), text.end());
        if (!document.is_object()) {
            out.error = "not a JSON object (it is " + std::string(document.type_name()) + ")";
            return out;
        }
        for (auto entry = document.begin(); entry != document.end(); ++entry) {
            std::string why;
            if (auto value = decodeEntry(entry.value(), why))
                out.values.emplace(entry.key(), std::move(*value));
            else
                out.badEntries.emplace_back(entry.key(), std::move(why));
        }
    } catch (const std::exception& e) {
        // Starts afresh, so a document that fails never hands back part of its values together
        // with an error.
        out = Parsed{};
        std::string what = e.what();
        // Drop the library's "[json.exception.parse_error.101] " prefix; the rest names the place.
        if (const auto end = what.find("] "); what.rfind("[json.exception.", 0) == 0 && end != std::string::npos)
            what.erase(0, end + 2);
        out.error = "malformed JSON: " + what;
    }
    return out;
}

std::string Prefs::serialize(const std::map<std::string, Value>& values) {
    std::string out = "{";
    const char* separator = "\n  ";
    // The map is ordered by key, so equal values give equal bytes. An integer a = 1 and a float b
    // = 1.0 come out as an opening brace, "a": 1, then "b": {"float": 1.0}, each on its own
    // indented line, and a closing brace; an empty map gives {} and a newline.
    for (const auto& [key, value] : values) {
        out += separator;
        out += json(key).dump();
        out += ": ";
        out += encode(value);
        separator = ",\n  ";
    }
    out += values.empty() ? "}\n" : "\n}\n";
    return out;
}

}  // namespace engine
