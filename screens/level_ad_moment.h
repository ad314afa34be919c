#pragma once
// The moments of the level screen's flow at which ads are asked for. The level screen raises each
// one through UINController::adMomentHook, which does nothing until the ad placements fill it.

#include <string_view>

namespace snipwell {

enum class LevelAdMoment {
    LevelStart,      ///< the level screen's first frame
    Pause,           ///< the pause button
    Resume,          ///< the pause panel's resume button
    LevelComplete,   ///< the frame poll shows a completion
    LevelFailed,     ///< the frame poll shows a failure
    Leave,           ///< first step of menu, restart and next
    LeaveFromPause,  ///< menu or restart from a pause, unless it was the level's first pause
    AfterLeave,      ///< last step of menu and next
    Rate,            ///< the rate-us panel's rate button
};

/// The moment's name, e.g. "LevelStart".
std::string_view levelAdMomentName(LevelAdMoment moment);

}  // namespace snipwell
