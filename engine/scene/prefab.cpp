/*
 * Reads prefab fields and makes copies of templates and of built objects, both through
 * SceneLoader. A prefab shares the template set of its file and remembers the file name and scenes
 * folder, so a copy can be built after the load itself has ended.
 */
#include "engine/scene/prefab.h"

#include <nlohmann/json.hpp>

#include "engine/base/console.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"

namespace engine {

bool FieldCodec<Prefab>::read(const nlohmann::json& j, Prefab& out, ReadContext& ctx) {
    if (j.is_null()) {
        out = {};
        return true;
    }
    if (!j.is_string()) return ctx.fail("expected a template name, got " + jsonTypeName(j));
    const std::string& templateName = j.get_ref<const std::string&>();
    if (!ctx.templates() || !ctx.templates()->contains(templateName))
        return ctx.fail("unknown template '" + templateName + "'");
    out.templates_ = ctx.templates();
    out.name_ = templateName;
    out.file_ = ctx.fileName();
    out.scenesDir_ = ctx.scenesDir();
    return true;
}

GameObject* instantiate(World& world, const Prefab& prefab, GameObject* parent) {
    if (!prefab.valid()) {
        world.console().error("cannot make a copy of an empty template");
        return nullptr;
    }
    SceneLoader loader(world, prefab.scenesDir_);
    if (parent) return loader.instantiate(prefab.templates_, prefab.name_, prefab.file_, *parent);
    // A root copy: build it under a temporary holder, then move it out.
    GameObject& holder = world.createObject("(instantiate)");
    // The loader passes the holder's activity on to the copy, so an inactive holder keeps the copy
    // from waking in this temporary place.
    holder.setActive(false);
    GameObject* made = loader.instantiate(prefab.templates_, prefab.name_, prefab.file_, holder);
    // Has to come before the holder is destroyed, or the copy would go with it.
    if (made) made->setParent(nullptr, false);
    holder.destroy();
    return made;
}

GameObject* copyObject(const GameObject& original, GameObject& parent, bool active) {
    return SceneLoader(parent.world()).copy(original, parent, active);
}

}  // namespace engine
