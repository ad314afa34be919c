/*
 * Checks the game's content without running a frame and turns the result into an exit code. After
 * parsing, the command makes a scratch data folder, registers the game's types, and builds an
 * application and a simulated platform on that folder. The scene check then walks that world and
 * returns a report, whose errors go to stderr and whose totals go to stdout. Bad arguments give 2,
 * a missing scratch folder or a failed check gives 1.
 */
#include "app/check_command.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "app/game_types.h"
#include "app/platform_options.h"
#include "engine/app/application.h"
#include "engine/app/scene_check.h"
#include "engine/base/console.h"
#include "engine/reflect/type_registry.h"
#include "platform/simulated_platform.h"

namespace snipwell {

namespace {

/// A data folder of the check's own, so that loading the scenes leaves the player's alone.
class ScratchDataDir {
public:
    ScratchDataDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "snipwell-check-XXXXXX").string();
        // mkdtemp overwrites the X's in the string's own buffer, so pattern holds the real folder
        // name afterwards. On failure path_ stays empty, which the caller tests.
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchDataDir() {
        // The error_code overload reports a failed removal instead of throwing, which a destructor
        // must not do.
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the same folder when it dies, while the original still uses it.
    ScratchDataDir(const ScratchDataDir&) = delete;
    ScratchDataDir& operator=(const ScratchDataDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace

int runCheckCommand(int argc, char** argv) {
    CLI::App cli{"Loads every scene of the build order and builds every lazily included file", "snipwell check"};
    std::string assetsDir = SNIPWELL_ASSETS_DIR;
    cli.add_option("--assets", assetsDir, "the assets folder")->check(CLI::ExistingDirectory);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "snipwell check: " << e.what() << " (see --help)\n";
        return 2;
    }
    // Declared before the application and the platform, so it is destroyed after them and the
    // folder outlives whatever they write there.
    const ScratchDataDir data;
    if (data.path().empty()) {
        std::cerr << "snipwell check: cannot make a scratch data folder\n";
        return 1;
    }
    engine::TypeRegistry registry;
    registerGameTypes(registry);
    engine::RunOptions options;
    options.dataDir = data.path();
    options.assetsDir = assetsDir;
    // A fixed seed gives repeated checks the same starting point for random numbers.
    options.seed = 1;
    // Scenes are loaded as a run loads them, services and all, but no frame runs.
    engine::Application app(registry, options);
    app.console().setEcho(false);
    const SimulatedPlatform platform(app.world(), options.dataDir, app.console(),
                                     makePlatformOptions({}, assetsDir, app.console()));
    const engine::SceneCheckReport report = engine::checkScenes(app.world(), assetsDir);
    for (const std::string& error : report.errors) std::cerr << "error: " << error << '\n';
    const size_t faults = report.errors.size();
    std::cout << "snipwell check: " << report.scenes << " scenes loaded, " << report.lazyFiles
              << " lazily included files built, "
              << (faults == 0 ? "no faults" : std::to_string(faults) + (faults == 1 ? " fault" : " faults")) << '\n';
    return report.ok() ? 0 : 1;
}

}  // namespace snipwell
