#pragma once
// Every scene of the build order loaded, and every file they include lazily built where it stands,
// without running a frame: a level variant that play builds only when the catalogue picks it is
// checked as a scene load checks its files, with the same messages.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class World;

struct SceneCheckReport {
    size_t scenes = 0;     ///< scenes loaded
    size_t lazyFiles = 0;  ///< lazily included files built
    /// Every error line the console got meanwhile (a failed load's message among them), in order.
    std::vector<std::string> errors;
    bool ok() const { return errors.empty(); }
};

/// Reads the manifest and the build order of `assetsDir`, then loads each scene in turn into
/// `world` (objects kept alive carry over, as in play) and builds every lazily included file of
/// it, nested ones too. Clears the console's kept lines as it goes.
SceneCheckReport checkScenes(World& world, const std::filesystem::path& assetsDir);

}  // namespace engine
