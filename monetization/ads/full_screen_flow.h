#pragma once
// One full-screen ad from the show request to its close, the same for interstitials, rewarded
// videos and rewarded interstitials on either network: the game's callbacks are kept with the
// request, the reward is noted when the network grants it, and the outcome reaches the game once,
// on the main thread, inside the close itself or in the manager's next per-frame step, as each
// format times it. The managers keep their own names for these fields as references into it.

#include <functional>

#include "monetization/core/layer_host.h"

namespace vantrel {

class FullScreenAdFlow {
public:
    using Callback = std::function<void()>;
    enum class Delivery { AtClose, NextStep };
    struct Rules {
        /// The completed callback needs the reward (rewarded formats).
        bool rewardNeeded = false;
        /// A close without the reward runs the failed callback (else nothing runs).
        bool failedWithoutReward = false;
        /// The callbacks stay stored after running; a close then counts once per show.
        bool keepCallbacks = false;
    };

    explicit FullScreenAdFlow(Rules rules) : rules_(rules) {}

    Callback completed;
    Callback failed;
    /// Run once when the ad of this show closes, or fails on screen, without the reward being due;
    /// a request may leave it empty. The game otherwise hears nothing of such an end.
    Callback endedWithoutReward;
    /// The network granted the reward of the ad shown.
    bool rewarded = false;
    /// A close waits for the per-frame step.
    bool closeDue = false;
    /// An outcome decided at the close waits for the per-frame step.
    bool completedDue = false;
    bool failedDue = false;

    /// The ad was handed to the network: its close belongs to this show.
    void showing() { pending_ = true; }
    void rewardEarned() { rewarded = true; }
    /// The network closed the ad. AtClose runs the completed callback now when it is due;
    /// NextStep decides in the next step(). With kept callbacks the outcome is decided now and a
    /// second close of the same show is dropped.
    void closed(Delivery delivery);
    /// The ad could not be shown: the failed callback runs in the next step.
    void failedToShow();
    /// The network failed to present the ad it was handed; only endedWithoutReward hears of it.
    void failedOnScreen();
    /// The manager's per-frame step. False when a close found nothing to run (no callback stored,
    /// or the reward was not earned).
    bool step();

private:
    /// Runs the completed callback if the close earns it, else endedWithoutReward; false when the
    /// completed callback did not run.
    bool runCompletedIfEarned();
    static void run(Callback& callback, bool keep);

    Rules rules_;
    bool pending_ = false;
};

/// Its close: the time gap runs from now, `loadNext` starts the next load, and no ad is on
/// screen any more.
void fullScreenAdClosed(LayerHost& host, const std::function<void()>& loadNext);

}  // namespace vantrel
