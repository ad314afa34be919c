#pragma once
// The moments of the level screen's flow at which ads are asked for. The level screen raises each
// one through UINController::adMomentHook, which does nothing until the ad placements fill it.

#include <string_view>
#include <utility>

#include "engine/reflect/enum_traits.h"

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

}  // namespace snipwell

template <>
struct engine::EnumTraits<snipwell::LevelAdMoment> {
    using M = snipwell::LevelAdMoment;
    static constexpr std::pair<std::string_view, M> values[] = {{"LevelStart", M::LevelStart},
                                                                {"Pause", M::Pause},
                                                                {"Resume", M::Resume},
                                                                {"LevelComplete", M::LevelComplete},
                                                                {"LevelFailed", M::LevelFailed},
                                                                {"Leave", M::Leave},
                                                                {"LeaveFromPause", M::LeaveFromPause},
                                                                {"AfterLeave", M::AfterLeave},
                                                                {"Rate", M::Rate}};
};

namespace snipwell {

/// The moment's name, e.g. "LevelStart".
constexpr std::string_view levelAdMomentName(LevelAdMoment moment) {
    return engine::enumName(moment);
}

}  // namespace snipwell
