#pragma once
// Loads a scene by name when told to: for buttons that go to another screen, bound as
//   {"target": "Canvas/Play", "component": "SceneSwitch", "method": "Load", "arg": "GamePlay"}.

#include <string>

#include "engine/core/component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace snipwell {

class SceneSwitch : public engine::Component {
public:
    /// Methods by name: Load (the scene's name).
    static void bind(engine::TypeBuilder<SceneSwitch>& t);

    /// Loads `scene` at the end of the frame; a name outside the build order is an error line.
    void Load(std::string scene);
};

}  // namespace snipwell
