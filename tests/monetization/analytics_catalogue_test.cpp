// Every event and parameter name the layer sends must pass the analytics service's naming rules,
// or the real service would drop it silently.

#include <gtest/gtest.h>

#include "platform/firebase/simulated_analytics.h"

namespace {

// The lists are kept by hand, so a name newly sent by the layer is checked only once it is added
// here.
TEST(AnalyticsCatalogue, EveryEventAndParameterNameTheLayerSendsIsAccepted) {
    const char* events[] = {"AdRequest",         "AdImpression",          "AdClick",
                            "AdPaid",            "ad_impression",         "D0_Banner_Imp",
                            "D0_Inter_Imp",      "D0_RV_Imp",             "D0_OpenAd_Imp",
                            "LevelStart",        "LevelFailed",           "LevelComplete",
                            "LevelSkip",         "SDKInfo",               "NoInternetConnection",
                            "AppQuitNoInternet", "RetryInternetCheck",    "UserRatedInGame",
                            "GoodRatingGiven",   "BadRatingGiven",        "inAppReviewDialogShown",
                            "inAppReviewDialogFailed"};
    // nameError returns the objection as text, so an empty string means the name is accepted. The
    // flag is true for event names and false for parameter names.
    for (const char* e : events) EXPECT_EQ(snipwell::SimulatedAnalytics::nameError(e, true), "") << e;

    // Both spellings are needed: the ad reports send names like "AdFormat", while the
    // ad_impression event sends "ad_format" and its like.
    const char* parameters[] = {"Placeholder", "LevelNo",      "AdSource", "AdPlatform",      "AdUnitName",
                                "Currency",    "Revenue",      "LevelType", "AdFormat",       "LevelFailReason",
                                "Version",     "ad_platform",  "ad_source", "ad_unit_name",   "ad_format",
                                "value",       "currency"};
    for (const char* p : parameters) EXPECT_EQ(snipwell::SimulatedAnalytics::nameError(p, false), "") << p;
}

}  // namespace
