#pragma once
// Google Play In-App Review: request the review flow (its information is used by one launch),
// then launch it. The store decides whether anything is shown; success says only that the flow ended.

#include <string_view>

#include "services/playreview/play_async_operation.h"

namespace snipwell::play {

enum class ReviewErrorCode { NoError = 0, PlayStoreNotFound = 1, ErrorRequestingFlow = 2, ErrorLaunchingFlow = 3 };
std::string_view reviewErrorCodeName(ReviewErrorCode e);

/// The prepared flow; opaque to the game.
struct PlayReviewInfo {
    int id = 0;
};

class ReviewManager {
public:
    virtual ~ReviewManager() = default;
    virtual PlayOperationPtr<PlayReviewInfo, ReviewErrorCode> RequestReviewFlow() = 0;
    virtual PlayOperationPtr<VoidResult, ReviewErrorCode> LaunchReviewFlow(const PlayReviewInfo& info) = 0;
};

}  // namespace snipwell::play
