#pragma once
// Reads a whole data file (a scene, the manifest, an input script, the preference file) safely:
// regular files only (a FIFO, a device such as /dev/zero or a directory is refused without
// blocking), and no more than a stated size, so hostile paths can neither hang the game nor
// exhaust its memory.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// Size limits of the files the game reads, in one place.
namespace file_limits {
inline constexpr std::size_t kScene = 64u << 20;        // a scene file or the build order
inline constexpr std::size_t kManifest = 8u << 20;      // assets/manifest.json
inline constexpr std::size_t kInputScript = 64u << 20;  // --script
inline constexpr std::size_t kPrefs = 16u << 20;        // prefs.json and its backup
inline constexpr std::size_t kConfig = 8u << 20;        // sandbox and remote-config templates
/// Arrays and objects nested inside each other in one input-script line, the manifest or the
/// preference file (the JSON reader recurses once per level).
inline constexpr int kJsonDepth = 64;
}  // namespace file_limits

/// The file's bytes, or nothing with `error` set to a short reason ("no such file", "not a regular
/// file", "larger than 67108864 bytes", the system's message for a failed read).
std::optional<std::string> readFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& error);

}  // namespace engine
