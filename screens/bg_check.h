#pragma once
// The shared menu background: the first one carries over from scene to scene; one that arrives
// with a later scene while it lives destroys its own object. The level selection destroys the
// carried one (named "Background") before a level loads, and the next menu brings a fresh one.

#include "engine/core/component.h"
#include "engine/core/scene_singleton.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace snipwell {

class BgCheck : public engine::Component {
public:
    static void bind(engine::TypeBuilder<BgCheck>& t);

    /// The background that carries over; empty once it is gone.
    static inline engine::SceneSingleton<BgCheck> instance;

protected:
    void awake() override;
};

}  // namespace snipwell
