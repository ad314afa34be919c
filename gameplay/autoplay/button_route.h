#pragma once
// Where a button's bound handler leads, so that code that plays the game through its menus (the
// built-in player, tests) can tell from the scene which button brings it nearer to a level,
// instead of knowing each screen. A component whose methods are bound to buttons answers for its
// own methods; calls that go nowhere (sounds, links, toggles, panels) answer nothing.

#include <optional>
#include <string_view>

#include "engine/core/arg.h"

namespace gameplay {

enum class RouteKind {
    Onward,    ///< further along the way to a level: play, next, accept
    Back,      ///< to the screen before, where another choice can be made
    Retry,     ///< the same level again
    Customer,  ///< to the levels of customer `value` (core's kGirl or kBoy)
    Level,     ///< into level `value`
};

struct ButtonRoute {
    RouteKind kind = RouteKind::Onward;
    int value = 0;
};

class RouteSource {
public:
    virtual ~RouteSource() = default;
    /// Where calling `method` with `arg` leads; nothing for a call that leads nowhere.
    virtual std::optional<ButtonRoute> routeOf(std::string_view method, const engine::Arg& arg) const = 0;
};

}  // namespace gameplay
