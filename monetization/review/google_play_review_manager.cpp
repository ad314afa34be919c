/*
 * Runs the store's in-app review in two stages that share _playReviewInfo. loadData starts a
 * routine that requests the review information and stores it; ShowRateUsDialog later launches the
 * flow with it, and returns false if it is not there. EnableInAppReview gates both stages and is
 * tested again inside the routines.
 */
#include "monetization/review/google_play_review_manager.h"

#include <utility>

#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"
#include "monetization/core/layer_host.h"
#include "services/outside_services.h"

namespace vantrel {

namespace {
constexpr const char* kDisabled = "Cannot Show inApp Review its Disabled.";

std::string errorName(snipwell::play::ReviewErrorCode e) {
    return std::string(snipwell::play::reviewErrorCodeName(e));
}
}  // namespace

void GooglePlayReviewManager::bind(engine::TypeBuilder<GooglePlayReviewManager>& t) {
    t.field("EnableInAppReview", &GooglePlayReviewManager::EnableInAppReview);
}

void GooglePlayReviewManager::awake() {
    // The first component to wake becomes the instance; a later one does not replace it while it
    // is registered.
    if (!_Instance) _Instance = this;
}

void GooglePlayReviewManager::log(const std::string& msg) {
    // With no host found for this world the message is dropped.
    if (LayerHost* f = LayerHost::of(world())) f->log(msg);
}

void GooglePlayReviewManager::loadData() {
    if (EnableInAppReview) startRoutine(loadAppReviewDialog());
}

engine::Routine GooglePlayReviewManager::loadAppReviewDialog() {
    if (!EnableInAppReview) {
        log(kDisabled);
        co_return;
    }
    // Kept in a member because showInAppReview launches through the same manager.
    _reviewManager = snipwell::outsideServices().review;
    if (!_reviewManager) {
        log("inAppReviewDialog Error While Loading.: " + errorName(snipwell::play::ReviewErrorCode::PlayStoreNotFound));
        co_return;
    }
    requestOp_ = _reviewManager->RequestReviewFlow();
    co_await engine::wait::until([this] { return !requestOp_ || requestOp_->IsDone(); });
    auto op = std::exchange(requestOp_, nullptr);
    if (!op) co_return;
    if (!op->IsSuccessful()) {
        log("inAppReviewDialog Error While Loading.: " + errorName(op->GetError()));
        co_return;
    }
    // From here on ShowRateUsDialog passes its null check; the failure exits above leave the
    // optional untouched.
    _playReviewInfo = op->GetResult();
}

bool GooglePlayReviewManager::ShowRateUsDialog() {
    if (!EnableInAppReview) {
        log(kDisabled);
        return false;
    }
    if (!_reviewManager || !_playReviewInfo) {
        log("inAppReviewDialog: Review Manager is Null or _playReviewInfo is Null because it has Failed or Shown "
            "once.");
        return false;
    }
    startRoutine(showInAppReview());
    // True means the routine was started, not that a dialog appeared; a failed launch is reported
    // later by the log and an event.
    return true;
}

engine::Routine GooglePlayReviewManager::showInAppReview() {
    if (!EnableInAppReview) {
        log(kDisabled);
        co_return;
    }
    log("inAppReviewDialog: Tyring to launch Review Dialog.");
    // Needs both the manager and the information, which ShowRateUsDialog checks before it starts
    // this routine.
    launchOp_ = _reviewManager->LaunchReviewFlow(*_playReviewInfo);
    co_await engine::wait::until([this] { return !launchOp_ || launchOp_->IsDone(); });
    auto op = std::exchange(launchOp_, nullptr);
    if (!op) co_return;
    LayerHost* f = LayerHost::of(world());
    if (!op->IsSuccessful()) {
        log("inAppReviewDialog Error While Showing..: " + errorName(op->GetError()));
        if (f) f->logEvent("inAppReviewDialogFailed");
    } else {
        log("inAppReviewDialog Showing");
        if (f) {
            // The second call does not undo the first: in Vantrel it starts a 15 s wait, so the
            // pair keeps app-open ads paused for 15 s from here.
            f->pauseOpenAdsTemporarily();
            f->enableOpenAdsWhichWereTemporarilyPaused();
            f->logEvent("inAppReviewDialogShown");
        }
    }
    // Spends the information after success and failure alike, so the next ShowRateUsDialog returns
    // false unless loadAppReviewDialog has stored a new one.
    _playReviewInfo.reset();
}

}  // namespace vantrel
