/*
 * Runs the reward offer and its outcomes by changing the panel, the time scale and the shared flag
 * GamePlayValues::isLevelFailed. Show() must come before CompleteReward(), which branches on the
 * remembered button's name. For a second chance, ShowPanel() freezes the game, and either
 * CompleteReward() or OnNo() sets it running again, with the failure flag cleared or raised.
 */
#include "screens/rewarded_video_manger.h"

#include <string>

#include "core/clamped_step.h"
#include "core/game_play_values.h"
#include "core/pref_keys.h"
#include "engine/app/console.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/text.h"

namespace snipwell {

void RewardedVideoManger::bind(engine::TypeBuilder<RewardedVideoManger>& t) {
    t.field("RewardPanel", &RewardedVideoManger::RewardPanel);
    t.field("RewardedBtn", &RewardedVideoManger::RewardedBtn);
    t.field("CoinTextRewardPanel", &RewardedVideoManger::CoinTextRewardPanel);
    t.field("CoinsPlus30Particles", &RewardedVideoManger::CoinsPlus30Particles);
    t.method("ShowPanel", &RewardedVideoManger::ShowPanel);
    t.method("Show", &RewardedVideoManger::Show);
    t.method("CompleteReward", &RewardedVideoManger::CompleteReward);
    t.method("OnNo", &RewardedVideoManger::OnNo);
}

void RewardedVideoManger::start() {
    instance = this;
}

void RewardedVideoManger::ShowPanel() {
    setActive(RewardPanel, "RewardPanel", true);
    world().setTimeScale(0.0f);
    GamePlayValues::isLevelFailed = false;
}

void RewardedVideoManger::Show(engine::GameObject* btn) {
    // The reference is kept after a reward is granted, so Show() has to be called again whenever a
    // different button asks.
    RewardedBtn = engine::ObjectRef(btn);
}

void RewardedVideoManger::CompleteReward() {
    engine::GameObject* button = RewardedBtn.get();
    // With no button remembered, the name test is skipped and the call falls through to the second
    // chance.
    if (button && button->name() == "RewardedCoins") {
        engine::Prefs& prefs = world().prefs();
        const int coins = clampedStep(readPref(prefs, prefkey::kCoins), 30);
        // The new balance is stored before it is displayed, and both use the same value, so a
        // missing text field costs only the display, not the coins.
        writePref(prefs, prefkey::kCoins, coins);
        if (engine::Text* text = CoinTextRewardPanel.get())
            text->text = std::to_string(coins);
        else
            world().console().error("RewardedVideoManger on '" + gameObject().path() +
                                    "': CoinTextRewardPanel is not set");
        setActive(CoinsPlus30Particles, "CoinsPlus30Particles", true);
        // The coin reward ends here, leaving the time scale, the failure flag and the panel as
        // they were.
        return;
    }
    world().setTimeScale(1.0f);
    GamePlayValues::isLevelFailed = false;
    world().console().info("Complete Reward start");
    // The panel is found by its object name rather than through RewardPanel, so renaming it in the
    // scene breaks this step. If it is not found, an error is logged, but the game already runs
    // again.
    if (engine::GameObject* panel = world().findByName("RewardedVideoPanel"))
        panel->setActive(false);
    else
        world().console().error("RewardedVideoManger: no scene object named \"RewardedVideoPanel\" to close");
    GamePlayValues::isLevelFailed = false;
    world().console().info("Complete Reward Complete");
}

void RewardedVideoManger::OnNo() {
    setActive(RewardPanel, "RewardPanel", false);
    // This raised flag is what turns a declined offer into a failed level; ShowPanel() had cleared
    // it while the offer was open.
    GamePlayValues::isLevelFailed = true;
    world().setTimeScale(1.0f);
}

// `field` only names the missing reference in the error line. Callers carry on after it, so OnNo()
// still fails the level without a panel.
void RewardedVideoManger::setActive(const engine::ObjectRef& object, const char* field, bool active) {
    if (engine::GameObject* o = object.get())
        o->setActive(active);
    else
        world().console().error("RewardedVideoManger on '" + gameObject().path() + "': " + field + " is not set");
}

}  // namespace snipwell
