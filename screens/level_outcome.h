#pragma once
// How the level on screen stands, read from the level screen's panels: for runs that stop once a
// level is won (the built-in player's --until level-complete) and for their summary line.

#include <string>

namespace snipwell {

enum class LevelOutcome { Playing, Completed, Failed };

/// Completed once the level-complete or the rate-us panel is up; Failed once the failed panel is.
LevelOutcome currentLevelOutcome();
std::string outcomeName(LevelOutcome outcome);

}  // namespace snipwell
