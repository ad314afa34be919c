/*
 * Joins the link once at static initialization, from compile-time constants, so initialization
 * order cannot leave either part empty.
 */
#include "core/game_play_values.h"

#include "core/build_settings.h"

namespace snipwell {

const std::string GamePlayValues::MORE_APPS_URL = "https://" + std::string(build_settings::kStoreHost) +
                                                  "/store/apps/dev?id=" + std::string(build_settings::kDeveloperId);

}  // namespace snipwell
