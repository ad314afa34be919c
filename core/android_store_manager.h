#pragma once
// Opens the store's more-games page. A plain object with one process-wide instance.

#include <memory>

#include "engine/core/process_state.h"

namespace engine {
class AppServices;
}

namespace snipwell {

class AndroidStoreManager {
public:
    /// The one instance, created on first use.
    static AndroidStoreManager& GetInstance();

    /// Hands GamePlayValues::MORE_APPS_URL to the platform's open-URL operation, which opens the
    /// store or a browser.
    void OpenMoreAppsLink(engine::AppServices& app);

private:
    AndroidStoreManager() = default;
    static inline engine::ProcessValue<std::shared_ptr<AndroidStoreManager>> instance{nullptr};
};

}  // namespace snipwell
