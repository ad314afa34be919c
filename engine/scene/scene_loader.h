#pragma once
// Builds scene objects from a scene file. The format:
//   {"templates": {"Hair": {object}},               // reusable object definitions
//    "objects": [object, ...]}
//   object: {"name": "Pause", "tag": "Panel", "active": true, "keepAlive": false,
//            "position": [x, y, z], "rotation": [x, y, z] or degrees-about-z, "scale": [x, y, z] or s,
//            "components": [{"type": "Image", "enabled": true, "<field>": value, ...}],
//            "children": [object, ...]}
//   a template use: {"template": "Hair", "name": "Hair_3", "position": [...],
//                    "fields": {"Image": {"color": [1, 0, 0]}}}       // overrides, by type
//   many uses: {"template": "Hair", "repeat": {"count": 300, "name": "Hair_{i}",
//               "positions": [[x, y], ...] or "grid": {"origin": [x, y], "step": [dx, dy], "columns": 20}}}
//   another file's root objects, placed here: {"include": "levels/level5_full_beard.json"}
//   (in "objects" or "children"; paths relative to the scenes folder, never leaving it)
//   the same, built only when first activated: {"include": "levels/x.json", "name": "X", "lazy": true}
//   stands for the file's one root object, named X, as an inactive empty object; the file is read
//   and built into it on its first activation (a failure then is a console error and leaves it empty)
// A file may list "imports": ["levels/shave_common.json"], files whose templates it uses as its own
// (its own win on a clash); an included file sees only its own and its imports' templates.
// Object references are paths from the scene roots ("Canvas/Pause"), or relative to the object
// holding the field ("./Tip", "../Eyes/Left"). A broken file fails the whole load with one message
// naming the file, the object path and the field; nothing of it is left in the world.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class World;
class GameObject;

/// Objects built from a file but not yet part of the world.
struct StagedScene {
    StagedScene();
    StagedScene(StagedScene&&) noexcept;
    StagedScene& operator=(StagedScene&&) noexcept;
    ~StagedScene();

    std::string error;  ///< empty when the build succeeded
    std::vector<std::unique_ptr<GameObject>> roots;
    std::vector<bool> keepAlive;  ///< per root
    /// The parsed files the objects were built from; nothing refers to them any more, they are
    /// only kept for whoever holds the scene to free them where it costs least.
    std::shared_ptr<void> sources;
    bool ok() const { return error.empty(); }
};

class SceneLoader {
public:
    /// `scenesDir` is where included and imported file names start; by default the folder of the
    /// file being built.
    explicit SceneLoader(World& world, std::filesystem::path scenesDir = {})
        : world_(world), scenesDir_(std::move(scenesDir)) {}

    /// Parses `text` (named `fileName` in messages) and builds its objects, outside the world.
    /// Absolute references resolve within the file and among objects kept alive across loads.
    StagedScene build(std::string_view text, const std::string& fileName);
    /// Reads and builds the file at `path`.
    StagedScene buildFile(const std::string& path);

    /// Puts staged objects into the world and activates them: every active object is awoken and
    /// enabled, parents first, before anything gets its first frame. Returns the new roots.
    std::vector<GameObject*> commit(StagedScene scene);
    /// Builds the one root object of scene file `file` (relative to the scenes folder) onto `into`,
    /// the inactive object in the world that stands for it. On failure nothing of the file is left
    /// on `into` and the message is returned.
    std::optional<std::string> buildInto(GameObject& into, const std::string& file);
    /// Drops staged objects that will not be used; no hook of theirs has run.
    void discard(StagedScene& scene);

    /// Builds one copy of template `name` from `templates` as the last child of `parent` and
    /// activates it with its parent. nullptr, with a console error, on failure. See prefab.h.
    GameObject* instantiate(std::shared_ptr<const nlohmann::json> templates, const std::string& name,
                            const std::string& fileName, GameObject& parent);

    /// A copy of `original` and its subtree as the last child of `parent`; see copyObject in prefab.h.
    GameObject* copy(const GameObject& original, GameObject& parent, bool active);

private:
    class Builder;
    GameObject& copyTree(const GameObject& original, GameObject& parent);
    World& world_;
    std::filesystem::path scenesDir_;
};

}  // namespace engine
