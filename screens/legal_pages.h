#pragma once
// Addresses of the game's terms of use and privacy policy: settings of the build (CMake cache
// variables SNIPWELL_TERMS_URL and SNIPWELL_PRIVACY_POLICY_URL, see screens/CMakeLists.txt).

#include <string_view>

#if !defined(SNIPWELL_TERMS_URL) || !defined(SNIPWELL_PRIVACY_POLICY_URL)
#error "legal page addresses missing: link against snipwell_screens, which defines them"
#endif

namespace snipwell::legal_pages {

inline constexpr std::string_view kTermsUrl = SNIPWELL_TERMS_URL;
inline constexpr std::string_view kPrivacyPolicyUrl = SNIPWELL_PRIVACY_POLICY_URL;

}  // namespace snipwell::legal_pages
