#pragma once
// The persistent preference store: integer, float and text values by key, kept in one readable
// JSON object file. Every write is committed to disk before it returns, atomically, so a crash at
// any moment leaves either the old or the new file; the previous good file is kept as a backup.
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
// could not be used, moved aside so nothing is overwritten).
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

class Prefs {
public:
    using Value = std::variant<int32_t, float, std::string>;

    /// Opens (or starts) the store at `file`, e.g. DATA_DIR/prefs.json. Creates the folder when
    /// missing. A corrupt or unreadable main file is moved aside with an error on `console` and the
    /// backup is used; defaults (no keys) only when there is no usable backup either.
    Prefs(std::filesystem::path file, Console& console);

    /// The value of `key`, or `fallback` when the key is absent or holds another type.
    int32_t getInt(const std::string& key, int32_t fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0.0f) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    bool hasKey(const std::string& key) const;

    /// Each setter writes the whole store to disk before returning. Returns false (and logs) when
    /// the disk write failed; the value is still held in memory and goes out with the next write.
    /// A value the file cannot hold (a non-finite float, text or key that is not UTF-8) is refused:
    /// false, an error, and the store is unchanged.
    bool setInt(const std::string& key, int32_t value);
    bool setFloat(const std::string& key, float value);
    bool setString(const std::string& key, const std::string& value);
    bool deleteKey(const std::string& key);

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
    bool set(const std::string& key, Value value);
    /// Writes the store; `after` says what changed, for the error line.
    bool commit(const std::string& after);

    std::filesystem::path file_;
    Console& console_;
    std::map<std::string, Value> values_;
    /// False while the main file on disk is one that was found unusable, so it never replaces the
    /// backup.
    bool rotateBackup_ = true;
};

}  // namespace engine
