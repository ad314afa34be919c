#pragma once
// The game's own tracking notice: its landscape layout only for landscape left, chosen on its
// first frame. The portrait field is spelled "portait" in scenes.

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace snipwell {

class CustomATT : public engine::Component {
public:
    /// Scene fields: portait, landscape.
    static void bind(engine::TypeBuilder<CustomATT>& t);

    engine::ObjectRef portait;
    engine::ObjectRef landscape;

protected:
    void start() override;
};

}  // namespace snipwell
