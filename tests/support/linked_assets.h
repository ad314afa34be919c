#pragma once
// Game assets for a run that changes one scene file: a folder of links to the originals, so
// making it costs no copy of the pictures and sounds.

#include <filesystem>
#include <string>

namespace testing_support {

/// Makes `folder`/assets of links to every asset except scenes/`ownScene`, which is left for the
/// caller to write; returns that assets folder.
std::filesystem::path linkedAssets(const std::filesystem::path& folder, const std::string& ownScene);

/// Linked assets whose level 3 is the finish placeholder, so that a script finishes the level
/// with one click.
std::filesystem::path placeholderLevel3Assets(const std::filesystem::path& folder);

}  // namespace testing_support
