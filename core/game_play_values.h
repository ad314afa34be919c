#pragma once
// The level flags through which a level's scripts and panels tell the level screen that the level
// is paused, completed or failed, and the more-games link. Process-wide: they survive every scene
// load and are never saved. No instance is made.

#include <string>

#include "engine/core/process_state.h"

namespace snipwell {

struct GamePlayValues {
    GamePlayValues() = delete;

    /// Raised by the pause button; cleared by the level screen's resume, menu, restart and next.
    static inline engine::ProcessValue<bool> isGamePaused{false};
    /// Raised when the level's celebration has played; cleared by menu, restart and next.
    static inline engine::ProcessValue<bool> islevelCompleted{false};
    /// Raised by the reward panel when the player declines a second chance.
    static inline engine::ProcessValue<bool> isLevelFailed{false};
    /// The store's developer page of the game's maker: https://HOST/store/apps/dev?id=DEVELOPER.
    static const std::string MORE_APPS_URL;
};

}  // namespace snipwell
