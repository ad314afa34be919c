#include "core/android_store_manager.h"

#include "core/game_play_values.h"
#include "engine/base/app_services.h"

namespace snipwell {

AndroidStoreManager& AndroidStoreManager::GetInstance() {
    // The constructor is private, so the object is made here rather than by make_shared.
    if (!*instance) instance = std::shared_ptr<AndroidStoreManager>(new AndroidStoreManager());
    return **instance;
}

void AndroidStoreManager::OpenMoreAppsLink(engine::AppServices& app) {
    app.openUrl(GamePlayValues::MORE_APPS_URL);
}

}  // namespace snipwell
