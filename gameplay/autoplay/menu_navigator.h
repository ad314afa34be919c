#pragma once
// The built-in player's way through the menus: it presses, through the pointer, the button whose
// bound handlers lead nearest to the level it is heading for (the goal). What a handler leads to
// is asked of the handler's component (button_route.h), so a new screen needs no navigator code.
// Of the buttons a person could press now (shown, interactable, not covered), it prefers one into
// the goal level, then one to the goal's customer, then onward, then the same level again, then
// back; buttons into other levels or to the other customer are never pressed. It presses only a
// button that has stood still for a moment (panels slide in), and only while the pointer is free,
// so it never interrupts a tool being played. The buttons worth pressing and where they lead are
// learned once per screen, again only when the scene's objects or components change (or the goal
// does); a frame only asks which of them a person could press now. An ad over the game it closes
// first, through the close button the ad shows (tagged kAdCloseTag) once its countdown allows.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "engine/core/world_system.h"
#include "gameplay/autoplay/button_route.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace gameplay {

struct MenuNavigatorSettings {
    float settleSeconds = 0.6f;  ///< how long a button must stand still before it is pressed
    float holdSeconds = 0.1f;    ///< a finger's tap
    float pauseSeconds = 0.8f;   ///< after a press, before looking again
};

class MenuNavigator : public engine::WorldSystem {
public:
    static constexpr const char* kAdCloseTag = "AdClose";
    /// Above every route of the screens.
    static constexpr int kAdCloseRank = 6;
    /// Before the tool player and pointer input, so a press lands in the same frame.
    static constexpr int kOrder = -910;
    using Settings = MenuNavigatorSettings;

    explicit MenuNavigator(engine::World& world);
    int order() const override { return kOrder; }

    /// Starts heading for `goalLevel`.
    void start(int goalLevel, Settings settings = Settings{});
    void stop();
    bool running() const { return running_; }
    void setGoal(int level) { goal_ = level; }
    int goal() const { return goal_; }
    /// Buttons pressed so far.
    size_t presses() const { return presses_; }

    struct Choice {
        engine::GameObject* button = nullptr;
        ButtonRoute route;
    };
    /// The button that would be pressed now for the goal, if any.
    std::optional<Choice> choose() const;

    void beforeUpdate(engine::World& world) override;

private:
    /// How much pressing toward `route` helps reach the goal; 0: never press it.
    int rank(const ButtonRoute& route) const;
    /// The best route among the button's bound calls, if it has one worth pressing.
    std::optional<ButtonRoute> bestRoute(const engine::GameObject& button) const;
    bool pressable(const engine::GameObject& button, engine::Vec2& pixels) const;
    /// The buttons with a route worth pressing, in hierarchy order, brought up to date.
    void learnButtons() const;

    struct KnownButton {
        engine::ObjectRef button;
        ButtonRoute route;
        int rank = 0;
    };
    mutable std::vector<KnownButton> known_;
    mutable uint64_t knownVersion_ = 0;  // the world's hierarchy version known_ was learned at
    mutable int knownGoal_ = 0;

    engine::World& world_;
    Settings settings_;
    bool running_ = false;
    int goal_ = 1;
    size_t presses_ = 0;
    bool holding_ = false;
    double releaseAt_ = 0.0;
    double waitUntil_ = 0.0;
    engine::ObjectRef candidate_;
    engine::Vec2 candidatePixels_;
    double candidateSince_ = 0.0;
};

}  // namespace gameplay
