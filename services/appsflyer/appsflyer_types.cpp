/*
 * Names mediation networks through a table in enum order, with "Unknown" outside it.
 */
#include "services/appsflyer/appsflyer.h"

namespace snipwell::appsflyer {

std::string_view mediationNetworkName(MediationNetwork n) {
    static constexpr std::string_view names[] = {
        "GoogleAdMob", "IronSource", "ApplovinMax", "Fyber", "Appodeal", "Admost", "Topon",
        "Tradplus",    "Yandex",     "ChartBoost",  "Unity", "ToponPte", "Custom", "DirectMonetization"};
    // The enum starts at 1: GoogleAdMob maps to index 0, DirectMonetization (14) to 13.
    const int i = static_cast<int>(n) - 1;
    return i >= 0 && i < 14 ? names[i] : "Unknown";
}

}  // namespace snipwell::appsflyer
