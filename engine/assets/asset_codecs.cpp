/*
 * Turns a JSON name into a sprite or clip handle. Both codecs pass their own lookup to one shared
 * reader, which clears the handle for null and otherwise asks the world's Assets, so the library
 * has to be filled before a scene that names assets is read.
 */
#include "engine/assets/asset_codecs.h"

#include "engine/assets/assets.h"
#include "engine/core/world.h"

namespace engine {

namespace {
// Reads a name and finds it with `find`; `kind` names the asset kind in messages.
template <class Ref, class Find>
bool readNamed(const nlohmann::json& j, Ref& out, ReadContext& ctx, std::string_view kind, Find find) {
    if (j.is_null()) {
        out = {};
        return true;
    }
    if (!j.is_string()) return ctx.fail("expected a " + std::string(kind) + " name or null, got " + jsonTypeName(j));
    const std::string& name = j.get_ref<const std::string&>();
    out = find(ctx.world().system<Assets>(), name);
    // An empty handle is the lookup's sign for an unknown name; by now it has already replaced the
    // old value of out.
    if (!out) return ctx.fail("unknown " + std::string(kind) + " '" + name + "'");
    return true;
}
}  // namespace

bool FieldCodec<SpriteRef>::read(const nlohmann::json& j, SpriteRef& out, ReadContext& ctx) {
    return readNamed(j, out, ctx, "sprite", [](Assets& a, const std::string& n) { return a.sprite(n); });
}

bool FieldCodec<ClipRef>::read(const nlohmann::json& j, ClipRef& out, ReadContext& ctx) {
    return readNamed(j, out, ctx, "clip", [](Assets& a, const std::string& n) { return a.clip(n); });
}

}  // namespace engine
