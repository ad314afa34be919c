/*
 * Names the menus' ad moments and forwards them to a process-wide hook, so the screens need not
 * know who handles ads.
 */
#include "screens/screen_ad_moment.h"

namespace snipwell {

std::string_view screenAdMomentName(ScreenAdMoment moment) {
    switch (moment) {
        case ScreenAdMoment::MenuStart:
            return "MenuStart";
        case ScreenAdMoment::MenuBack:
            return "MenuBack";
        case ScreenAdMoment::MenuPlay:
            return "MenuPlay";
        case ScreenAdMoment::MenuPlayWait:
            return "MenuPlayWait";
        case ScreenAdMoment::CharacterStart:
            return "CharacterStart";
        case ScreenAdMoment::LevelListStart:
            return "LevelListStart";
        case ScreenAdMoment::LevelPicked:
            return "LevelPicked";
    }
    return "Unknown";
}

void raiseScreenAdMoment(engine::Component& screen, ScreenAdMoment moment) {
    // Calling an empty std::function throws std::bad_function_call, so this test lets screens
    // raise moments before a handler is set. The handler runs within this call, before the screen
    // continues.
    if (const auto& hook = *screenAdMomentHook) hook(screen, moment);
}

}  // namespace snipwell
