// The snipwell executable: parses the command line and runs the game.

#include <iostream>
#include <memory>
#include <optional>
#include <string_view>

#include <CLI/CLI.hpp>

#include "app/check_command.h"
#include "app/events_command.h"
#include "app/game_types.h"
#include "app/level_run.h"
#include "app/platform_options.h"
#include "app/report_command.h"
#include "app/scene_records.h"
#include "app/test_ads.h"
#include "engine/app/application.h"
#include "engine/app/run_options.h"
#include "engine/base/console.h"
#include "engine/reflect/type_registry.h"
#include "frontend/run_game.h"
#include "gameplay/register_gameplay_types.h"
#include "monetization/register_monetization_types.h"
#include "platform/devtools/dev_tools.h"
#include "platform/simulated_platform.h"
#include "platform/test_ads/test_ad_overlay.h"
#include "screens/screen_ads.h"
#include "screens/vantrel_ad_operations.h"

// Picks a subcommand or runs the game. For the game it goes through four stages: declare and parse
// the options, validate what the parser cannot, fill the run and front end options with their
// hooks, then run and take the platform down. Invalid arguments return 2 before anything is
// created.
int main(int argc, char** argv) {
    // Subcommands are recognised only as the first argument, before the game's own parser sees the
    // line. Shifting by one makes the subcommand's name its argv[0]: for "snipwell events --follow
    // DIR", argc 4 becomes 3.
    if (argc > 1 && std::string_view(argv[1]) == "events") return snipwell::runEventsCommand(argc - 1, argv + 1);
    if (argc > 1 && std::string_view(argv[1]) == "check") return snipwell::runCheckCommand(argc - 1, argv + 1);
    if (argc > 1 && std::string_view(argv[1]) == "report") return snipwell::runReportCommand(argc - 1, argv + 1);
    engine::RunOptions options;
    std::string dataDir, assetsDir = SNIPWELL_ASSETS_DIR;
    // Numbers are taken as text and read by the engine's own checks: CLI11 would wrap "-1" into a
    // huge count, accept "nan" and print a 309-digit bound for a negative time.
    std::string seed, frames, seconds, at;

    CLI::App cli{"Snipwell: a casual hairdressing game"};
    frontend::FrontEndOptions frontEnd;
    bool headless = false;
    cli.add_flag("--headless", headless, "run without a window, a fixed 1/60 s step as fast as possible");
    // The option pointers kept here tell an option that was given from one that was left out,
    // which the strings alone cannot: an absent value and an empty one look the same.
    auto* dataDirOpt =
        cli.add_option("--data-dir", dataDir, "where progress is saved (default: ~/.local/share/snipwell)");
    cli.add_option("--assets", assetsDir, "the assets folder")->check(CLI::ExistingDirectory);
    auto* seedOpt = cli.add_option("--seed", seed, "seed of the shared random generator");
    cli.add_option("--scene", options.scene, "start in this scene instead of the first of the build order");
    auto* framesOpt = cli.add_option("--frames", frames, "stop after N frames");
    auto* secondsOpt = cli.add_option("--seconds", seconds, "stop after S seconds of simulated time");
    cli.add_option("--log", options.logFile, "also write the console to this file");
    std::string script;
    cli.add_option("--script", script, "replay the timed input events of this JSON-lines file");
    snipwell::LevelRunOptions levelRun;
    snipwell::addLevelRunOptions(cli, levelRun);
    snipwell::PlatformCommandLine platformOptions;
    snipwell::addPlatformOptions(cli, platformOptions);
    std::string screenshot, objects, record;
    auto* shotOpt = cli.add_option("--screenshot", screenshot, "write the window's picture at --at S as a PNG; end");
    auto* objectsOpt = cli.add_option("--objects", objects, "write where every scene object is at --at S; end");
    auto* atOpt = cli.add_option("--at", at, "when to take --screenshot and --objects: seconds of run time");
    // Either output without --at is a parse error; the opposite case, --at with no output, is
    // tested by hand after parsing.
    shotOpt->needs(atOpt);
    objectsOpt->needs(atOpt);
    cli.add_option("--record", record, "write the input of this run to FILE, as a script for --script");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // For --help this prints the help text and returns 0, so asking for help is not an error.
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "snipwell: " << e.what() << " (see --help)\n";
        return 2;
    }
    if (*atOpt && !*shotOpt && !*objectsOpt) {
        std::cerr << "snipwell: --at needs --screenshot or --objects (see --help)\n";
        return 2;
    }
    // An empty folder name would quietly mean the default one, with the player's real progress.
    if (*dataDirOpt && dataDir.empty()) {
        std::cerr << "snipwell: --data-dir: an empty path names no folder (see --help)\n";
        return 2;
    }
    std::string numberError;
    // Reads numberError by reference, so it prints the text that the parse call just before it
    // filled in, and its return value becomes the exit code.
    const auto refuse = [&numberError](const char* option) {
        std::cerr << "snipwell: " << option << ": " << numberError << " (see --help)\n";
        return 2;
    };
    std::optional<uint64_t> seedValue, framesValue;
    std::optional<double> secondsValue, atValue;
    // The assignment inside the test checks whether a value is present, not whether it is zero, so
    // "--seed 0" is accepted. An option left out skips its test and stays empty.
    if (*seedOpt && !(seedValue = engine::parseCount(seed, numberError))) return refuse("--seed");
    if (*framesOpt && !(framesValue = engine::parseCount(frames, numberError))) return refuse("--frames");
    if (*secondsOpt && !(secondsValue = engine::parseSeconds(seconds, numberError))) return refuse("--seconds");
    if (*atOpt && !(atValue = engine::parseSeconds(at, numberError))) return refuse("--at");
    options.dataDir = dataDir;
    options.assetsDir = assetsDir;
    options.script = script;
    frontEnd.window = !headless;
    frontEnd.noDisplayHint =
        "Without a display, try:\n"
        "  snipwell --headless --data-dir /tmp/snipwell --autoplay --until game-complete --seconds 3600\n"
        "      (the built-in player plays the whole game, from the splash to level 5)\n"
        "  snipwell --headless --level 5 --autoplay --until level-complete --seconds 900   (one level)\n"
        "  xvfb-run -a snipwell --screenshot shot.png --at 3   (a picture of the screen, in a virtual display)";
    frontEnd.screenshot = screenshot;
    frontEnd.objects = objects;
    frontEnd.record = record;
    // The time is passed on only when there is something to take at that moment.
    if (!screenshot.empty() || !objects.empty()) frontEnd.at = atValue.value_or(0.0);
    options.seed = seedValue;
    options.frames = framesValue;
    options.seconds = secondsValue;

    // The registry must be complete before runGame, which takes it to build the application. The
    // test ads and developer tools add types here that the check command does not register.
    engine::TypeRegistry registry;
    snipwell::registerGameTypes(registry);
    snipwell::registerTestAdTypes(registry);
    snipwell::registerDevToolTypes(registry);

    // Both live outside the prepare hook, which fills them, so that they survive until runGame has
    // returned.
    std::unique_ptr<snipwell::SimulatedPlatform> platform;
    engine::Connection sceneLoads;
    // Capturing locals by reference works because the hook is called within runGame, while main's
    // variables are still alive. The platform comes first in it, since the scene recorder, the
    // test ads and the developer tools all take something from it.
    frontEnd.prepare = [&platform, &platformOptions, &sceneLoads, &levelRun](engine::Application& app) {
        snipwell::PlatformOptions services =
            snipwell::makePlatformOptions(platformOptions, app.options().assetsDir.string(), app.console());
        // With a window there is a person to close the ads; a headless run has nobody to do it.
        services.personClosesAds = !app.options().headless;
        // Copied before services is moved into the platform, because the developer tools need the
        // sandbox afterwards.
        const snipwell::Sandbox sandbox = services.sandbox;
        platform = std::make_unique<snipwell::SimulatedPlatform>(app.world(), app.options().dataDir, app.console(),
                                                                 std::move(services));
        // The connection is stored because recording lasts only as long as it is held.
        sceneLoads = snipwell::recordSceneLoads(app.world(), platform->runtime());
        snipwell::ScreenAds::install(app.world(), std::make_shared<snipwell::VantrelAdOperations>(app.world()));
        snipwell::showTestAds(app.world(), platform->adScreen());
        const bool personAtTheWindow = !app.options().headless && !levelRun.autoplay;
        snipwell::installDevTools(app.world(), *platform, sandbox, app.options().dataDir, personAtTheWindow);
    };
    // Must follow the assignment of prepare above: it wraps that hook, so the platform exists
    // before the level is stored and the player starts. In the opposite order the assignment would
    // discard the level's hook.
    snipwell::applyLevelRunOptions(levelRun, options, frontEnd);
    const int code = frontend::runGame(registry, options, frontEnd);
    // The run's Application is gone by now; the platform uses none of it after the last frame.
    sceneLoads.reset();
    platform.reset();
    return code;
}
