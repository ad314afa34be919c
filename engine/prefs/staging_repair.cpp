/*
 * Clears whatever occupies a name that a store is about to write. repairStagingName classifies the
 * entry with entryKind, first tries to remove it, and hands it to moveAside when removal is not
 * allowed for that kind or did not succeed. No errors are thrown for failed file operations: they
 * end up as words in the console line.
 */
#include "engine/prefs/staging_repair.h"

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <system_error>

#include "engine/base/console.h"
#include "engine/prefs/atomic_file.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string quotedPath(const fs::path& path) {
    return "'" + path.string() + "'";
}

fs::path withSuffix(const fs::path& file, const std::string& suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

}  // namespace

std::string entryKind(const fs::path& path) {
    struct stat info {};
    // lstat, not stat, so a link whose target is gone still counts as present. Only ENOENT means
    // absent; a refused lookup gives a non-empty kind and is treated as an obstacle.
    if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT ? "" : "an entry that cannot be inspected";
    if (S_ISREG(info.st_mode)) return "a file";
    if (S_ISLNK(info.st_mode)) return "a link";
    if (S_ISDIR(info.st_mode)) return "a directory";
    return "a special file";
}

std::pair<bool, std::string> moveAside(const fs::path& entry) {
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    fs::path aside = withSuffix(entry, ".corrupt-" + std::to_string(now));
    // A rename replaces an existing file without asking, so a taken name gets a number: after
    // .corrupt-1700 come .corrupt-1700-2 and .corrupt-1700-3.
    for (int n = 2; !entryKind(aside).empty() && n < 1000; ++n)
        aside = withSuffix(entry, ".corrupt-" + std::to_string(now) + "-" + std::to_string(n));
    std::error_code ec;
    fs::rename(entry, aside, ec);
    if (ec) return {false, "could not move it aside to " + quotedPath(aside) + ": " + ec.message()};
    const fs::path dir = entry.parent_path().empty() ? fs::path(".") : entry.parent_path();
    std::string syncError;
    // The rename has already happened here, so a failed sync still returns true and only adds its
    // error to the words.
    if (!syncDirectory(dir, syncError)) return {true, "moved it to " + quotedPath(aside) + " (" + syncError + ")"};
    return {true, "moved it to " + quotedPath(aside)};
}

void repairStagingName(const fs::path& staging, std::string_view who, Console& console) {
    const std::string kind = entryKind(staging);
    if (kind.empty()) return;
    const std::string start = std::string(who) + ": ";
    std::error_code ec;
    if (kind == "a file" || kind == "a link") {
        // Removing a link leaves its target alone. When nothing was removed, control falls through
        // to moveAside.
        if (fs::remove(staging, ec)) {
            console.info(start + "removed " + quotedPath(staging) + ", left by an interrupted write");
            return;
        }
    } else if (kind == "a directory" && fs::remove(staging, ec)) {
        console.info(start + "removed the empty directory " + quotedPath(staging) + ", which was in the way of saving");
        return;
    }
    // Also reached by a directory with content, which fs::remove refuses to delete.
    const auto [moved, words] = moveAside(staging);
    const std::string line = start + quotedPath(staging) + " is " + kind + " in the way of saving; " + words;
    if (moved)
        console.info(line);
    else
        console.error(line);
}

}  // namespace engine
