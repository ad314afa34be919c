#pragma once
// The simulated networks' ads shown over the game, named by the placement the game gave the layer.

#include <memory>

namespace engine {
class World;
}

namespace snipwell {

class AdScreen;

void showTestAds(engine::World& world, const std::shared_ptr<AdScreen>& screen);

}  // namespace snipwell
