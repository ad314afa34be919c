// Sessions, the session gate of app-open ads and the remote-value getters.

#include <gtest/gtest.h>

#include "engine/prefs/prefs.h"
#include "monetization_world.h"

namespace {

using monetization_test::MonetizationWorld;

// Checks the count in three places: the manager's field, the stored preference and the log. Both
// runs share one world, so the preferences outlive the manager.
TEST(FirebaseSessions, EachAppStartCountsOneSessionInThePreferences) {
    MonetizationWorld m;
    m.firebase().updateSessionNumber();
    EXPECT_EQ(m.firebase().SDKsessionNumber, 1);
    EXPECT_EQ(m.w->prefs->getInt("SDKsessionNumber"), 1);
    EXPECT_TRUE(m.logged("User Session No is 1"));

    // The next run: a fresh manager reads the stored count.
    vantrel::FirebaseManager::resetInstance();
    // Resetting the instance loses the count held in memory, so reaching 2 proves that the manager
    // started from the stored 1.
    m.firebase().updateSessionNumber();
    EXPECT_EQ(m.firebase().SDKsessionNumber, 2);
    EXPECT_EQ(m.w->prefs->getInt("SDKsessionNumber"), 2);
}

TEST(FirebaseSessions, TheGateOpensFromTheRemoteThresholdOn) {
    MonetizationWorld m;
    struct Case {
        int threshold, session;
        bool shows;
    };
    // The gate opens when the session is at or above the threshold: 3 against 2 stays shut, 3
    // against 3 opens, and a threshold of 0 lets even session 0 through.
    for (const Case c : {Case{3, 1, false}, Case{3, 2, false}, Case{3, 3, true}, Case{0, 0, true}, Case{1, 1, true}}) {
        m.firebase().SDKSessionNumberToShowOpenAdFrom = c.threshold;
        m.firebase().SDKsessionNumber = c.session;
        EXPECT_EQ(m.firebase().shouldShowOpenAdsBasedOnSessionNo(), c.shows)
            << "threshold " << c.threshold << ", session " << c.session;
    }
    // The log gathers lines from the whole loop, so these two checks show that each outcome was
    // logged at least once, not which case logged it.
    EXPECT_TRUE(m.logged("OpenAds are Disabled because of Session Numbers."));
    EXPECT_TRUE(m.logged("Session Check Matched for OpenAds. Should Show OpenAds."));
}

TEST(FirebaseRemoteValues, BeforeReadinessEveryGetterAnswersItsDefaultSilently) {
    MonetizationWorld m;
    // The table holds answers that differ from the defaults, 7 against 3 and 1 against 2, so a
    // getter that read it too early would be caught.
    m.remoteConfig->values = {{"n", "7"}, {"FirstAdLevelCount", "1"}};
    // Clears anything written while the world was set up, so that the final check for an empty
    // console covers only the getters.
    m.w->console.clear();
    EXPECT_EQ(m.firebase().getRemoteLong("n", 3), 3);
    EXPECT_TRUE(m.firebase().getRemoteValuebool("b", true));
    EXPECT_EQ(m.firebase().getValueString("s", "d"), "d");
    EXPECT_EQ(vantrel::FirebaseManager::GetLevelNo(), 2.0);
    EXPECT_TRUE(m.w->console.lines().empty());
}

TEST(FirebaseRemoteValues, OnceReadyTheGettersReadRemoteConfigAndLogAsTheyAlwaysHave) {
    MonetizationWorld m;
    // This flag is the only difference in the manager from the previous test, and it switches the
    // getters from their defaults to the table.
    m.firebase()._FirebaseOkToUse = true;
    m.remoteConfig->values = {{"n", "7"}, {"b", "true"}, {"x", "server"}, {"r", "0.25"}, {"FirstAdLevelCount", "1"}};
    EXPECT_EQ(m.firebase().getRemoteLong("n", 3), 7);
    EXPECT_TRUE(m.logged("Getting Remote Value for Key: n Value:7"));
    EXPECT_TRUE(m.firebase().getRemoteValuebool("b", false));
    EXPECT_TRUE(m.logged("Getting Remote Value for Key: b Value:True"));
    // The real and text getters log the default they were given, and return the server's value.
    EXPECT_EQ(m.firebase().getValueString("x", "d"), "server");
    EXPECT_TRUE(m.logged("Getting Remote Value for Key: x Value:d"));
    // 0.25 has an exact binary form, so comparing with plain equality is sound here.
    EXPECT_EQ(m.firebase().getValueDouble("r", 2), 0.25);
    EXPECT_TRUE(m.logged("Getting Remote Value for Key: r Value:2"));
    EXPECT_EQ(vantrel::FirebaseManager::GetLevelNo(), 1.0);
}

}  // namespace
