/*
 * Maps a level ad moment to text that repeats the enumerator's spelling, through one switch
 * without a default label.
 */
#include "screens/level_ad_moment.h"

namespace snipwell {

std::string_view levelAdMomentName(LevelAdMoment moment) {
    switch (moment) {
        case LevelAdMoment::LevelStart:
            return "LevelStart";
        case LevelAdMoment::Pause:
            return "Pause";
        case LevelAdMoment::Resume:
            return "Resume";
        case LevelAdMoment::LevelComplete:
            return "LevelComplete";
        case LevelAdMoment::LevelFailed:
            return "LevelFailed";
        case LevelAdMoment::Leave:
            return "Leave";
        case LevelAdMoment::LeaveFromPause:
            return "LeaveFromPause";
        case LevelAdMoment::AfterLeave:
            return "AfterLeave";
        case LevelAdMoment::Rate:
            return "Rate";
    }
    // Reached only by a value outside the enumerators, since each of them returns above; an
    // enumerator added without its own case would also end up here.
    return "Unknown";
}

}  // namespace snipwell
