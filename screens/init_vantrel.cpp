#include "screens/init_vantrel.h"

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"
#include "engine/scene/scene_manager.h"
#include "monetization/vantrel.h"
#include "screens/game_tuning.h"

namespace snipwell {

namespace {
// The facade is the Vantrel component of the loaded scenes, wherever it sits, active or not.
vantrel::Vantrel* findFacade(const engine::World& world) {
    for (const auto& root : world.roots()) {
        std::vector<engine::GameObject*> stack{root.get()};
        while (!stack.empty()) {
            engine::GameObject* o = stack.back();
            stack.pop_back();
            for (const auto& c : o->components())
                if (auto* facade = c->type().as<vantrel::Vantrel>(*c)) return facade;
            for (const auto& child : o->children()) stack.push_back(child.get());
        }
    }
    return nullptr;
}
}  // namespace

void Init_Vantrel::bind(engine::TypeBuilder<Init_Vantrel>& t) {
    t.method("loadNextScene", &Init_Vantrel::loadNextScene);
}

void Init_Vantrel::start() {
    // The facade runs its own first frame before this call takes effect, wherever it sits.
    if (vantrel::Vantrel* facade = findFacade(world())) {
        // Before the layer starts: the game's defaults must be in when Firebase registers them.
        registerGameTuning(*facade);
        facade->initVantrelOnStartUp();
    }
    else
        logError("no Vantrel in the loaded scenes; the monetization layer is not started");
    invoke(&Init_Vantrel::loadNextScene, 3.0f);
}

void Init_Vantrel::loadNextScene() {
    world().scenes().loadScene("UIMainMenu");
}

}  // namespace snipwell
