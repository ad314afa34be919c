#include "screens/init_vantrel.h"

#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"
#include "engine/scene/scene_manager.h"

namespace snipwell {

void Init_Vantrel::bind(engine::TypeBuilder<Init_Vantrel>& t) {
    t.method("loadNextScene", &Init_Vantrel::loadNextScene);
}

void Init_Vantrel::start() {
    invoke("loadNextScene", 3.0f);
}

void Init_Vantrel::loadNextScene() {
    world().scenes().loadScene("UIMainMenu");
}

}  // namespace snipwell
