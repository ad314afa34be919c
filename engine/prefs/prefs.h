#pragma once
// The persistent preference store: integer, float and text values by key, kept in one readable
// JSON object file. Writes are atomic, so a crash at any moment leaves either the old or the new
// file; the previous good file is kept as a backup.
//
// Durability: everything set before the end of a frame survives a crash after it. While a world
// runs a frame (between beginFrame() and endFrame(), which World::frame calls) setters change the
// values in memory only, and the frame's changes go to disk in one write at its end; outside a
// frame each setter writes at once. flush() writes pending changes at any time.
//
// File format, one key per line in key order:
//   {
//     "levelNumber": 3,
//     "playerName": "Ann",
//     "volume": {"float": 2.0}
//   }
// An integer is a JSON integer, text is a JSON string, and a float is wrapped as {"float": n}, so a
// float stays a float on reload even when a hand edit writes it as 2.
//
// Next to FILE live FILE.bak (the file as it was before the last write), FILE.tmp and FILE.bak.tmp
// (staging names, removed on open when a crash left them) and FILE.corrupt-<unix time> (a file that
// could not be used, moved aside so nothing is overwritten). Whatever is found in the way of
// saving on open (a directory or other non-file named FILE.bak, FILE.tmp or FILE.bak.tmp; a
// directory that cannot simply be removed) is moved aside the same way, with a console line.
//
// Loading: a main file that is missing (while a backup exists), unreadable, malformed or not an
// object is moved aside and the backup is used; no keys only when the backup is unusable too. An
// entry of an unsupported type inside a good object is skipped with an error naming the key, and
// takes the backup's value for that key when the backup has one; the original file is then moved
// aside and the repaired store written. Not thread-safe; one Prefs per file.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class Console;
class DiskWriter;

class Prefs {
public:
    using Value = std::variant<int32_t, float, std::string>;

    /// Opens (or starts) the store at `file`, e.g. DATA_DIR/prefs.json. Creates the folder when
    /// missing. A corrupt or unreadable main file is moved aside with an error on `console` and the
    /// backup is used; defaults (no keys) only when there is no usable backup either.
    Prefs(std::filesystem::path file, Console& console);
    /// Writes changes still pending.
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    /// The value of `key`, or `fallback` when the key is absent or holds another type.
    int32_t getInt(const std::string& key, int32_t fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0.0f) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    bool hasKey(const std::string& key) const;

    /// Outside a frame each setter writes the whole store to disk before returning, and returns
    /// false (and logs) when that write failed; the value is still held in memory and goes out
    /// with the next write. Inside a frame a setter returns true and the write (logged should it
    /// fail) happens at the frame's end. A value the file cannot hold (a non-finite float, text
    /// or key that is not UTF-8) is refused: false, an error, and the store is unchanged.
    bool setInt(const std::string& key, int32_t value);
    bool setFloat(const std::string& key, float value);
    bool setString(const std::string& key, const std::string& value);
    bool deleteKey(const std::string& key);

    /// Frames nest; only the outermost endFrame() writes. Both are what World::frame calls.
    void beginFrame();
    /// Writes the frame's changes, if any, in one atomic write. False when that write failed.
    bool endFrame();
    /// Writes pending changes now. True when there were none or they were written.
    bool flush();
    /// Changes made in memory that are not handed to be written yet.
    bool pending() const { return pending_; }

    /// Hands every write to `writer` (which outlives the store or the next call) instead of making
    /// it on the calling thread: a setter or a frame's end then returns without waiting for the
    /// disk, and the store is on disk within the writer's promise (disk_writer.h). A write that
    /// failed there is logged at the store's next write or flush. flush() waits for the disk.
    /// Null writes on the calling thread again.
    void writeThrough(DiskWriter* writer);

    /// What World::frame holds for the length of one frame; a null store is allowed.
    class FrameScope {
    public:
        explicit FrameScope(Prefs* prefs) : prefs_(prefs) {
            if (prefs_) prefs_->beginFrame();
        }
        ~FrameScope() {
            if (prefs_) prefs_->endFrame();
        }
        FrameScope(const FrameScope&) = delete;
        FrameScope& operator=(const FrameScope&) = delete;

    private:
        Prefs* prefs_;
    };

    const std::map<std::string, Value>& values() const { return values_; }
    const std::filesystem::path& file() const { return file_; }

    /// What the text of one prefs file holds.
    struct Parsed {
        std::map<std::string, Value> values;
        /// Why the text as a whole is unusable (malformed JSON, not an object); empty when usable.
        std::string error;
        /// Entries left out of `values`: key, and what is wrong with its value.
        std::vector<std::pair<std::string, std::string>> badEntries;
    };
    /// Decodes prefs file text. Never throws.
    static Parsed parse(std::string_view text);
    /// The file text for `values`, which must be storable (finite floats, UTF-8 text and keys).
    static std::string serialize(const std::map<std::string, Value>& values);

private:
    void load();
    /// Writes (or hands over) the pending changes, if any.
    bool writePending();
    bool set(const std::string& key, Value value);
    /// Writes the store now, or at the end of the current frame; `after` says what changed, for
    /// the error line.
    bool changed(const std::string& after);
    /// Writes the store; `after` says what changed, for the error line.
    bool commit(const std::string& after);

    /// Logs what the writer could not write since the last look.
    void reportWriterFailures();

    std::filesystem::path file_;
    Console& console_;
    DiskWriter* writer_ = nullptr;
    std::map<std::string, Value> values_;
    /// False while the main file on disk is one that was found unusable, so it never replaces the
    /// backup.
    bool rotateBackup_ = true;
    int frameDepth_ = 0;
    bool pending_ = false;
    /// What the pending write carries, for its error line: the first change and how many more.
    std::string pendingWhat_;
    int pendingMore_ = 0;
};

}  // namespace engine
