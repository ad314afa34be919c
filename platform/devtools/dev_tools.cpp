/*
 * Creates the sandbox panel and the event pane in a world and connects them to the simulated
 * platform. The panel receives controls that act on the platform, while the pane is given the
 * event log's file. Both types are registered separately, through registerDevToolTypes.
 */
#include "platform/devtools/dev_tools.h"

#include <memory>

#include "engine/core/world.h"
#include "engine/reflect/type_registry.h"
#include "platform/applovinmax/simulated_applovin_max.h"
#include "platform/devtools/event_pane.h"
#include "platform/devtools/sandbox_panel.h"
#include "platform/event_log.h"
#include "platform/simulated_platform.h"

namespace snipwell {

void registerDevToolTypes(engine::TypeRegistry& registry) {
    registry.add<EventPane>("EventPane");
    registry.add<SandboxPanel>("SandboxPanel");
}

DevTools installDevTools(engine::World& world, SimulatedPlatform& platform, const Sandbox& sandbox,
                         const std::filesystem::path& dataDir, bool debuggerOpensPanel) {
    DevTools tools;
    // The panel first: the pane, shown with it, is drawn over its shade and stays readable.
    tools.panel = SandboxPanel::install(
        world, std::make_unique<SandboxControls>(platform, sandbox, dataDir, world.mainThreadQueue()));
    tools.pane = EventPane::install(world, platform.eventLog().file());
    if (tools.panel) tools.panel->keepClearOf(tools.pane);
    if (SandboxPanel* panel = tools.panel; panel && debuggerOpensPanel)
        platform.appLovinMax().setMediationDebugger([ref = engine::ComponentRef<SandboxPanel>(panel)] {
            // The platform keeps this callback, so the panel is looked up through the reference at
            // each call and nothing happens if it is gone.
            if (SandboxPanel* p = ref.get()) p->setOpen(true);
        });
    return tools;
}

}  // namespace snipwell
