#pragma once
// The game's preference keys and the value each reader assumes when a key is absent. Every value is
// an integer in the preference store; booleans are 0 and 1.

#include <cstdint>

namespace engine {
class Prefs;
}

namespace snipwell {

/// A preference of the game: its key and the value assumed while it is absent.
struct PrefKey {
    const char* key;
    int32_t defaultValue;
};

namespace prefkey {
/// The level to play next.
inline constexpr PrefKey kLevelNumber{"levelNumber", 0};
/// The highest level number that may be started, as the level screen and level selection read it.
inline constexpr PrefKey kUnlockedLevels{"unlockedLevels", 0};
/// The same key as the character selection reads it: one level is open on a fresh install.
inline constexpr PrefKey kUnlockedLevelsForCharacterSelection{"unlockedLevels", 1};
/// Levels left through the level screen's next button, over all launches.
inline constexpr PrefKey kTotalLevelPlayed{"TotalLevelPlayed", 0};
/// Completions since the last rate-us panel.
inline constexpr PrefKey kCompleteCount{"CompleteCount", 0};
/// 1 once the player pressed the rate-us panel's rate button.
inline constexpr PrefKey kIsRateUsDone{"isRateUsDone", 0};
/// 0 = sound on, 1 = sound off.
inline constexpr PrefKey kSound{"Sound", 0};
/// The customer whose levels the level selection lists: 0 girl, anything else the boy.
inline constexpr PrefKey kCharId{"CharId", 0};
/// The player's coin balance.
inline constexpr PrefKey kCoins{"Coins", 0};
/// 1 once the splash screen's terms panel has been answered.
inline constexpr PrefKey kTermsShown{"TermsShown", 0};
/// The terms panel's answer: 1 accepted, 0 declined.
inline constexpr PrefKey kUserConsent{"userConsent", 0};
}  // namespace prefkey

/// Values of "Sound".
inline constexpr int32_t kSoundOn = 0;
inline constexpr int32_t kSoundOff = 1;

/// The stored value of `key`, or its default while absent.
int32_t readPref(const engine::Prefs& prefs, PrefKey key);
/// Stores `value` under `key`; a failed disk write is logged by the store, which keeps the value.
void writePref(engine::Prefs& prefs, PrefKey key, int32_t value);

}  // namespace snipwell
