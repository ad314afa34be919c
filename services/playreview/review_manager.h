#pragma once
// Google Play In-App Review: request the review flow (its information is used by one launch),
// then launch it. The store decides whether anything is shown; success says only that the flow ended.

#include <string_view>
#include <utility>

#include "engine/reflect/enum_traits.h"
#include "services/playreview/play_async_operation.h"

namespace snipwell::play {

enum class ReviewErrorCode { NoError = 0, PlayStoreNotFound = 1, ErrorRequestingFlow = 2, ErrorLaunchingFlow = 3 };
/// The code's name; "Unknown" for a value outside the enumeration.
std::string_view reviewErrorCodeName(ReviewErrorCode e);

}  // namespace snipwell::play

template <>
struct engine::EnumTraits<snipwell::play::ReviewErrorCode> {
    using E = snipwell::play::ReviewErrorCode;
    static constexpr std::pair<std::string_view, E> values[] = {{"NoError", E::NoError},
                                                                {"PlayStoreNotFound", E::PlayStoreNotFound},
                                                                {"ErrorRequestingFlow", E::ErrorRequestingFlow},
                                                                {"ErrorLaunchingFlow", E::ErrorLaunchingFlow}};
};

namespace snipwell::play {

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
