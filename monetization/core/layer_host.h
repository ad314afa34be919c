#pragma once
// What the pieces below the facade get from it: the settings, the runtime state, the log, the
// services' UTC clock, the pause of app-open ads, the one hand-off of outside callbacks to the
// main thread, the once-per-launch steps and the format calls. The facade implements it; the
// managers, analytics, remote configuration and review code reach it here and never include the
// facade itself.

#include <string>

#include "monetization/core/ad_runtime_state.h"
#include "monetization/core/format_calls.h"
#include "monetization/core/main_thread_handoff.h"
#include "monetization/core/vantrel_settings.h"
#include "monetization/startup/launch_steps.h"

namespace engine {
class World;
}

namespace vantrel {

class LayerHost {
public:
    /// The facade of `world` (found and kept on first use), or null.
    static LayerHost* of(const engine::World& world);
    /// The kept facade without a search, or null.
    static LayerHost* current();
    using Finder = LayerHost* (*)(const engine::World*);
    /// The facade installs its look-up (null world: the kept one only).
    static void installFinder(Finder finder);

    /// The world the facade lives in (its console, preferences, queue).
    virtual engine::World& hostWorld() = 0;
    virtual VantrelSettings& settings() = 0;
    virtual AdRuntimeState& state() = 0;
    virtual void log(const std::string& msg) = 0;
    virtual UtcTime utcNow() const = 0;
    virtual bool canShowInterBecauseOfTimeCheck() = 0;
    virtual void pauseOpenAdsTemporarily() = 0;
    virtual void enableOpenAdsWhichWereTemporarilyPaused() = 0;
    virtual bool isOpenAdsPaused() const = 0;
    virtual void enabelRVInterAds() = 0;
    /// The game's custom event through the facade (ByteBrew, then Firebase behind its gates).
    virtual void logEvent(const std::string& eventName) = 0;
    /// Main thread: every callback of an outside service goes through it.
    virtual const MainThreadHandoff& handoff() const = 0;
    virtual LaunchSteps& launch() = 0;
    virtual FormatCalls& formatCalls() = 0;
    /// Firebase just became ready for analytics in this launch.
    virtual void onAnalyticsReady() = 0;

protected:
    ~LayerHost() = default;
};

}  // namespace vantrel
