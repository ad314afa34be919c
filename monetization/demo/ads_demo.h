#pragma once
// A demonstration of every ad format through the facade, for the AdsDemo scene: it starts both
// networks itself (the scene has no start-up sequence), then, with `autoPlay`, requests each
// format in turn on each network, `stepSeconds` apart. Its methods are also button targets. What
// is sent, answered and reported shows in the console and in `snipwell events`.

#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/signal.h"
#include "monetization/core/main_thread_handoff.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace vantrel {

class Vantrel;

class AdsDemo : public engine::Component {
public:
    /// Scene fields: autoPlay, stepSeconds. Methods: ShowBanner, HideBanner, ShowBigBanner,
    /// HideBigBanner, ShowInterstitial, ShowRewardedVideo, ShowRewardedInterstitial, UseAdmob, UseMax.
    static void bind(engine::TypeBuilder<AdsDemo>& t);

    bool autoPlay = true;
    float stepSeconds = 6.0f;
    /// Rewards granted and failed requests so far (what the game would hand out).
    int rewardsGranted = 0;
    int rewardsFailed = 0;
    int interstitialsClosed = 0;

    void ShowBanner();
    void HideBanner();
    void ShowBigBanner();
    void HideBigBanner();
    void ShowInterstitial();
    void ShowRewardedVideo();
    void ShowRewardedInterstitial();
    /// Every format on AdMob (or on MAX); rewarded interstitials are AdMob's only.
    void UseAdmob();
    void UseMax();

protected:
    void awake() override;
    void start() override;
    void onDestroy() override { maxInit_.reset(); }

private:
    Vantrel* facade() const;
    void say(const std::string& what);
    void networksReady();
    /// Loads on the networks now chosen, so that the next requests find an ad.
    void loadFullScreen();
    engine::Routine tour();

    MainThreadHandoff handoff_;
    bool admobUp_ = false;
    bool maxUp_ = false;
    bool started_ = false;
    engine::Connection maxInit_;
};

}  // namespace vantrel
