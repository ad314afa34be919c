#include "core/android_store_manager.h"

#include "core/game_play_values.h"
#include "engine/app/app_services.h"

namespace snipwell {

std::unique_ptr<AndroidStoreManager> AndroidStoreManager::instance;

AndroidStoreManager& AndroidStoreManager::GetInstance() {
    if (!instance) instance.reset(new AndroidStoreManager());
    return *instance;
}

void AndroidStoreManager::OpenMoreAppsLink(engine::AppServices& app) {
    app.openUrl(GamePlayValues::MORE_APPS_URL);
}

}  // namespace snipwell
