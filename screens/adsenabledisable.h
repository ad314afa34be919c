#pragma once
// Lets the level designers attach ads to any panel: each activation of its object asks for an
// interstitial (placement "AdsEnableDisable", uncounted), each deactivation hides the large banner.

#include "engine/core/component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace snipwell {

class Adsenabledisable : public engine::Component {
public:
    static void bind(engine::TypeBuilder<Adsenabledisable>& t);

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace snipwell
