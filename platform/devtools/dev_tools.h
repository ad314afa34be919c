#pragma once
// The developer tools of a window run, over the game: the live event pane (F9) and the sandbox
// panel (F10, and the MAX mediation debugger the layer opens in test mode).

#include <filesystem>

namespace engine {
class TypeRegistry;
class World;
}  // namespace engine

namespace snipwell {

class EventPane;
class SandboxPanel;
class SimulatedPlatform;
struct Sandbox;

void registerDevToolTypes(engine::TypeRegistry& registry);

struct DevTools {
    SandboxPanel* panel = nullptr;
    EventPane* pane = nullptr;
};

/// Installs both in `world` for `platform`, whose run began with `sandbox`; the panel's files go
/// into `dataDir`. The mediation debugger opens the panel only when `debuggerOpensPanel`: with
/// nobody at the window (headless, or the built-in player) a panel that takes the input would
/// stop the game, so the call is only recorded.
DevTools installDevTools(engine::World& world, SimulatedPlatform& platform, const Sandbox& sandbox,
                         const std::filesystem::path& dataDir, bool debuggerOpensPanel = true);

}  // namespace snipwell
