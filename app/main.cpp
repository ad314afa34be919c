// The snipwell executable: parses the command line and runs the game.

#include <iostream>

#include <CLI/CLI.hpp>

#include "engine/app/application.h"
#include "engine/app/console.h"
#include "engine/reflect/type_registry.h"

int main(int argc, char** argv) {
    engine::RunOptions options;
    std::string dataDir, assetsDir = SNIPWELL_ASSETS_DIR;
    uint64_t seed = 0;
    uint64_t frames = 0;
    double seconds = 0;

    CLI::App cli{"Snipwell: a casual hairdressing game"};
    cli.add_flag("--headless", options.headless, "run without a window, a fixed 1/60 s step as fast as possible");
    cli.add_option("--data-dir", dataDir, "where progress is saved (default: ~/.local/share/snipwell)");
    cli.add_option("--assets", assetsDir, "the assets folder")->check(CLI::ExistingDirectory);
    auto* seedOpt = cli.add_option("--seed", seed, "seed of the shared random generator");
    cli.add_option("--scene", options.scene, "start in this scene instead of the first of the build order");
    auto* framesOpt = cli.add_option("--frames", frames, "stop after N frames");
    auto* secondsOpt = cli.add_option("--seconds", seconds, "stop after S seconds of simulated time")
                           ->check(CLI::NonNegativeNumber);
    cli.add_option("--log", options.logFile, "also write the console to this file");
    std::string script;
    cli.add_option("--script", script, "replay the timed input events of this JSON-lines file");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "snipwell: " << e.what() << " (see --help)\n";
        return 2;
    }
    options.dataDir = dataDir;
    options.assetsDir = assetsDir;
    options.script = script;
    if (*seedOpt) options.seed = seed;
    if (*framesOpt) options.frames = frames;
    if (*secondsOpt) options.seconds = seconds;

    engine::TypeRegistry registry;
    engine::registerEngineTypes(registry);

    const bool wantedWindow = !options.headless;
    options.headless = true;
    engine::Application application(registry, options);
    if (wantedWindow) application.console().info("This build has no window front end yet: running headless.");
    return application.run();
}
