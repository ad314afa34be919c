/*
 * Carries a reward request from button to grant. Show stores the button, ShowRewardedVideo asks
 * for the ad, videoEnded receives the outcome, and then either CompleteReward grants by the stored
 * button's name or a notice appears. waitingForVideo spans the time from request to outcome and
 * keeps a second request out. The second chance acts through two shared values, the world's time
 * scale and GamePlayValues::isLevelFailed, which ShowPanel, CompleteReward and OnNo set.
 */
#include "screens/rewarded_video_manger.h"

#include <string>

#include "core/clamped_step.h"
#include "core/game_play_values.h"
#include "core/pref_keys.h"
#include "engine/base/console.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/text.h"
#include "screens/ad_operations.h"
#include "screens/my_state_tmer.h"
#include "screens/screen_ads.h"

namespace snipwell {

namespace {
constexpr const char* kNoVideoText = "No video right now, try again later";
}

void RewardedVideoManger::bind(engine::TypeBuilder<RewardedVideoManger>& t) {
    t.field("RewardPanel", &RewardedVideoManger::RewardPanel);
    t.field("RewardedBtn", &RewardedVideoManger::RewardedBtn);
    t.field("CoinTextRewardPanel", &RewardedVideoManger::CoinTextRewardPanel);
    t.field("CoinsPlus30Particles", &RewardedVideoManger::CoinsPlus30Particles);
    t.field("NoVideoNotice", &RewardedVideoManger::NoVideoNotice);
    t.method("ShowPanel", &RewardedVideoManger::ShowPanel);
    t.method("Show", &RewardedVideoManger::Show);
    t.method("CompleteReward", &RewardedVideoManger::CompleteReward);
    t.method("OnNo", &RewardedVideoManger::OnNo);
    t.method("ShowRewardedVideo", &RewardedVideoManger::ShowRewardedVideo);
}

void RewardedVideoManger::start() {
    instance = this;
}

void RewardedVideoManger::ShowPanel() {
    setActive(RewardPanel, "RewardPanel", true);
    // The countdown and hideNotice run on real time, so both still advance while the game is held
    // here.
    world().setTimeScale(0.0f);
    GamePlayValues::isLevelFailed = false;
}

void RewardedVideoManger::Show(engine::GameObject* btn) {
    RewardedBtn = engine::ObjectRef(btn);
}

void RewardedVideoManger::CompleteReward() {
    engine::GameObject* button = RewardedBtn.get();
    // An unset or destroyed button fails this test too and gets the second chance. The coin branch
    // returns before the time scale, the failure flag and the panel are touched; 120 stored coins
    // become 150.
    if (button && button->name() == "RewardedCoins") {
        engine::Prefs& prefs = world().prefs();
        const int coins = clampedStep(readPref(prefs, prefkey::kCoins), 30);
        writePref(prefs, prefkey::kCoins, coins);
        if (engine::Text* text = CoinTextRewardPanel.get())
            text->text = std::to_string(coins);
        else
            logError("CoinTextRewardPanel is not set");
        setActive(CoinsPlus30Particles, "CoinsPlus30Particles", true);
        return;
    }
    world().setTimeScale(1.0f);
    GamePlayValues::isLevelFailed = false;
    world().console().info("Complete Reward start");
    // Found by its name in the scene, not through RewardPanel, so the object has to keep this
    // name.
    if (engine::GameObject* panel = world().findByName("RewardedVideoPanel"))
        panel->setActive(false);
    else
        world().console().error("RewardedVideoManger: no scene object named \"RewardedVideoPanel\" to close");
    // Set again after the panel has closed, so a true written during the closing does not remain.
    GamePlayValues::isLevelFailed = false;
    world().console().info("Complete Reward Complete");
}

void RewardedVideoManger::ShowRewardedVideo() {
    if (waitingForVideo) return;
    AdOperations* ads = screenAds(*this).operations();
    // Goes straight to the notice; waitingForVideo has not been set and the countdown has not been
    // held.
    if (!ads) return videoEnded(static_cast<int>(RewardOutcome::NoVideo));
    // Set before the call because the outcome may arrive inside it; set afterwards, the flag would
    // then stay true and block later requests.
    waitingForVideo = true;
    // The panel may be gone (another scene) by the time the video ends.
    ads->showRewardedVideo("GamePlay", [self = engine::ComponentRef<RewardedVideoManger>(this)](RewardOutcome outcome) {
        if (RewardedVideoManger* m = self.get()) m->videoEnded(static_cast<int>(outcome));
    });
    // If the outcome has already arrived, videoEnded has released the countdown, and holding it
    // now would leave it stopped with no outcome to come.
    if (waitingForVideo) holdCountdown(true);
}

void RewardedVideoManger::videoEnded(int outcome) {
    waitingForVideo = false;
    if (static_cast<RewardOutcome>(outcome) == RewardOutcome::Earned) {
        holdCountdown(false);
        CompleteReward();
        return;
    }
    holdCountdown(false);
    world().console().info(
        "RewardedVideoManger: no reward (" +
        std::string(outcome == static_cast<int>(RewardOutcome::NoVideo) ? "no video" : "closed early") + ")");
    engine::GameObject* notice = NoVideoNotice.get();
    if (!notice) {
        logError("NoVideoNotice is not set");
        return;
    }
    if (auto* text = notice->getComponentInChildren<engine::Text>(true)) text->text = kNoVideoText;
    notice->setActive(true);
    // A second failure 1 s after the first would otherwise lose its notice after 1.5 s, when the
    // first routine ends; the restart gives it the full 2.5 s.
    if (!noticeHide.isNone()) stopRoutine(noticeHide);
    noticeHide = startRoutine(hideNotice());
}

engine::Routine RewardedVideoManger::hideNotice() {
    co_await engine::wait::realSeconds(2.5f);
    // Forgets the handle once the wait is over, so videoEnded does not try to stop a finished
    // routine.
    noticeHide = {};
    if (engine::GameObject* notice = NoVideoNotice.get()) notice->setActive(false);
}

void RewardedVideoManger::holdCountdown(bool held) {
    engine::GameObject* panel = RewardPanel.get();
    if (!panel) return;
    if (MyStateTmer* countdown = panel->getComponentInChildren<MyStateTmer>(true)) countdown->hold(held);
}

void RewardedVideoManger::OnNo() {
    setActive(RewardPanel, "RewardPanel", false);
    GamePlayValues::isLevelFailed = true;
    world().setTimeScale(1.0f);
}

void RewardedVideoManger::setActive(const engine::ObjectRef& object, const char* field, bool active) {
    if (engine::GameObject* o = object.get())
        o->setActive(active);
    else
        logError(std::string(field) + " is not set");
}

}  // namespace snipwell
