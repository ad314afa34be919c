#pragma once
// Settings chosen when the game is built (CMake cache variables SNIPWELL_STORE_HOST,
// SNIPWELL_DEVELOPER_ID and SNIPWELL_FEEDBACK_ADDRESS, see core/CMakeLists.txt).

#include <string_view>

#if !defined(SNIPWELL_STORE_HOST) || !defined(SNIPWELL_DEVELOPER_ID) || !defined(SNIPWELL_FEEDBACK_ADDRESS)
#error "build settings missing: link against snipwell_core, which defines them"
#endif

namespace snipwell::build_settings {

/// Host of the app store's web pages, e.g. "play.google.com".
inline constexpr std::string_view kStoreHost = SNIPWELL_STORE_HOST;
/// The game maker's developer id on the store.
inline constexpr std::string_view kDeveloperId = SNIPWELL_DEVELOPER_ID;
/// Where the feedback mails go.
inline constexpr std::string_view kFeedbackAddress = SNIPWELL_FEEDBACK_ADDRESS;

}  // namespace snipwell::build_settings
