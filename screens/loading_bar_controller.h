#pragma once
// The bar of a loading cover: from empty each time it is enabled, it fills in two seconds of game
// time (half its length per second). On its first frame it switches `targetObject` off and on
// twice, ending active, so that everything under it starts afresh.

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace engine {
template <class T>
class TypeBuilder;
class Image;
}  // namespace engine

namespace snipwell {

class LoadingBarController : public engine::Component {
public:
    /// Scene fields: targetObject, loadingBar, isLoading.
    static void bind(engine::TypeBuilder<LoadingBarController>& t);

    engine::ObjectRef targetObject;
    /// The image whose fill amount is the bar.
    engine::ComponentRef<engine::Image> loadingBar;
    /// True while the component is enabled.
    bool isLoading = false;

protected:
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
};

}  // namespace snipwell
