#pragma once
// The reward panel's countdown as an animation state: entering it (the object shown) plays the
// countdown animation from its first frame; leaving it (the animation has stepped past its last
// frame) declines the offer through the "RewardedVideo" object's RewardedVideoManger, exactly as
// the decline button does. The countdown runs on real time, so it goes on at time scale 0.

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}
namespace gameplay {
class SpriteAnimation;
}

namespace snipwell {

class MyStateTmer : public engine::Component {
public:
    /// Scene fields: animation (default: the one on this object). Methods by name: OnStateExit.
    static void bind(engine::TypeBuilder<MyStateTmer>& t);

    /// The countdown; a one-shot SpriteAnimation.
    engine::ComponentRef<gameplay::SpriteAnimation> animation;

    /// The state is left: declines the offer.
    void OnStateExit();
    /// Holds the countdown where it is (a video is up) or lets it go on from there.
    void hold(bool held);

protected:
    void onEnable() override;
    void update() override;

private:
    gameplay::SpriteAnimation* countdown();
    bool playing_ = false;
    bool held_ = false;
};

}  // namespace snipwell
