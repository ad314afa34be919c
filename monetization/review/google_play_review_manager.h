#pragma once
// The store's own review flow behind a good rating in the game's rate-us dialog: prepared once at
// initialisation when enabled, launched at most once per run. App-open ads stay paused for 15 s
// after a shown flow.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/scene_singleton.h"
#include "services/playreview/review_manager.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace vantrel {

class GooglePlayReviewManager : public engine::Component {
public:
    static void bind(engine::TypeBuilder<GooglePlayReviewManager>& t);
    static GooglePlayReviewManager* Instance(const engine::World& world) { return _Instance.find(world); }

    std::optional<snipwell::play::PlayReviewInfo> _playReviewInfo;
    std::shared_ptr<snipwell::play::ReviewManager> _reviewManager;
    /// Scene value; remote configuration overwrites it.
    bool EnableInAppReview = false;

    void loadData();
    engine::Routine loadAppReviewDialog();
    /// Returns whether the store flow was started.
    bool ShowRateUsDialog();
    engine::Routine showInAppReview();
    void log(const std::string& msg);

protected:
    void awake() override;

private:
    static inline engine::SceneSingleton<GooglePlayReviewManager> _Instance;
    // The store's operations being waited for; held here so they outlive the routines' waits.
    snipwell::play::PlayOperationPtr<snipwell::play::PlayReviewInfo, snipwell::play::ReviewErrorCode> requestOp_;
    snipwell::play::PlayOperationPtr<snipwell::play::VoidResult, snipwell::play::ReviewErrorCode> launchOp_;
};

}  // namespace vantrel
