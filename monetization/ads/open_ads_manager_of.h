#pragma once
// One network's app-open manager: the scene's single instance of it, and what its type registers
// beside its own methods.

#include "engine/core/scene_singleton.h"
#include "monetization/ads/open_ads_manager.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace vantrel {

template <class Manager>
class OpenAdsManagerOf : public OpenAdsManager {
public:
    /// Methods by name: delayLoadCall.
    static void bind(engine::TypeBuilder<Manager>& t) {
        t.template base<OpenAdsManager>();
        t.method("delayLoadCall", &Manager::delayLoadCall);
    }
    static Manager* Instance(const engine::World& world) { return instance_.find(world); }

protected:
    void awake() override {
        OpenAdsManager::awake();
        if (!instance_) instance_ = static_cast<Manager*>(this);
    }

private:
    static inline engine::SceneSingleton<Manager> instance_;
};

}  // namespace vantrel
