/*
 * Looks up a level's customer and event fields with one switch, whose default case serves level 5
 * and all out-of-range numbers.
 */
#include "core/level_catalogue.h"

namespace snipwell {

LevelInfo levelInfo(int levelNo) {
    switch (levelNo) {
        case 1:
            return {kGirl, "Female", "Cutting"};
        case 2:
            return {kGirl, "Female", "Dyeing"};
        case 3:
            return {kBoy, "Male", "Cutting"};
        case 4:
            return {kBoy, "Male", "Dyeing"};
        default:
            return {kBoy, "Male", "Shaving"};
    }
}

}  // namespace snipwell
