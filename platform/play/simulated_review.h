#pragma once
// A stand-in for Play In-App Review, scripted like the store's own fake manager: requesting the
// flow and launching it succeed (nothing is shown) unless the sandbox names an error; a prepared
// flow serves one launch.

#include <memory>
#include <set>

#include "platform/runtime/simulated_service.h"
#include "platform/sandbox/sandbox.h"
#include "services/playreview/review_manager.h"

namespace snipwell {

class SimulatedReview : public play::ReviewManager, public SimulatedService {
public:
    SimulatedReview(std::shared_ptr<ServiceRuntime> runtime, ReviewSandbox settings)
        : SimulatedService(std::move(runtime), "review"), settings_(std::move(settings)) {}

    play::PlayOperationPtr<play::PlayReviewInfo, play::ReviewErrorCode> RequestReviewFlow() override;
    play::PlayOperationPtr<play::VoidResult, play::ReviewErrorCode> LaunchReviewFlow(
        const play::PlayReviewInfo& info) override;

    ReviewSandbox& settings() { return settings_; }
    int launches() const { return launches_; }

private:
    ReviewSandbox settings_;
    int nextInfo_ = 1;
    std::set<int> prepared_;
    int launches_ = 0;
};

}  // namespace snipwell
