#pragma once
// Repair of what lies in the way of a crash-safe store in its data folder: a staging name left by
// an interrupted write, or anything else (a directory, a FIFO) found under a name the store must
// write. Nothing found there is deleted with what it holds: it is moved aside as
// NAME.corrupt-<unix time>.

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class Console;

/// What `path` names, without following a final link: "" when absent, else "a file", "a link",
/// "a directory", "a special file" or "an entry that cannot be inspected".
std::string entryKind(const std::filesystem::path& path);

/// Renames `entry` to ENTRY.corrupt-<unix time> (or a free variant of it). Returns whether it
/// moved, and the words for a console line ("moved it to '...'").
std::pair<bool, std::string> moveAside(const std::filesystem::path& entry);

/// Clears the staging name `staging` so the next write can use it: a file or link (left by an
/// interrupted write) and an empty directory are removed, anything else is moved aside; one
/// console line starting with `who` ("prefs", "consent") says what was done.
void repairStagingName(const std::filesystem::path& staging, std::string_view who, Console& console);

}  // namespace engine
