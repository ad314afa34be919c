#include "engine/scene/scene_loader.h"
#include "engine/reflect/json_position.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/app/console.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/read_file.h"
#include "engine/core/world.h"
#include "engine/reflect/field_codec.h"
#include "engine/reflect/read_context.h"
#include "engine/reflect/type_registry.h"

namespace engine {

using nlohmann::json;

StagedScene::StagedScene() = default;
StagedScene::StagedScene(StagedScene&&) noexcept = default;
StagedScene& StagedScene::operator=(StagedScene&&) noexcept = default;
StagedScene::~StagedScene() = default;

namespace {

constexpr int kMaxTemplateDepth = 16;
constexpr size_t kMaxRepeat = 100000;

const json kComponentKeys = {{"type", true}, {"enabled", true}};

}  // namespace

namespace {

std::string fileKey(const std::filesystem::path& p) {
    return p.lexically_normal().generic_string();
}

// Parses a scene file; on failure `error` names the file and the place.
bool parse(std::string_view text, const std::string& fileName, json& doc, std::string& error) {
    try {
        doc = json::parse(text);
        return true;
    } catch (const json::parse_error& e) {
        error = "scene '" + fileName + "': malformed JSON at " + lineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0);
    } catch (const json::exception& e) {  // e.g. a number too large for any type
        error = "scene '" + fileName + "': malformed JSON: " + e.what();
    }
    return false;
}

}  // namespace

class SceneLoader::Builder {
public:
    Builder(World& world, const std::string& fileName, StagedScene& out, std::filesystem::path root)
        : world_(world), file_(fileName), out_(out), ctx_(world, world.registry()), root_(std::move(root)) {
        ctx_.setPendingRoots(&rootPointers_);
        ctx_.setFileName(fileName);
        includeStack_.push_back(fileKey(fileName));
    }

    /// Builds one copy of template `name` under `parent` (already in the world, maybe active).
    GameObject* runPrefab(std::shared_ptr<const json> templates, const std::string& name, GameObject& parent) {
        useTemplates(std::move(templates));
        ctx_.setPendingRoots(nullptr);
        const json use = {{"template", name}};
        const size_t before = parent.children_.size();
        bool ok = buildEach(use, &parent, parent.path());
        if (ok) {
            ctx_.setLocation("scene '" + file_ + "'");
            ok = resolve();
        }
        GameObject* made = parent.children_.size() > before ? parent.children_.back().get() : nullptr;
        if (!ok) {
            if (made) world_.destroyNow(*made);  // never activated: no hook runs
            return nullptr;
        }
        return made;
    }

    bool run(const json& doc) {
        std::shared_ptr<const json> templates;
        if (!checkFile(doc, templates)) return false;
        if (templates) useTemplates(std::move(templates));
        if (!doc.contains("objects")) return true;
        for (const json& def : doc["objects"])
            if (!buildEach(def, nullptr, "")) return false;
        ctx_.setLocation("scene '" + file_ + "'");
        return resolve();
    }

    const std::string& error() const { return out_.error; }

private:
    // A file of the load other than the first: parsed once, however often it is used.
    struct File {
        std::string display;
        json doc;
        std::shared_ptr<const json> templates;  // its own and its imports', its own winning
    };

    // The top-level keys of a scene file, and the templates it may use: its own over its imports'.
    bool checkFile(const json& doc, std::shared_ptr<const json>& templates) {
        if (!doc.is_object()) return fail("", "the file must hold a JSON object");
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "templates" && it.key() != "objects" && it.key() != "name" && it.key() != "imports")
                return fail("", "unknown top-level key '" + it.key() + "'");
        if (doc.contains("templates") && !doc["templates"].is_object())
            return fail("", "\"templates\" must be an object of definitions");
        if (doc.contains("objects") && !doc["objects"].is_array()) return fail("", "\"objects\" must be an array");
        const json* own = doc.contains("templates") ? &doc["templates"] : nullptr;
        if (!doc.contains("imports")) {
            if (own) templates = std::make_shared<const json>(*own);
            return true;
        }
        const json& imports = doc["imports"];
        if (!imports.is_array()) return fail("", "\"imports\" must be an array of scene file names");
        json merged = own ? *own : json::object();
        for (const json& name : imports) {
            File* file = nullptr;
            if (!openFile(name, "", "import", file)) return false;
            includeStack_.pop_back();  // only its templates are used, and those are complete now
            if (!file->templates) continue;
            for (auto it = file->templates->begin(); it != file->templates->end(); ++it)
                if (!merged.contains(it.key())) merged[it.key()] = it.value();
        }
        templates = std::make_shared<const json>(std::move(merged));
        return true;
    }

    // Finds, reads and checks the file an "include" or an import names, and pushes it on the
    // include stack (the caller pops it). Paths are relative to the scenes folder and stay in it.
    bool openFile(const json& name, const std::string& where, const char* what, File*& out) {
        const std::string prefix = std::string(what) + " ";
        if (!name.is_string()) return fail(where, prefix + "must name a scene file (a string)");
        const std::string& rel = name.get_ref<const std::string&>();
        const std::filesystem::path relPath(rel);
        bool escapes =
            rel.empty() || relPath.is_absolute() || rel.front() == '/' || rel.find('\\') != std::string::npos;
        for (const auto& part : relPath)
            if (part == "..") escapes = true;
        if (escapes)
            return fail(where,
                        prefix + "'" + rel + "': must be a path inside the scenes folder (no '..', not absolute)");
        if (!rel.ends_with(".json")) return fail(where, prefix + "'" + rel + "': must name a .json file");
        const std::filesystem::path full = root_ / relPath;
        const std::string key = fileKey(full);
        if (std::find(includeStack_.begin(), includeStack_.end(), key) != includeStack_.end()) {
            std::string chain;
            for (const std::string& k : includeStack_) chain += k + " -> ";
            return fail(where, prefix + "'" + rel + "': files include each other (" + chain + key + ")");
        }
        auto found = files_.find(key);
        if (found == files_.end()) {
            std::string error;
            std::optional<std::string> text = readFile(full, file_limits::kScene, error);
            if (!text) return fail(where, prefix + "'" + rel + "': cannot read '" + full.string() + "': " + error);
            auto file = std::make_unique<File>();
            file->display = full.string();
            if (!parse(*text, file->display, file->doc, out_.error)) return false;
            includeStack_.push_back(key);
            const std::string outer = file_;
            file_ = file->display;
            const bool ok = checkFile(file->doc, file->templates);
            file_ = outer;
            includeStack_.pop_back();
            if (!ok) return false;
            found = files_.emplace(key, std::move(file)).first;
        }
        includeStack_.push_back(key);
        out = found->second.get();
        return true;
    }

    // {"include": "levels/x.json"}: that file's root objects, built here with its own templates.
    bool buildInclude(const json& def, GameObject* parent, const std::string& parentPath) {
        if (def.size() != 1) return fail(parentPath, "an include entry holds only \"include\"");
        File* file = nullptr;
        if (!openFile(def["include"], parentPath, "include", file)) return false;
        const std::string outer = file_;
        const std::shared_ptr<const json> outerTemplates = templatesOwned_;
        file_ = file->display;
        ctx_.setFileName(file_);
        useTemplates(file->templates);
        bool ok = true;
        if (file->doc.contains("objects"))
            for (const json& d : file->doc["objects"])
                if (!(ok = buildEach(d, parent, parentPath))) break;
        file_ = outer;
        ctx_.setFileName(file_);
        useTemplates(outerTemplates);
        includeStack_.pop_back();
        return ok;
    }

    void useTemplates(std::shared_ptr<const json> t) {
        templatesOwned_ = std::move(t);
        templates_ = templatesOwned_.get();
        ctx_.setTemplates(templatesOwned_);
    }

    bool resolve() {
        if (ctx_.resolveDeferred()) return true;
        out_.error = ctx_.error();
        return false;
    }

    bool fail(const std::string& objectPath, const std::string& message) {
        if (out_.error.empty()) {
            out_.error = "scene '" + file_ + "'";
            if (!objectPath.empty()) out_.error += ": object '" + objectPath + "'";
            out_.error += ": " + message;
        }
        return false;
    }

    static std::string defName(const json& def) {
        if (def.is_object() && def.contains("name") && def["name"].is_string()) return def["name"].get<std::string>();
        if (def.is_object() && def.contains("template") && def["template"].is_string())
            return def["template"].get<std::string>();
        return "?";
    }

    // An object definition seen through its templates: a template use lays its keys over the
    // template's without copying either. layers.back() is the outermost (the use itself).
    struct Def {
        std::vector<const json*> layers;
        const json* find(const char* key) const {
            for (auto it = layers.rbegin(); it != layers.rend(); ++it)
                if (auto f = (*it)->find(key); f != (*it)->end()) return &*f;
            return nullptr;
        }
    };

    // The keys of an object definition, outer layers winning, gathered in one pass.
    struct Keys {
        const json* name = nullptr;
        const json* tag = nullptr;
        const json* active = nullptr;
        const json* keepAlive = nullptr;
        const json* position = nullptr;
        const json* rotation = nullptr;
        const json* scale = nullptr;
        const json* components = nullptr;
        const json* children = nullptr;
        const std::string* unknown = nullptr;
    };

    static Keys gather(const Def& def) {
        Keys k;
        for (const json* layer : def.layers)
            for (auto it = layer->begin(); it != layer->end(); ++it) {
                const std::string& key = it.key();
                const json* v = &it.value();
                if (key == "name")
                    k.name = v;
                else if (key == "tag")
                    k.tag = v;
                else if (key == "active")
                    k.active = v;
                else if (key == "keepAlive")
                    k.keepAlive = v;
                else if (key == "position")
                    k.position = v;
                else if (key == "rotation")
                    k.rotation = v;
                else if (key == "scale")
                    k.scale = v;
                else if (key == "components")
                    k.components = v;
                else if (key == "children")
                    k.children = v;
                else if (key != "template" && key != "fields" && key != "repeat" && !k.unknown)
                    k.unknown = &key;
            }
        return k;
    }

    bool expand(const json& def, Def& out, const std::string& where, int depth) {
        if (!def.is_object()) return fail(where, "an object definition must be a JSON object");
        if (def.contains("template")) {
            if (depth > kMaxTemplateDepth) return fail(where, "templates nest too deeply (a template uses itself?)");
            if (!def["template"].is_string()) return fail(where, "\"template\" must be a template name");
            const std::string& name = def["template"].get_ref<const std::string&>();
            if (!templates_ || !templates_->contains(name)) return fail(where, "unknown template '" + name + "'");
            if (!expand((*templates_)[name], out, where, depth + 1)) return false;
        }
        out.layers.push_back(&def);
        return true;
    }

    // Field overrides of the template uses ("fields": {"Type": {...}}), applied to the first
    // component of that type, outermost use last so that it wins.
    bool componentOverrides(const Def& def, const std::string& where, const json& comps) {
        for (const json* layer : def.layers) {
            auto f = layer->find("fields");
            if (f == layer->end()) continue;
            if (!f->is_object()) return fail(where, "\"fields\" must map component types to field values");
            for (auto it = f->begin(); it != f->end(); ++it) {
                if (!it.value().is_object()) return fail(where, "\"fields\"." + it.key() + " must be an object");
                bool found = false;
                if (comps.is_array())
                    for (const json& c : comps)
                        if (c.is_object() && c.contains("type") && c["type"] == it.key()) found = true;
                if (!found) return fail(where, "the template has no " + it.key() + " component to override");
            }
        }
        return true;
    }

    bool buildEach(const json& def, GameObject* parent, const std::string& parentPath) {
        if (def.is_object() && def.contains("include")) return buildInclude(def, parent, parentPath);
        const std::string where = joinPath(parentPath, defName(def));
        Def view;
        if (!expand(def, view, where, 0)) return false;
        const json* repeatPtr = view.find("repeat");
        if (!repeatPtr) return buildOne(view, parent, parentPath);

        const json& repeat = *repeatPtr;
        if (!repeat.is_object()) return fail(where, "\"repeat\" must be an object");
        const json* positions = repeat.contains("positions") ? &repeat["positions"] : nullptr;
        if (positions && !positions->is_array()) return fail(where, "\"repeat\".positions must be an array");
        size_t count = positions ? positions->size() : 0;
        if (repeat.contains("count")) {
            if (!repeat["count"].is_number_unsigned() || repeat["count"].get<size_t>() > kMaxRepeat)
                return fail(where, "\"repeat\".count must be an integer from 0 to " + std::to_string(kMaxRepeat));
            count = repeat["count"].get<size_t>();
        }
        if (positions && positions->size() < count)
            return fail(where, "\"repeat\" has " + std::to_string(count) + " copies but only " +
                                   std::to_string(positions->size()) + " positions");
        const json* baseName = view.find("name");
        const std::string pattern = repeat.value(
            "name", (baseName && baseName->is_string() ? baseName->get<std::string>() : "Object") + "_{i}");
        const json* grid = repeat.contains("grid") ? &repeat["grid"] : nullptr;
        Vec2 origin, step{1, 1};
        size_t columns = 1;
        if (grid) {
            ReadContext gridCtx(world_, world_.registry());
            if (!grid->is_object() ||
                !FieldCodec<Vec2>::read(grid->value("origin", json::array({0, 0})), origin, gridCtx) ||
                !FieldCodec<Vec2>::read(grid->value("step", json::array({1, 1})), step, gridCtx) ||
                !grid->value("columns", json(1)).is_number_unsigned() ||
                grid->value("columns", json(1)).get<size_t>() == 0)
                return fail(where, "\"repeat\".grid needs origin [x, y], step [dx, dy] and columns > 0");
            columns = grid->value("columns", json(1)).get<size_t>();
        }
        // Each copy gets a small top layer of its own with its name and position.
        json copy = json::object();
        view.layers.push_back(&copy);
        for (size_t i = 0; i < count; ++i) {
            std::string name = pattern;
            for (size_t p = name.find("{i}"); p != std::string::npos; p = name.find("{i}", p))
                name.replace(p, 3, std::to_string(i));
            copy["name"] = std::move(name);
            copy["repeat"] = nullptr;
            if (positions) copy["position"] = (*positions)[i];
            if (grid) {
                const float x = origin.x + step.x * static_cast<float>(i % columns);
                const size_t row = i / columns;
                const float y = origin.y + step.y * static_cast<float>(row);
                copy["position"] = json::array({x, y});
            }
            if (!buildOne(view, parent, parentPath)) return false;
        }
        return true;
    }

    bool readTransform(const Keys& def, GameObject& o, const std::string& where) {
        if (!def.position && !def.rotation && !def.scale) return true;
        ReadContext tctx(world_, world_.registry());
        Transform& t = o.transform();
        if (const json* pos = def.position) {
            Vec3 p;
            if (!FieldCodec<Vec3>::read(*pos, p, tctx)) return fail(where, "position: " + tctx.error());
            t.setLocalPosition(p);
        }
        if (const json* rot = def.rotation) {
            Vec3 r;
            if (rot->is_number())
                r.z = rot->get<float>();
            else if (!FieldCodec<Vec3>::read(*rot, r, tctx))
                return fail(where, "rotation: " + tctx.error());
            t.setLocalEulerAngles(r);
        }
        if (const json* sc = def.scale) {
            Vec3 k{1, 1, 1};
            if (sc->is_number()) {
                const float v = sc->get<float>();
                k = {v, v, v};
            } else {
                if (!FieldCodec<Vec3>::read(*sc, k, tctx)) return fail(where, "scale: " + tctx.error());
                if (sc->size() == 2) k.z = 1.0f;
            }
            t.setLocalScale(k);
        }
        return true;
    }

    static std::string joinPath(const std::string& parentPath, const std::string& name) {
        return parentPath.empty() ? name : parentPath + "/" + name;
    }

    bool buildOne(const Def& def, GameObject* parent, const std::string& parentPath) {
        const Keys keys = gather(def);
        std::string name = keys.name && keys.name->is_string() ? keys.name->get<std::string>() : "";
        const std::string where = joinPath(parentPath, name.empty() ? "?" : name);
        if (name.empty()) return fail(where, "every object needs a \"name\" (a non-empty string)");
        if (name.find('/') != std::string::npos) return fail(where, "an object name cannot contain '/'");
        if (keys.unknown) return fail(where, "unknown key '" + *keys.unknown + "'");

        auto owned = std::make_unique<GameObject>(world_, std::move(name));
        GameObject& o = *owned;
        world_.registerObject(o);
        o.activeInHierarchy_ = false;
        const json* keepAlive = keys.keepAlive;
        if (parent) {
            if (keepAlive) return fail(where, "only a root object can be kept alive");
            o.parent_ = parent;
            parent->children_.push_back(std::move(owned));
        } else {
            o.staged_ = true;
            rootPointers_.push_back(&o);
            out_.roots.push_back(std::move(owned));
            if (keepAlive && !keepAlive->is_boolean()) return fail(where, "\"keepAlive\" must be true or false");
            out_.keepAlive.push_back(keepAlive && keepAlive->get<bool>());
        }
        if (const json* tag = keys.tag) {
            if (!tag->is_string()) return fail(where, "\"tag\" must be a string");
            o.setTag(tag->get<std::string>());
        }
        if (const json* active = keys.active) {
            if (!active->is_boolean()) return fail(where, "\"active\" must be true or false");
            o.activeSelf_ = active->get<bool>();
        }
        if (!readTransform(keys, o, where)) return false;

        if (const json* comps = keys.components) {
            if (!comps->is_array()) return fail(where, "\"components\" must be an array");
            if (!componentOverrides(def, where, *comps)) return false;
            std::vector<std::string> seen;
            for (const json& c : *comps)
                if (!buildComponent(c, def, seen, o, where)) return false;
        } else if (!componentOverrides(def, where, json::array())) {
            return false;
        }
        if (const json* kids = keys.children) {
            if (!kids->is_array()) return fail(where, "\"children\" must be an array");
            for (const json& k : *kids)
                if (!buildEach(k, &o, where)) return false;
        }
        return true;
    }

    bool buildComponent(const json& c, const Def& def, std::vector<std::string>& seen, GameObject& o,
                        const std::string& where) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
            return fail(where, "a component needs \"type\" (a registered type name)");
        const std::string& typeName = c["type"].get_ref<const std::string&>();
        const ComponentType* type = world_.registry().find(typeName);
        if (!type) return fail(where, "unknown component type '" + typeName + "'");
        Component& comp = o.attach(type->create(), *type);
        if (c.contains("enabled")) {
            if (!c["enabled"].is_boolean()) return fail(where, typeName + ".enabled must be true or false");
            comp.enabled_ = c["enabled"].get<bool>();
        }
        ctx_.setSelf(&o);
        ctx_.setLocation("scene '" + file_ + "': object '" + where + "'");
        ReadContext::Scope scope(ctx_, typeName);
        if (!readFields(c, comp, type->fields(), ctx_, &kComponentKeys)) {
            out_.error = ctx_.error();
            return false;
        }
        // Template uses override the first component of each type.
        const bool first = std::find(seen.begin(), seen.end(), typeName) == seen.end();
        seen.push_back(typeName);
        if (!first) return true;
        for (const json* layer : def.layers) {
            auto f = layer->find("fields");
            if (f == layer->end() || !f->contains(typeName)) continue;
            if (!readFields((*f)[typeName], comp, type->fields(), ctx_, &kComponentKeys)) {
                out_.error = ctx_.error();
                return false;
            }
        }
        return true;
    }

    World& world_;
    std::string file_;
    StagedScene& out_;
    ReadContext ctx_;
    const json* templates_ = nullptr;
    std::shared_ptr<const json> templatesOwned_;
    std::vector<GameObject*> rootPointers_;
    std::filesystem::path root_;
    std::map<std::string, std::unique_ptr<File>> files_;
    std::vector<std::string> includeStack_;
};

StagedScene SceneLoader::build(std::string_view text, const std::string& fileName) {
    StagedScene scene;
    json doc;
    if (!parse(text, fileName, doc, scene.error)) return scene;
    const std::filesystem::path root = scenesDir_.empty() ? std::filesystem::path(fileName).parent_path() : scenesDir_;
    Builder builder(world_, fileName, scene, root);
    bool ok = false;
    try {
        ok = builder.run(doc);
    } catch (const std::exception& e) {
        if (scene.error.empty()) scene.error = "scene '" + fileName + "': " + e.what();
    }
    if (!ok && scene.error.empty()) scene.error = "scene '" + fileName + "': could not be built";
    if (!scene.ok()) discard(scene);
    return scene;
}

GameObject* SceneLoader::instantiate(std::shared_ptr<const nlohmann::json> templates, const std::string& name,
                                     const std::string& fileName, GameObject& parent) {
    StagedScene scratch;
    Builder builder(world_, fileName, scratch, scenesDir_);
    GameObject* made = nullptr;
    try {
        made = builder.runPrefab(std::move(templates), name, parent);
    } catch (const std::exception& e) {
        if (scratch.error.empty()) scratch.error = "scene '" + fileName + "': " + e.what();
    }
    if (!made) {
        world_.console().error("cannot make a copy of template '" + name +
                               "': " + (scratch.error.empty() ? std::string("it built nothing") : scratch.error));
        return nullptr;
    }
    world_.propagateActive(*made, parent.activeInHierarchy());
    return made;
}

StagedScene SceneLoader::buildFile(const std::string& path) {
    std::string error;
    std::optional<std::string> text = readFile(path, file_limits::kScene, error);
    if (!text) {
        StagedScene scene;
        scene.error = "scene '" + path + "': cannot read the file: " + error;
        return scene;
    }
    return build(*text, path);
}

void SceneLoader::discard(StagedScene& scene) {
    // Never activated, so no hook runs; this only releases ids and memory.
    for (auto& root : scene.roots) {
        world_.destroyNow(*root);  // a staged root is not among the world's roots: we still own it
        root.reset();
    }
    scene.roots.clear();
}

std::vector<GameObject*> SceneLoader::commit(StagedScene scene) {
    std::vector<GameObject*> roots;
    for (size_t i = 0; i < scene.roots.size(); ++i) {
        GameObject& r = *scene.roots[i];
        r.staged_ = false;
        roots.push_back(&r);
        world_.adoptRoot(std::move(scene.roots[i]));
        if (scene.keepAlive[i]) world_.keepAlive(r);
    }
    for (GameObject* r : roots) world_.propagateActive(*r, true);
    return roots;
}

}  // namespace engine
