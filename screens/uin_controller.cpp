/*
 * Drives a level's pause, completion and failure panels from the shared GamePlayValues flags. A
 * button or the game raises a flag, the next update opens the matching panel, and isMessageShown
 * then holds the poll back until a handler clears it. start must settle levelNo first, because the
 * progression reports and the advance to the next level are worked out from it. Completion saves
 * the advance at once, so restarting afterwards has to take it back. Each way out lowers the flags
 * and restores the time scale before it loads a scene.
 */
#include "screens/uin_controller.h"

#include <algorithm>
#include <string>

#include "core/android_store_manager.h"
#include "core/button_script.h"
#include "core/clamped_step.h"
#include "core/feedback_link.h"
#include "core/game_play_values.h"
#include "core/level_catalogue.h"
#include "core/level_manager.h"
#include "core/level_signals.h"
#include "core/pref_keys.h"
#include "core/sound_controller.h"
#include "engine/base/console.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tween_position.h"
#include "monetization/vantrel.h"
#include "screens/screen_ads.h"
#include "services/bytebrew/bytebrew.h"

namespace snipwell {

namespace {
// The flags do not belong to one screen. One left raised would make the next level screen open
// that panel on its first update.
void clearLevelFlags() {
    GamePlayValues::isGamePaused = false;
    GamePlayValues::islevelCompleted = false;
    GamePlayValues::isLevelFailed = false;
}
}  // namespace

// Only the panels and the two completion objects come from the scene. Run-time state such as
// levelNo, PauseCount and isPaused is not bound, so it cannot be preset there.
void UINController::bind(engine::TypeBuilder<UINController>& t) {
    t.base<gameplay::RouteSource>();
    t.field("gamePaused", &UINController::gamePaused);
    t.field("levelCompleted", &UINController::levelCompleted);
    t.field("levelFailed", &UINController::levelFailed);
    t.field("gamePlay", &UINController::gamePlay);
    t.field("RateUsPanel", &UINController::RateUsPanel);
    t.field("BgPanel", &UINController::BgPanel);
    t.field("ActivityComplete", &UINController::ActivityComplete);
    t.field("Celebration", &UINController::Celebration);
    t.method("OnPauseClick", &UINController::OnPauseClick);
    t.method("OnResumeClick", &UINController::OnResumeClick);
    t.method("OnMenuClick", &UINController::OnMenuClick);
    t.method("OnRestartClick", &UINController::OnRestartClick);
    t.method("OnNextClick", &UINController::OnNextClick);
    t.method("OnRateUsClick", &UINController::OnRateUsClick);
    t.method("OnRateUsNo", &UINController::OnRateUsNo);
    t.method("OnComplete", &UINController::OnComplete);
    t.method("OnMoreGamesClick", &UINController::OnMoreGamesClick);
    t.method("FeedBack", &UINController::FeedBack);
    t.method("OnGameCompleteCall", &UINController::OnGameCompleteCall);
    t.method("ShowWinAd", &UINController::ShowWinAd);
}

// ---- first frame and the frame poll ----

void UINController::start() {
    engine::Prefs& prefs = world().prefs();
    LevelCount = readPref(prefs, prefkey::kTotalLevelPlayed);
    PauseCount = 0;
    // The newest screen takes the slot over without asking; onDestroy compares against it so that
    // an older screen leaves it alone.
    instance = this;
    LevelSignals::connect(ActivityComplete, Celebration);
    unLockedLevels = readPref(prefs, prefkey::kUnlockedLevels);
    // Reports and advances from the level really played, so that a stored number outside the
    // catalogue (a fresh install, or next after the last level) cannot drift further out.
    levelNo = playedLevel(readPref(prefs, prefkey::kLevelNumber));
    sendProgression(ByteBrewProgressionTypes::Started);
    world().console().info("ByteBrewProgressionEventLevel_" + std::to_string(levelNo) + "_Started");
    startRoutine(ScreenAds::bannerRoutine(*this, kPlacement));
}

void UINController::onDestroy() {
    // A newer level screen may have taken over already; only this one's signals are dropped.
    if (instance.get() == this) {
        instance = nullptr;
        LevelSignals::disconnect();
    }
}

void UINController::update() {
    // One panel at a time. If a level is completed while the pause flag is up, pause is shown
    // first, and the completion follows on the first update after OnResumeClick has cleared both
    // the pause flag and isMessageShown.
    if (isMessageShown) return;
    if (GamePlayValues::isGamePaused)
        showPause();
    else if (GamePlayValues::islevelCompleted)
        showCompletion();
    else if (GamePlayValues::isLevelFailed)
        showFailure();
}

void UINController::showPause() {
    setActive(BgPanel, "BgPanel", true);
    playPanelTween(gamePaused, "gamePaused", true);
    setActive(gamePaused, "gamePaused", true);
    isMessageShown = true;
    // Game time stops here and stays stopped until OnResumeClick or one of the ways out sets the
    // scale back to 1.
    setTimeScale(0.0f);
    setActive(gamePlay, "gamePlay", false);
}

// Unlike pause and failure, this leaves the time scale alone, so game time runs on behind the
// panel.
void UINController::showCompletion() {
    engine::Prefs& prefs = world().prefs();
    setActive(BgPanel, "BgPanel", true);
    isMessageShown = true;
    stopSound();
    screenAds(*this).topBanner(kPlacement);

    if (readPref(prefs, prefkey::kIsRateUsDone) == 0) {
        const int count = clampedStep(readPref(prefs, prefkey::kCompleteCount), 1);
        writePref(prefs, prefkey::kCompleteCount, count);
        // Every second win since the last reset asks for a rating: the first stores 1 and goes
        // straight to the complete panel, the second reaches 2, shows the rate-us panel and starts
        // over at 0. In that case OnComplete is left to the panel's two buttons.
        if (count == 2) {
            setActive(RateUsPanel, "RateUsPanel", true);
            playPanelTween(RateUsPanel, "RateUsPanel", false);
            writePref(prefs, prefkey::kCompleteCount, 0);
        } else {
            OnComplete();
        }
    } else {
        OnComplete();
    }

    // Tells OnRestartClick that the stored level number is already one ahead.
    isCompleted = true;
    // levelNo itself stays on the level just won, since the report below and the rating dialog
    // still need it. After level 5 of 5 the stored number is 6, which playedLevel brings back to 5
    // at the next start.
    const int next = clampedStep(levelNo, 1);
    writePref(prefs, prefkey::kLevelNumber, next);
    // Unlocking only goes up: replaying level 2 with 4 unlocked gives 3 and writes nothing.
    if (unLockedLevels < next) writePref(prefs, prefkey::kUnlockedLevels, next);
    sendProgression(ByteBrewProgressionTypes::Completed);
    world().console().info("ByteBrewProgressionEventLevel_" + std::to_string(levelNo) + "_Completed");
}

void UINController::showFailure() {
    setActive(BgPanel, "BgPanel", true);
    stopSound();
    screenAds(*this).topBanner(kPlacement);
    interstitial();
    // A failure breaks the run of wins, so the rate-us panel needs two completions with no failure
    // between them.
    writePref(world().prefs(), prefkey::kCompleteCount, 0);
    isMessageShown = true;
    setActive(levelFailed, "levelFailed", true);
    playPanelTween(levelFailed, "levelFailed", false);
    setTimeScale(0.0f);
    sendProgression(ByteBrewProgressionTypes::Failed);
}

// ---- buttons ----

void UINController::OnPauseClick() {
    // While a panel is up the press is dropped, so it neither raises PauseCount nor requests an
    // ad.
    if (isMessageShown) return;
    ButtonScript::clickSound(world());
    PauseCount = clampedStep(PauseCount, 1);
    interstitial();
    stopSound();
    // Only the flag is raised; the panel and the time stop come from showPause on the next update.
    GamePlayValues::isGamePaused = true;
    isPaused = true;
    isCompleted = false;
}

void UINController::OnResumeClick() {
    screenAds(*this).hideBigBanner();
    ButtonScript::clickSound(world());
    setActive(BgPanel, "BgPanel", false);
    if (SoundController* sound = SoundController::instance.get())
        sound->ResumeSound();
    else
        logError("no SoundController has started, so nothing is un-muted");
    isCompleted = false;
    // This and the pause flag must both be cleared. With the flag still up the next update would
    // open the panel again, and with isMessageShown still set no later panel would appear.
    isMessageShown = false;
    isPaused = false;
    setTimeScale(1.0f);
    GamePlayValues::isGamePaused = false;
    setActive(gamePaused, "gamePaused", false);
    setActive(gamePlay, "gamePlay", true);
}

void UINController::ShowWinAd() {
    interstitial();
}

void UINController::leaveFromPause() {
    // The first pause of a level adds no request on leaving: with PauseCount 1 nothing happens,
    // from 2 on an interstitial is asked for. Callers must run this before closePanels, which
    // clears isPaused.
    if (isPaused && PauseCount != 1) interstitial();
}

void UINController::closePanels() {
    isCompleted = false;
    isMessageShown = false;
    isPaused = false;
    // The scale is set on the world, not on this screen, so the 0 from a pause or failure is
    // undone before another scene is loaded.
    setTimeScale(1.0f);
    setActive(gamePaused, "gamePaused", false);
    setActive(levelFailed, "levelFailed", false);
    setActive(levelCompleted, "levelCompleted", false);
}

// The three ways out of a level ask for their ads in an order of their own around the click sound.

void UINController::OnMenuClick() {
    ScreenAds& ads = screenAds(*this);
    ads.hideBigBanner();
    // Has to be tested before clearLevelFlags lowers the flag, or a won level would never ask for
    // its ad here.
    if (GamePlayValues::islevelCompleted) {
        ShowWinAd();
        ads.hideBigBanner();
    }
    ButtonScript::clickSound(world());
    clearLevelFlags();
    leaveFromPause();
    closePanels();
    world().scenes().loadScene("UIMainMenu");
    ads.hideBigBanner();
}

void UINController::OnRestartClick() {
    screenAds(*this).hideBigBanner();
    ButtonScript::clickSound(world());
    if (GamePlayValues::islevelCompleted) ShowWinAd();
    clearLevelFlags();
    leaveFromPause();
    // Checked before closePanels resets it. After winning level 2 the store holds 3; this reads 3
    // and writes 2, so the reloaded scene plays level 2 again. The unlock gained by the win is
    // kept.
    if (isCompleted) {
        // Takes back the advance that the completion saved.
        engine::Prefs& prefs = world().prefs();
        levelNo = readPref(prefs, prefkey::kLevelNumber);
        writePref(prefs, prefkey::kLevelNumber, clampedStep(levelNo, -1));
    }
    closePanels();
    setActive(gamePlay, "gamePlay", true);
    world().scenes().loadScene(world().scenes().activeScene().buildIndex);
}

void UINController::OnNextClick() {
    ScreenAds& ads = screenAds(*this);
    ads.hideBigBanner();
    ButtonScript::clickSound(world());
    // Requested before the count of played levels is raised below, so the ad gate still judges by
    // the total without this level.
    if (GamePlayValues::islevelCompleted) ShowWinAd();
    clearLevelFlags();
    isMessageShown = false;
    isCompleted = false;
    setTimeScale(1.0f);
    // Only this way out raises the total; going to the menu or restarting does not count the level
    // as played.
    LevelCount = clampedStep(LevelCount, 1);
    writePref(world().prefs(), prefkey::kTotalLevelPlayed, LevelCount);
    world().scenes().loadScene("UILevelSelection");
    ads.hideBigBanner();
}

void UINController::OnRateUsClick() {
    ButtonScript::clickSound(world());
    setActive(RateUsPanel, "RateUsPanel", false);
    // Once this is set, later completions skip the counting and the rate-us panel altogether.
    // OnRateUsNo leaves it at 0, so the panel can return after two more wins.
    writePref(world().prefs(), prefkey::kIsRateUsDone, 1);
    interstitial();
    OnComplete();
}

void UINController::OnRateUsNo() {
    ButtonScript::clickSound(world());
    setActive(RateUsPanel, "RateUsPanel", false);
    OnComplete();
}

// Reached directly from showCompletion, or through either button of the rate-us panel when that
// was shown first.
void UINController::OnComplete() {
    setActive(levelCompleted, "levelCompleted", true);
    playPanelTween(levelCompleted, "levelCompleted", true);
    // The layer's rating dialog for the level just won, once the screen's own rate-us panel is
    // gone: over the complete panel, never over the panel that asks the same.
    if (vantrel::Vantrel* facade = vantrel::Vantrel::Instance(world())) facade->ShowRateUsDialog(levelNo);
}

void UINController::OnMoreGamesClick() {
    ButtonScript::clickSound(world());
    AndroidStoreManager::GetInstance().OpenMoreAppsLink(world().app());
}

void UINController::FeedBack() {
    openFeedbackMail(world().app());
}

void UINController::OnGameCompleteCall() {
    // Just a request: update opens the panel, and does so only once no other panel is up.
    GamePlayValues::islevelCompleted = true;
}

std::optional<gameplay::ButtonRoute> UINController::routeOf(std::string_view method, const engine::Arg&) const {
    // Not now leads on to the complete panel; rating is the player's own choice.
    if (method == "OnNextClick" || method == "OnRateUsNo") return gameplay::ButtonRoute{gameplay::RouteKind::Onward};
    if (method == "OnRestartClick") return gameplay::ButtonRoute{gameplay::RouteKind::Retry};
    if (method == "OnMenuClick") return gameplay::ButtonRoute{gameplay::RouteKind::Back};
    return std::nullopt;
}

// ---- helpers ----

int UINController::playedLevel(int stored) const {
    // An absent or empty catalogue falls back to kLevelCount, so the upper bound is not 0 and the
    // clamp range stays valid. With five levels a stored 0 becomes 1 and a stored 6 becomes 5.
    const LevelManager* catalogue = world().findComponent<LevelManager>(true);
    const int count =
        catalogue && !catalogue->Levels.empty() ? static_cast<int>(catalogue->Levels.size()) : kLevelCount;
    return std::clamp(stored, 1, count);
}

void UINController::interstitial() {
    // The struct holds a reference to the member, so raising the count inside the request raises
    // this screen's counter.
    const AdCount count{interstitialAdsShown, "AdsCountGamePlay"};
    screenAds(*this).interstitial(kPlacement, &count);
}

void UINController::sendProgression(ByteBrewProgressionTypes type) {
    const LevelInfo level = levelInfo(levelNo);
    ByteBrew::NewProgressionEvent(type, std::string(level.environment), std::string(level.stage));
}

void UINController::stopSound() {
    // Without a controller the sound is left as it is and the caller carries on with its panel.
    if (SoundController* sound = SoundController::instance.get())
        sound->StopSound();
    else
        logError("no SoundController has started, so nothing is muted");
}

void UINController::setActive(const engine::ObjectRef& object, const char* field, bool active) {
    if (engine::GameObject* o = object.get())
        o->setActive(active);
    else
        logError(field + std::string(" is not set"));
}

void UINController::playPanelTween(const engine::ObjectRef& panel, const char* field, bool fromStart) {
    engine::GameObject* o = panel.get();
    if (!o) return;  // reported by setActive
    engine::TweenPosition* tween = o->getComponent<engine::TweenPosition>();
    if (!tween) {
        logError(field + std::string(" '") + o->path() + "' has no TweenPosition");
        return;
    }
    // Without the rewind the tween plays on from wherever it stands, as the failure and rate-us
    // panels do.
    if (fromStart) tween->resetToBeginning();
    tween->playForward();
}

void UINController::setTimeScale(float scale) {
    world().setTimeScale(scale);
}

}  // namespace snipwell
