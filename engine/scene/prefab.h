#pragma once
// A template of the scene file kept for creating copies at run time (a cut-hair effect made on
// every hair the razor touches). In a scene file a prefab field names one of the file's templates:
//   "HairTemplate": "CutHair"
// and instantiate() builds a fresh copy of it, as the loader would have.

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/reflect/field_codec.h"

namespace engine {

class GameObject;
class World;

class Prefab {
public:
    bool valid() const { return templates_ != nullptr; }
    const std::string& name() const { return name_; }

private:
    friend struct FieldCodec<Prefab>;
    friend GameObject* instantiate(World&, const Prefab&, GameObject*);
    std::shared_ptr<const nlohmann::json> templates_;  // every template of the file it came from
    std::string name_;
    std::string file_;
    std::string scenesDir_;
};

template <>
inline constexpr bool copiesAsValue<Prefab> = true;

template <>
struct FieldCodec<Prefab> {
    static constexpr std::string_view name = "prefab";
    static bool read(const nlohmann::json& j, Prefab& out, ReadContext& ctx);
};

/// Builds a copy of `prefab` as the last child of `parent` (or as a root of the scene), keeping
/// the template's local position, rotation and scale. It is woken and enabled at once when its
/// parent is active. Returns nullptr, with a console error, when the prefab is empty or broken.
GameObject* instantiate(World& world, const Prefab& prefab, GameObject* parent);

/// A copy of the built object `original` and its subtree as the last child of `parent`, without
/// reading scene data again: names, tags, activity, local transforms, and every component with its
/// enabled flag and scene fields as they stand now (what a component works out at run time is
/// its own to work out again). The copy's own activity is `active`; it is woken and enabled at
/// once when active under an active parent. nullptr, and nothing made, when some component has a
/// field that cannot be copied (one referring to scene objects): build from the template then.
GameObject* copyObject(const GameObject& original, GameObject& parent, bool active);

}  // namespace engine
