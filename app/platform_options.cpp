/*
 * Maps the command line onto the options the simulated platform is built from, starting from
 * defaults, then the sandbox file, then the offline flag.
 */
#include "app/platform_options.h"

#include <CLI/CLI.hpp>

#include "engine/base/console.h"
#include "platform/simulated_platform.h"

namespace snipwell {

void addPlatformOptions(CLI::App& cli, PlatformCommandLine& options) {
    cli.add_option("--sandbox", options.sandboxFile,
                   "steer the simulated ad networks, consent, analytics, remote config and store with this JSON file "
                   "(see assets/sandbox.example.json)")
        ->check(CLI::ExistingFile);
    cli.add_flag("--offline", options.offline, "run without an internet connection");
}

PlatformOptions makePlatformOptions(const PlatformCommandLine& options, const std::string& assetsDir,
                                    engine::Console& console) {
    PlatformOptions out;
    out.assetsDir = assetsDir;
    if (!options.sandboxFile.empty()) {
        std::vector<std::string> errors;
        out.sandbox = loadSandbox(options.sandboxFile, errors);
        // Problems in the file are reported but do not stop the run; the sandbox that was loaded
        // is used all the same.
        for (const auto& e : errors) console.error("sandbox " + e);
        console.info("Sandbox: the simulated services follow '" + options.sandboxFile + "'");
    }
    // Applied after the file so that the flag wins. It can only switch offline on: without it, the
    // file's own setting stands.
    if (options.offline) out.sandbox.offline = true;
    return out;
}

}  // namespace snipwell
