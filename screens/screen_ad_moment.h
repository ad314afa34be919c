#pragma once
// The moments of the menus' flow at which ads are asked for: the main menu, the character and level
// selections. Each screen raises them through screenAdMomentHook, which does nothing until the ad
// placements fill it.

#include <functional>
#include <string_view>

#include "engine/core/process_state.h"

namespace engine {
class Component;
}

namespace snipwell {

enum class ScreenAdMoment {
    MenuStart,       ///< the main menu's first frame
    MenuBack,        ///< the back key opens the exit panel
    MenuPlay,        ///< the play button
    MenuPlayWait,    ///< one second into the play routine
    CharacterStart,  ///< the character selection's first frame
    LevelListStart,  ///< the level selection's first frame
    LevelPicked,     ///< one second after a level was picked
};

/// The moment's name, e.g. "MenuStart".
std::string_view screenAdMomentName(ScreenAdMoment moment);

/// Called with the screen's component at each moment, in the order the flow reaches them.
inline engine::ProcessValue<std::function<void(engine::Component&, ScreenAdMoment)>> screenAdMomentHook{{}};

/// Raises `moment` through the hook, if one is set.
void raiseScreenAdMoment(engine::Component& screen, ScreenAdMoment moment);

}  // namespace snipwell
