// The screens' rewarded request over the real facade: every way a video can end reaches the
// screen exactly once, from the layer's own answer (no waiting on the showing flag).

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "monetization/ads_world.h"
#include "screens/vantrel_ad_operations.h"

namespace {

using monetization_test::AdsWorld;
using snipwell::RewardOutcome;

// Runs a table of five endings against both networks, each pass with its own AdsWorld and its own
// VantrelAdOperations. A pass readies an ad where the case needs one, asks for a video, raises the
// network events that make up the ending, then steps frames and counts what the callback heard.
// Where events are raised, a non-null `ad` sends them through the AdMob fake and a null one
// through the MAX fake.
enum class End { Rewarded, ClosedEarly, FailedOnScreen, NoAd, Offline };

struct Case {
    const char* name;
    End end;
    RewardOutcome outcome;
};

TEST(VantrelAdOperations, EachEndOfARewardedVideoReachesTheScreenOnceOnEitherNetwork) {
    const Case cases[] = {{"rewarded then closed", End::Rewarded, RewardOutcome::Earned},
                          {"closed before the reward", End::ClosedEarly, RewardOutcome::NotEarned},
                          {"failed on screen", End::FailedOnScreen, RewardOutcome::NotEarned},
                          {"no ad ready", End::NoAd, RewardOutcome::NoVideo},
                          {"offline with the dialog on", End::Offline, RewardOutcome::NoVideo}};
    for (bool admob : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(admob ? "AdMob: " : "MAX: ") + c.name);
            AdsWorld a(admob);
            std::shared_ptr<monetization_test::FakeRewarded> ad;
            // Offline gets a ready ad too, so its NoVideo cannot be put down to a missing ad.
            if (c.end != End::NoAd) {
                if (admob) {
                    a.rv().loadRewardedVideoAds();
                    ad = a.gma->fillRewarded();
                } else {
                    a.max->setReady("max-rv", true);
                }
            }
            if (c.end == End::Offline) {
                a.m.w->app->setInternetReachability(engine::InternetReachability::NotReachable);
                a.v().EnableNoInternetCheck = true;
            }
            // A list rather than a single value, so a repeated callback shows as a second entry
            // instead of overwriting the first.
            std::vector<RewardOutcome> heard;
            snipwell::VantrelAdOperations ops(*a.m.w->world);
            ops.showRewardedVideo("GamePlay", [&](RewardOutcome o) { heard.push_back(o); });

            if (c.end == End::Rewarded) {
                if (ad)
                    ad->onReward({"coins", 10});
                else
                    a.max->Rewarded.OnAdReceivedRewardEvent.raise("max-rv", {"coins", 10}, {});
            }
            // A rewarded video passes through both blocks, reward first and close second;
            // ClosedEarly gets the close alone.
            if (c.end == End::Rewarded || c.end == End::ClosedEarly) {
                // The close is raised twice, and the second must add no outcome.
                for (int twice = 0; twice < 2; ++twice) {
                    if (ad)
                        ad->OnAdFullScreenContentClosed.raise();
                    else
                        a.max->Rewarded.OnAdHiddenEvent.raise("max-rv", {});
                }
            }
            if (c.end == End::FailedOnScreen) {
                if (ad)
                    ad->OnAdFullScreenContentFailed.raise({3, "App not foreground"});
                else
                    a.max->Rewarded.OnAdDisplayFailedEvent.raise("max-rv", {}, {});
            }
            // AdMob's close is decided in the manager's next step.
            a.m.w->frames(1);
            // Must be an ASSERT: with nothing heard, heard[0] on the next line would read past the
            // end.
            ASSERT_EQ(heard.size(), 1u);
            EXPECT_EQ(heard[0], c.outcome);
            // Ten more seconds of frames let a late repeat show itself.
            a.m.w->runFor(10);
            EXPECT_EQ(heard.size(), 1u);
        }
    }
}

}  // namespace
