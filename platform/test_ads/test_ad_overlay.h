#pragma once
// The simulated networks' ads on screen, the way their test ads look: a full-screen ad covers the
// game with a "Test ad" label, the network, format, placement and unit id and a countdown, then a
// close button (a rewarded one says when the reward is earned); ad views sit at their position and
// size, scaled to the screen, and report a click. While a full-screen ad is up the game gets no
// pointer or key input: the overlay is the topmost thing to press, a press held in the game is let
// go, and the keys are held back.
//
// The overlay is a scene object of its own, kept across loads and kept last among the roots so that
// it is drawn (and hit) over everything. Its close button is tagged kCloseTag for whoever presses
// buttons on a person's behalf.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace engine {
template <class T>
class TypeBuilder;
class Text;
class TypeRegistry;
class World;
}  // namespace engine

namespace snipwell {

class AdScreen;

class TestAdOverlay : public engine::Component {
public:
    static constexpr const char* kCloseTag = "AdClose";

    static void bind(engine::TypeBuilder<TestAdOverlay>& t);
    /// The overlay of `screen` in `world` (its types registered with registerTestAdTypes).
    static TestAdOverlay* install(engine::World& world, std::shared_ptr<AdScreen> screen);

    std::shared_ptr<AdScreen> screen;

protected:
    void update() override;
    void onDestroy() override;

private:
    void rebuild();
    void blockInput(bool block);
    /// Seconds left on the countdown, or what shows once it has run (the constants below).
    int64_t countdownState() const;
    std::string countdownText(int64_t state) const;
    static constexpr int64_t kNoCountdown = -1, kRewardEarned = -2, kNoReward = -3, kClosable = -4;

    engine::ObjectRef layer_;
    engine::ComponentRef<engine::Text> countdown_;
    uint64_t shownVersion_ = 0;
    int64_t shownCountdown_ = kNoCountdown;
    bool shownClosable_ = false;
    bool blocking_ = false;
};

/// A press target of the overlay: runs `onClick` on a click.
class TestAdTouch : public engine::Component {
public:
    static void bind(engine::TypeBuilder<TestAdTouch>& t);
    std::function<void()> onClick;

protected:
    void onPointerClick(const engine::PointerEvent& e) override;
};

void registerTestAdTypes(engine::TypeRegistry& registry);

}  // namespace snipwell
