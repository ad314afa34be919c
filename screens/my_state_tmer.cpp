/*
 * Turns the end of an animation into a declined offer. onEnable rewinds and plays it, update polls
 * until it has stopped by itself, and OnStateExit then calls OnNo on the reward component. hold
 * suspends the animation and the polling together.
 */
#include "screens/my_state_tmer.h"

#include "engine/base/console.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"
#include "gameplay/animation/sprite_animation.h"
#include "screens/rewarded_video_manger.h"

namespace snipwell {

void MyStateTmer::bind(engine::TypeBuilder<MyStateTmer>& t) {
    t.field("animation", &MyStateTmer::animation);
    t.method("OnStateExit", &MyStateTmer::OnStateExit);
}

gameplay::SpriteAnimation* MyStateTmer::countdown() {
    // Looked up on first use and kept; an empty reference is looked up again at the next call.
    if (!animation.get()) animation = getComponent<gameplay::SpriteAnimation>();
    return animation.get();
}

void MyStateTmer::onEnable() {
    gameplay::SpriteAnimation* a = countdown();
    if (!a) {
        logError("no SpriteAnimation to count down");
        playing_ = false;
        return;
    }
    a->ResetToBeginning();
    a->Play();
    playing_ = true;
    held_ = false;
}

void MyStateTmer::hold(bool held) {
    gameplay::SpriteAnimation* a = countdown();
    // Without the playing_ test, a release that arrives after the countdown has ended would play
    // it again.
    if (!a || held == held_ || !playing_) return;
    held_ = held;
    if (held) {
        a->Pause();
        return;
    }
    a->Play();  // the next step is a whole step from now: the time under the video does not count
}

void MyStateTmer::update() {
    gameplay::SpriteAnimation* a = countdown();
    // held_ is tested as well as isPlaying(), so that a paused countdown is not taken for a
    // finished one.
    if (!playing_ || held_ || !a || a->isPlaying()) return;
    // Cleared first, so one run of the countdown declines the offer once.
    playing_ = false;
    OnStateExit();
}

void MyStateTmer::OnStateExit() {
    engine::GameObject* holder = world().findByName("RewardedVideo");
    RewardedVideoManger* rewards = holder ? holder->getComponent<RewardedVideoManger>() : nullptr;
    if (!rewards) {
        world().console().error("MyStateTmer: no scene object \"RewardedVideo\" with a RewardedVideoManger");
        return;
    }
    rewards->OnNo();
}

}  // namespace snipwell
