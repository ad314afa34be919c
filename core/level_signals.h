#pragma once
// What an activity may tell the level screen: a tool is finished (flash the activity-complete
// marker) and the last one is finished (play the celebration). The level screen fills this in on
// its first frame and clears it when it goes; the activities below the screens raise the signals
// without knowing the screen. One per process, as there is one level screen at a time.

#include <string>

#include "engine/core/object_ref.h"
#include "engine/core/process_state.h"

namespace snipwell {

class LevelSignals {
public:
    /// The level screen's marker and celebration objects (weak: a level screen that is gone
    /// leaves both empty).
    static void connect(engine::ObjectRef activityComplete, engine::ObjectRef celebration);
    static void disconnect();

    /// Activates the marker; false with `error` set when no level screen provides one.
    static bool showActivityComplete(std::string& error);
    /// Activates the celebration; false with `error` set when no level screen provides one.
    static bool showCelebration(std::string& error);

private:
    struct Targets {
        engine::ObjectRef activityComplete;
        engine::ObjectRef celebration;
    };
    static inline engine::ProcessValue<Targets> targets_{Targets{}};
};

}  // namespace snipwell
