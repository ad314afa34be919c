#pragma once
// The command-line options that steer the simulated outside services: --sandbox FILE, --offline.

#include <string>

namespace CLI {
class App;
}
namespace engine {
class Console;
}

namespace snipwell {

struct PlatformOptions;

struct PlatformCommandLine {
    std::string sandboxFile;
    bool offline = false;
};

void addPlatformOptions(CLI::App& cli, PlatformCommandLine& options);
/// Reads the sandbox (its problems go to the console as errors; what is wrong keeps its default).
PlatformOptions makePlatformOptions(const PlatformCommandLine& options, const std::string& assetsDir,
                                    engine::Console& console);

}  // namespace snipwell
