#pragma once
// The ad placements of the game's screens: the requests each screen makes at the moments of its
// flow, over the world's AdOperations. Without one installed (a test world that does not care, a
// tool) every request is dropped and every gate stays shut.
//
// The interstitial gate lets a request through only with a connection, a ready interstitial and
// more levels left through the level screen's next button ("TotalLevelPlayed") than the remote
// level number; a counted request raises its screen's counter and reports it whether or not the
// layer then shows an ad.

#include <memory>
#include <string>

#include "engine/core/routine.h"
#include "engine/core/world_system.h"

namespace engine {
class Component;
class World;
}  // namespace engine

namespace snipwell {

class AdOperations;

/// A screen's interstitial counter and the ByteBrew event that reports it.
struct AdCount {
    int& counter;
    const char* event;
};

class ScreenAds : public engine::WorldSystem {
public:
    explicit ScreenAds(engine::World& world) : world_(world) {}

    /// The seam of this world; replaces the one before. Null removes it.
    static void install(engine::World& world, std::shared_ptr<AdOperations> operations);
    AdOperations* operations() const { return operations_.get(); }

    /// The top banner for `placement`, in the layer's current style.
    void topBanner(const std::string& placement);
    void hideBigBanner();
    /// The interstitial gate; `count` (if any) is raised and reported when the request is made.
    /// True when the request went to the layer.
    bool interstitial(const std::string& placement, const AdCount* count = nullptr);
    /// Half a second of game time, then the top banner for `placement` (a screen's first frame).
    static engine::Routine bannerRoutine(engine::Component& screen, std::string placement);

private:
    engine::World& world_;
    std::shared_ptr<AdOperations> operations_;
};

/// The world's placements (made on first use).
ScreenAds& screenAds(const engine::Component& screen);

}  // namespace snipwell
