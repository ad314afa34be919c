#pragma once
// One star of the rating dialog: a click on its own button chooses `currentIndex` stars (1 for
// the first star) in the dialog's RateUSManager.

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace snipwell {

class RateUSManager;

class EmptyStarModel : public engine::Component {
public:
    /// Scene fields: manager, currentIndex. Methods by name: onRateClicked.
    static void bind(engine::TypeBuilder<EmptyStarModel>& t);

    engine::ComponentRef<RateUSManager> manager;
    int currentIndex = 1;

    void onRateClicked();

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace snipwell
