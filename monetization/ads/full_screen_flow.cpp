/*
 * Decides which of the game's callbacks a full-screen ad ends in, and when. With kept callbacks
 * closed() settles the outcome, once per showing(), and step() delivers it; otherwise the close
 * either runs the callback at once or leaves the decision to step().
 */
#include "monetization/ads/full_screen_flow.h"

#include <utility>

namespace vantrel {

void FullScreenAdFlow::run(Callback& callback, bool keep) {
    if (!callback) return;
    if (keep) {
        // A copy: the callback may store a new request into the flow while it runs.
        Callback copy = callback;
        copy();
    } else {
        // The slot is emptied before the call, so a request the callback stores survives; clearing
        // it afterwards would wipe that request.
        std::exchange(callback, nullptr)();
    }
}

bool FullScreenAdFlow::runCompletedIfEarned() {
    if (!completed || (rules_.rewardNeeded && !rewarded)) {
        run(endedWithoutReward, false);
        return false;
    }
    rewarded = false;
    endedWithoutReward = nullptr;
    run(completed, rules_.keepCallbacks);
    return true;
}

void FullScreenAdFlow::closed(Delivery delivery) {
    if (rules_.keepCallbacks) {
        if (!std::exchange(pending_, false)) return;
        if (rules_.rewardNeeded && !rewarded) {
            failedDue = rules_.failedWithoutReward;
        } else {
            rewarded = false;
            completedDue = true;
        }
        return;
    }
    pending_ = false;
    if (delivery == Delivery::NextStep)
        closeDue = true;
    else
        runCompletedIfEarned();
}

void FullScreenAdFlow::failedToShow() {
    pending_ = false;
    failedDue = true;
}

void FullScreenAdFlow::failedOnScreen() {
    if (!std::exchange(pending_, false)) return;
    run(endedWithoutReward, false);
}

bool FullScreenAdFlow::step() {
    if (std::exchange(completedDue, false)) run(completed, rules_.keepCallbacks);
    // Read after the completed callback has run, so a failedToShow() made inside that callback is
    // delivered in this same step.
    if (std::exchange(failedDue, false)) run(failed, rules_.keepCallbacks);
    if (!std::exchange(closeDue, false)) return true;
    return runCompletedIfEarned();
}

void fullScreenAdClosed(LayerHost& host, const std::function<void()>& loadNext) {
    host.state().lastAdShownTime = host.utcNow();
    loadNext();
    host.state().AdShowingAtTheMoment = false;
}

}  // namespace vantrel
