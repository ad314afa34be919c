/*
 * Plays out the in-app review flow in two timed steps joined by an id. RequestReviewFlow hands out
 * a fresh id and remembers it in prepared_, and LaunchReviewFlow takes it out again, so a launch
 * needs the id of an earlier successful request. Both return an operation at once and complete it
 * later through deliver.
 */
#include "platform/play/simulated_review.h"

namespace snipwell {

using namespace play;

namespace {
ReviewErrorCode reviewError(const std::string& name) {
    return engine::enumFromName<ReviewErrorCode>(name).value_or(ReviewErrorCode::NoError);
}
}  // namespace

PlayOperationPtr<PlayReviewInfo, ReviewErrorCode> SimulatedReview::RequestReviewFlow() {
    auto op = std::make_shared<PlayAsyncOperation<PlayReviewInfo, ReviewErrorCode>>();
    const ReviewErrorCode error = reviewError(settings_.requestError);
    record("RequestReviewFlow", {}, "requested");
    after(settings_.latencySeconds, [this, op, error] {
        // Ids start at 1, so 0 can mark a failed request and stays out of prepared_.
        const int id = error == ReviewErrorCode::NoError ? nextInfo_++ : 0;
        if (id) prepared_.insert(id);
        deliver(
            "RequestReviewFlow.done", {{"error", reviewErrorCodeName(error)}},
            [op, error, id] {
                if (error == ReviewErrorCode::NoError)
                    op->complete(error, PlayReviewInfo{id});
                else
                    op->complete(error);
            },
            false);
    });
    return op;
}

PlayOperationPtr<VoidResult, ReviewErrorCode> SimulatedReview::LaunchReviewFlow(const PlayReviewInfo& info) {
    auto op = std::make_shared<PlayAsyncOperation<VoidResult, ReviewErrorCode>>();
    // The id is used up even when launchError names a failure, and an unknown id overrides that
    // error.
    ReviewErrorCode error = reviewError(settings_.launchError);
    // A flow's information serves one launch only.
    if (!prepared_.erase(info.id)) error = ReviewErrorCode::ErrorLaunchingFlow;
    // Counts failing launches too.
    ++launches_;
    record("LaunchReviewFlow", {{"reviewInfo", info.id}}, error == ReviewErrorCode::NoError ? "launched" : "failing");
    after(settings_.latencySeconds, [this, op, error] {
        deliver(
            "LaunchReviewFlow.done", {{"error", reviewErrorCodeName(error)}},
            [op, error] { op->complete(error, VoidResult{}); }, false);
    });
    return op;
}

}  // namespace snipwell
