/*
 * Turns scene JSON into game objects in two stages: Builder checks and counts the definitions,
 * then builds the objects inactive, and commit() hands the roots to the world and activates them.
 * Builder's current file name, template set and include stack follow the definition being handled,
 * and withInclude() swaps them and puts them back. Method names and other deferred work wait for
 * resolve(), when the objects stand. A failure leaves its text in the StagedScene, and what was
 * built so far is taken down again. Lazy includes, template copies and copies of live objects take
 * their own shorter routes.
 */
#include "engine/scene/scene_loader.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/base/console.h"
#include "engine/base/read_file.h"
#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/field_codec.h"
#include "engine/reflect/read_context.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/lazy_include.h"
#include "engine/scene/scene_files.h"
#include "engine/scene/scene_limits.h"
#include "engine/scene/scene_manager.h"

namespace engine {

using nlohmann::json;
using namespace std::string_view_literals;

// Defaulted in this file because the roots are held by unique_ptr, and destroying them needs the
// complete GameObject class, which is included here.
StagedScene::StagedScene() = default;
StagedScene::StagedScene(StagedScene&&) noexcept = default;
StagedScene& StagedScene::operator=(StagedScene&&) noexcept = default;
StagedScene::~StagedScene() = default;

namespace {

namespace limits = scene_limits;

// The keys of a component entry that are not fields of its type: buildComponent() reads them
// itself, and readFields() is told about them.
const json kComponentKeys = {{"type", true}, {"enabled", true}};

}  // namespace

namespace {

// Gives one spelling to one path, so that the file cache and the cycle check recognise a file
// again: "scenes/./a.json" and "scenes/a.json" have the same key. It works on the text alone, so
// the file need not exist and links are not followed.
std::string fileKey(const std::filesystem::path& p) {
    return p.lexically_normal().generic_string();
}

}  // namespace

// Does the work of one load. A Builder serves a single call of run(), runInto() or runPrefab(),
// because its name byte total, parsed files, deferred checks and error text all belong to that
// load.
class SceneLoader::Builder {
public:
    Builder(World& world, const std::string& fileName, StagedScene& out, std::filesystem::path root)
        : world_(world), file_(fileName), out_(out), ctx_(world, world.registry()), root_(std::move(root)) {
        // run() stages its roots outside the world, so the context is given the list in which
        // newObject() records them. runInto() and runPrefab() build under objects that already
        // stand in the world and take the list away again.
        ctx_.setPendingRoots(&rootPointers_);
        ctx_.setFileName(fileName);
        ctx_.setFieldBudget(limits::kFieldBytesTotal);
        ctx_.setScenesDir(root_.string());
        // The first file is on the stack too, so that an include leading back to it is found to be
        // a cycle. The keys are compared as text, so this needs fileName to be written with the
        // same folder as root_.
        includeStack_.push_back(fileKey(fileName));
    }

    /// Builds one copy of template `name` under `parent` (already in the world, maybe active).
    GameObject* runPrefab(std::shared_ptr<const json> templates, const std::string& name, GameObject& parent) {
        useTemplates(std::move(templates));
        ctx_.setPendingRoots(nullptr);
        // The name is wrapped as a template use with no other keys, so counting, expanding and
        // building work as for a scene entry, and expand() reports an unknown name.
        const json use = {{"template", name}};
        // Remembered to tell afterwards whether the build linked anything under the parent,
        // whether or not it succeeded.
        const size_t before = parent.children_.size();
        size_t objects = 0;
        // Both passes start at depth 1, so the nesting limit applies to the copy itself and not to
        // how deep its parent lies.
        bool ok = countEach(use, parent.path(), 1, objects) && buildEach(use, &parent, parent.path(), 1);
        if (ok) {
            ctx_.setLocation("scene '" + file_ + "'");
            ok = resolve();
        }
        // Null when nothing was built, as for a template whose "repeat" has a count of 0;
        // instantiate() then reports that it built nothing.
        GameObject* made = parent.children_.size() > before ? parent.children_.back().get() : nullptr;
        if (!ok) {
            if (made) world_.destroyNow(*made);  // never activated: no hook runs
            return nullptr;
        }
        return made;
    }

    // Checks the file, puts its templates in use, counts, builds and resolves, in that order. On
    // false, the roots made so far remain in out_, where build() discards them. A file without
    // "objects" is valid and yields no roots.
    bool run(json& doc) {
        std::shared_ptr<const json> templates;
        if (!checkFile(doc, templates)) return false;
        if (templates) useTemplates(std::move(templates));
        if (!doc.contains("objects"sv)) return true;
        // Counted first, so that nested repeats cannot build a flood of objects before failing.
        size_t objects = 0;
        for (const json& def : doc["objects"sv])
            if (!countEach(def, "", 1, objects)) return false;
        for (const json& def : doc["objects"sv])
            if (!buildEach(def, nullptr, "", 1)) return false;
        ctx_.setLocation("scene '" + file_ + "'");
        return resolve();
    }

    /// Builds the one root object of `doc` onto `into`, which already stands for it in the world
    /// (a lazy include's placeholder, not active yet). Its own name and activity stay.
    bool runInto(json& doc, GameObject& into) {
        ctx_.setPendingRoots(nullptr);
        std::shared_ptr<const json> templates;
        if (!checkFile(doc, templates)) return false;
        if (templates) useTemplates(std::move(templates));
        const std::string parentPath = into.parent() ? into.parent()->path() : "";
        const std::string where = joinPath(parentPath, into.name());
        // The file must have been checked first: checkFile() has made sure that "objects" is an
        // array if it is there.
        const json* objects = doc.contains("objects"sv) ? &doc["objects"sv] : nullptr;
        if (!objects || objects->size() != 1 || !(*objects)[0].is_object() || (*objects)[0].contains("include"sv))
            return fail(where, "a lazily included file holds exactly one root object (not an include)");
        const json& def = (*objects)[0];
        // Counts the ancestors as well, so that the nesting limit holds across the include: a
        // placeholder with two ancestors gives its content's root depth 3.
        int depth = 1;
        for (const GameObject* p = into.parent(); p; p = p->parent()) ++depth;
        // A fresh total: the object limit applies to this file's content by itself, since the
        // scene's own count took the placeholder as one object.
        size_t objectCount = 0;
        if (!countEach(def, parentPath, depth, objectCount)) return false;
        Def view;
        size_t copies = 1;
        if (!expand(def, view, where) || !copiesOf(view, where, copies)) return false;
        if (const json* repeat = view.find("repeat"sv); repeat && !repeat->is_null())
            return fail(where, "a lazily included root object cannot repeat");
        const Keys keys = gather(view);
        if (!keys.name || !keys.name->is_string() || keys.name->get_ref<const std::string&>() != into.name())
            return fail(where, "the file's root object must be named '" + into.name() + "', as its include names it");
        if (keys.unknown) return fail(where, "unknown key '" + *keys.unknown + "'");
        if (keys.keepAlive) return fail(where, "only a root object can be kept alive");
        // The placeholder exists already, so newObject() does not run for it and its name has to
        // be added to the total here.
        nameBytes_ += into.name().size();
        // The last argument keeps the placeholder's activity: an "active" key in the file is
        // checked to be a boolean but not applied.
        if (!fill(keys, view, into, where, depth, false)) return false;
        ctx_.setLocation("scene '" + file_ + "'");
        return resolve();
    }

    const std::string& error() const { return out_.error; }

    /// The parsed files of the load, `doc` the first, handed over in one piece.
    std::shared_ptr<void> releaseSources(json doc) {
        // Bundles the JSON so that whoever holds the returned pointer decides when it is
        // destroyed; shared_ptr<void> still runs the destructor of Sources. The cache has been
        // moved out afterwards, so the Builder must not build anything more.
        struct Sources {
            json doc;
            std::map<std::string, std::unique_ptr<File>> files;
        };
        return std::make_shared<Sources>(Sources{std::move(doc), std::move(files_)});
    }

private:
    // A file of the load other than the first: parsed once, however often it is used.
    struct File {
        std::string display;
        json doc;
        std::shared_ptr<const json> templates;  // its own and its imports', its own winning
    };

    // The top-level keys of a scene file, and the templates it may use: its own over its imports'.
    // Its own are moved out of `doc`, where nothing looks for them again.
    bool checkFile(json& doc, std::shared_ptr<const json>& templates) {
        if (!doc.is_object()) return fail("", "the file must hold a JSON object");
        // An unknown key is an error so that a misspelt "objects" does not pass as a file without
        // objects.
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "templates"sv && it.key() != "objects"sv && it.key() != "name"sv && it.key() != "imports"sv)
                return fail("", "unknown top-level key '" + it.key() + "'");
        if (doc.contains("templates"sv) && !doc["templates"sv].is_object())
            return fail("", "\"templates\" must be an object of definitions");
        if (doc.contains("objects"sv) && !doc["objects"sv].is_array()) return fail("", "\"objects\" must be an array");
        json* own = doc.contains("templates"sv) ? &doc["templates"sv] : nullptr;
        if (!doc.contains("imports"sv)) {
            if (own) templates = std::make_shared<const json>(std::move(*own));
            return true;
        }
        const json& imports = doc["imports"sv];
        if (!imports.is_array()) return fail("", "\"imports\" must be an array of scene file names");
        // Starts from the file's own templates, which gives them precedence in the loop below.
        json merged = own ? std::move(*own) : json::object();
        for (const json& name : imports) {
            File* file = nullptr;
            if (!openFile(name, "", "import", file)) return false;
            includeStack_.pop_back();  // only its templates are used, and those are complete now
            if (!file->templates) continue;
            // A name that is already there stays, so an earlier import also wins over a later one:
            // if "a.json" and "b.json" both define "Hair" and are imported in that order, the one
            // from "a.json" is used.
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
        if (!staysInScenesFolder(rel))
            return fail(where,
                        prefix + "'" + rel + "': must be a path inside the scenes folder (no '..', not absolute)");
        if (!rel.ends_with(".json")) return fail(where, prefix + "'" + rel + "': must name a .json file");
        const std::filesystem::path full = root_ / relPath;
        const std::string key = fileKey(full);
        // The stack holds the first file as well, so testing for more than the limit of 16 lets
        // files nest 16 levels below it and refuses the 17th.
        if (includeStack_.size() > static_cast<size_t>(limits::kIncludeDepth))
            return fail(where, prefix + "'" + rel + "': files are included more than " +
                                   std::to_string(limits::kIncludeDepth) + " levels deep");
        // Looks only at the files open at this moment. A file included twice, one time after the
        // other, has left the stack in between and passes.
        if (std::find(includeStack_.begin(), includeStack_.end(), key) != includeStack_.end()) {
            std::string chain;
            for (const std::string& k : includeStack_) chain += k + " -> ";
            return fail(where, prefix + "'" + rel + "': files include each other (" + chain + key + ")");
        }
        auto found = files_.find(key);
        if (found == files_.end()) {
            ParsedSceneFile read = readSceneFile(full);
            if (read.readError)
                return fail(where, prefix + "'" + rel + "': cannot read '" + full.string() + "': " + *read.readError);
            if (!read.parsed) {
                // The parser's message already names the file and the place, so it is stored as it
                // is; fail() would put the including file in front of it.
                out_.error = std::move(read.parseError);
                return false;
            }
            auto file = std::make_unique<File>();
            file->display = full.string();
            file->doc = std::move(read.doc);
            // The key is on the stack while the file's own imports are opened, so that imports
            // naming each other are caught. file_ is switched for the same time, so that messages
            // name the file they are about.
            includeStack_.push_back(key);
            const std::string outer = file_;
            file_ = file->display;
            const bool ok = checkFile(file->doc, file->templates);
            file_ = outer;
            includeStack_.pop_back();
            if (!ok) return false;
            // Entered in the cache only after its checks have passed. Each File keeps its address
            // while more are added, which matters because definition layers and template marks
            // point into its JSON.
            found = files_.emplace(key, std::move(file)).first;
        }
        // Pushed for a file from the cache too. After a failure the stack is as it was before the
        // call, so a caller pops only after success.
        includeStack_.push_back(key);
        out = found->second.get();
        return true;
    }

    // {"include": "levels/x.json"}: that file's root objects, each passed to `each` while the
    // file's own templates are in use.
    template <class F>
    bool withInclude(const json& def, const std::string& parentPath, F&& each) {
        if (def.size() != 1) return fail(parentPath, "an include entry holds only \"include\"");
        File* file = nullptr;
        if (!openFile(def["include"sv], parentPath, "include", file)) return false;
        const std::string outer = file_;
        // Copies the pointer, not the JSON. It keeps the outer template set alive while the
        // included file is handled, since definitions of the outer file that are still being built
        // have layers pointing into it.
        const std::shared_ptr<const json> outerTemplates = templatesOwned_;
        file_ = file->display;
        ctx_.setFileName(file_);
        // The included file sees its own and its imports' templates, not those of the file
        // including it. A null set is allowed here: each template use in the file then fails as
        // unknown.
        useTemplates(file->templates);
        bool ok = true;
        if (file->doc.contains("objects"sv))
            for (const json& d : file->doc["objects"sv])
                if (!(ok = each(d))) break;
        // Put back after a failure as well as after success. An error text already made keeps the
        // included file's name.
        file_ = outer;
        ctx_.setFileName(file_);
        useTemplates(outerTemplates);
        includeStack_.pop_back();
        return ok;
    }

    // Keeps three references to the same set in step: the owner, the plain pointer expand()
    // searches, and the context's, from which prefab fields take theirs. Setting one without the
    // others would let a prefab refer to another file's templates.
    void useTemplates(std::shared_ptr<const json> t) {
        templatesOwned_ = std::move(t);
        templates_ = templatesOwned_.get();
        ctx_.setTemplates(templatesOwned_);
    }

    // Runs the work put off with ctx_.defer(). It must come after the last object is built,
    // because a message's receiver can be a component attached later than its sender.
    bool resolve() {
        if (ctx_.resolveDeferred()) return true;
        out_.error = ctx_.error();
        return false;
    }

    // Keeps the first message, so a more general one added on the way out does not hide the cause.
    // Returning false lets a check end with its message in one statement. An unknown key "foo"
    // reads: scene 'a.json': object 'Head/Hair': unknown key 'foo'.
    bool fail(const std::string& objectPath, const std::string& message) {
        if (out_.error.empty()) {
            out_.error = "scene '" + file_ + "'";
            if (!objectPath.empty()) out_.error += ": object '" + objectPath + "'";
            out_.error += ": " + message;
        }
        return false;
    }

    // A name for paths and messages before the templates are laid out: {"template": "Hair"} gives
    // "Hair", and a definition with neither key gives "?". The result points into `def` and is
    // valid only as long as that JSON.
    static std::string_view defName(const json& def) {
        if (!def.is_object()) return "?";
        for (const std::string_view key : {"name"sv, "template"sv})
            if (auto it = def.find(key); it != def.end() && it->is_string()) return it->get_ref<const std::string&>();
        return "?";
    }

    // An object definition seen through its templates: a template use lays its keys over the
    // template's without copying either. layers.back() is the outermost (the use itself).
    struct ActiveTemplate {
        // The address identifies the template in the cycle check. Two files may therefore each
        // have a template of the same name without being taken for a cycle; the name below is for
        // the message.
        const json* body;
        std::string name;
    };
    // Not copyable, because the destructor takes this definition's marks off the shared list and a
    // copy would take them off twice. Marks are removed from the end, so Defs must be dropped in
    // the reverse order of their expansion, as nested calls do.
    struct Def {
        Def() = default;
        Def(const Def&) = delete;
        Def& operator=(const Def&) = delete;
        ~Def() {
            if (active) active->resize(active->size() - marked);
        }
        std::vector<const json*> layers;
        std::vector<ActiveTemplate>* active = nullptr;
        size_t marked = 0;
        // Searches from the outermost layer inwards, so a use's value hides its template's. A key
        // that is present with the value null counts as found, which lets a use cancel a "repeat"
        // of its template.
        const json* find(std::string_view key) const {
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
        // The first unrecognised key met, starting from the innermost layer; null if there was
        // none.
        const std::string* unknown = nullptr;
    };

    // Ties each key to the member of Keys that receives it. A new object key needs a line here as
    // well as a member, or gather() reports it as unknown.
    static constexpr std::pair<std::string_view, const json * Keys::*> kKeyFields[] = {
        {"name", &Keys::name},         {"tag", &Keys::tag},
        {"active", &Keys::active},     {"keepAlive", &Keys::keepAlive},
        {"position", &Keys::position}, {"rotation", &Keys::rotation},
        {"scale", &Keys::scale},       {"components", &Keys::components},
        {"children", &Keys::children}};

    // Layers run from the innermost template to the outermost use, so plain overwriting lets the
    // outer one win. Values are replaced whole, not merged: "children" in a use drops the
    // template's entire array. The three keys that expand(), the overrides and the repeat code
    // read for themselves are passed over.
    static Keys gather(const Def& def) {
        Keys k;
        for (const json* layer : def.layers)
            for (auto it = layer->begin(); it != layer->end(); ++it) {
                const std::string& key = it.key();
                const json* v = &it.value();
                const auto known = std::find_if(std::begin(kKeyFields), std::end(kKeyFields),
                                                [&](const auto& f) { return key == f.first; });
                if (known != std::end(kKeyFields))
                    k.*(known->second) = v;
                else if (key != "template"sv && key != "fields"sv && key != "repeat"sv && !k.unknown)
                    k.unknown = &key;
            }
        return k;
    }

    // Lays `def` and the templates it uses into `out`. The templates stay marked as in use (for
    // the object and everything under it) until `out` is dropped: one met again is a cycle.
    bool expand(const json& def, Def& out, const std::string& where, int depth = 0) {
        if (!def.is_object()) return fail(where, "an object definition must be a JSON object");
        if (def.contains("template"sv)) {
            // depth is the number of templates already followed from the original definition: a
            // chain of 16 passes, and the 17th is refused.
            if (depth >= limits::kTemplateChain)
                return fail(where,
                            "more than " + std::to_string(limits::kTemplateChain) + " templates built on each other");
            if (!def["template"sv].is_string()) return fail(where, "\"template\" must be a template name");
            const std::string& name = def["template"sv].get_ref<const std::string&>();
            auto body = templates_ ? templates_->find(name) : json::const_iterator{};
            if (!templates_ || body == templates_->end()) return fail(where, "unknown template '" + name + "'");
            // The chain in the message begins where the repeated template was first used: with A,
            // B and C in use, meeting B again gives "B -> C -> B".
            for (size_t i = 0; i < activeTemplates_.size(); ++i)
                if (activeTemplates_[i].body == &*body) {
                    std::string chain;
                    for (size_t k = i; k < activeTemplates_.size(); ++k) chain += activeTemplates_[k].name + " -> ";
                    return fail(where, "template '" + name + "' uses itself (" + chain + name + ")");
                }
            // Marked before going deeper, so that the template's own chain can meet it, and
            // counted in `out` at once, so that the mark is also removed when a later step fails.
            activeTemplates_.push_back({&*body, name});
            ++out.marked;
            out.active = &activeTemplates_;
            if (!expand(*body, out, where, depth + 1)) return false;
        }
        // Added after the recursion, which puts the deepest template first and the use itself
        // last. find() and gather() depend on this order.
        out.layers.push_back(&def);
        return true;
    }

    // Field overrides of the template uses ("fields": {"Type": {...}}), applied to the first
    // component of that type, outermost use last so that it wins.
    bool componentOverrides(const Def& def, const std::string& where, const json& comps) {
        // This pass only checks that each override has a component to go to; buildComponent()
        // writes the values. An object without components passes an empty array, so each entry
        // under "fields" is refused.
        for (const json* layer : def.layers) {
            auto f = layer->find("fields"sv);
            if (f == layer->end()) continue;
            if (!f->is_object()) return fail(where, "\"fields\" must map component types to field values");
            for (auto it = f->begin(); it != f->end(); ++it) {
                if (!it.value().is_object()) return fail(where, "\"fields\"." + it.key() + " must be an object");
                bool found = false;
                if (comps.is_array())
                    for (const json& c : comps)
                        if (c.is_object() && c.contains("type"sv) && c["type"sv] == it.key()) found = true;
                if (!found) return fail(where, "the template has no " + it.key() + " component to override");
            }
        }
        return true;
    }

    // How many copies a "repeat" asks for (1 without one), checked against its positions.
    bool copiesOf(const Def& view, const std::string& where, size_t& count) {
        const json* repeatPtr = view.find("repeat"sv);
        count = 1;
        if (!repeatPtr || repeatPtr->is_null()) return true;
        const json& repeat = *repeatPtr;
        if (!repeat.is_object()) return fail(where, "\"repeat\" must be an object");
        const json* positions = repeat.contains("positions"sv) ? &repeat["positions"sv] : nullptr;
        if (positions && !positions->is_array()) return fail(where, "\"repeat\".positions must be an array");
        // The positions set the count unless "count" is given, which may be lower but not higher.
        // With 3 positions, no count makes 3 copies, a count of 2 uses the first two, and a count
        // of 4 fails. With neither key there are 0 copies.
        count = positions ? positions->size() : 0;
        if (repeat.contains("count"sv)) {
            // The type test comes first because it refuses negative numbers and fractions, which
            // get<size_t>() would convert to some other count.
            if (!repeat["count"sv].is_number_unsigned() || repeat["count"sv].get<size_t>() > limits::kRepeatCount)
                return fail(where,
                            "\"repeat\".count must be an integer from 0 to " + std::to_string(limits::kRepeatCount));
            count = repeat["count"sv].get<size_t>();
        }
        if (count > limits::kRepeatCount)
            return fail(where, "\"repeat\" makes more than " + std::to_string(limits::kRepeatCount) + " copies");
        if (positions && positions->size() < count)
            return fail(where, "\"repeat\" has " + std::to_string(count) + " copies but only " +
                                   std::to_string(positions->size()) + " positions");
        return true;
    }

    // True means the limit is passed, the opposite sense of the other checks, hence the negation
    // of fail(), which returns false.
    bool tooDeep(const std::string& where, int depth) {
        if (depth <= limits::kObjectDepth) return false;
        return !fail(where, "objects nest more than " + std::to_string(limits::kObjectDepth) + " levels deep");
    }

    // Adds the objects `def` stands for, repeats multiplied out, to `total`, without building any;
    // fails where the load would pass the object limit.
    bool countEach(const json& def, const std::string& parentPath, int depth, size_t& total) {
        if (def.is_object() && def.contains("lazy"sv)) {
            LazyEntry entry;
            if (!lazyEntry(def, parentPath, entry) || tooDeep(joinPath(parentPath, entry.name), depth)) return false;
            return addObjects(total, 1, parentPath);  // the placeholder; its file counts when it is built
        }
        // An include adds no level: the root objects of its file take the entry's own parent path
        // and depth.
        if (def.is_object() && def.contains("include"sv))
            return withInclude(def, parentPath, [&](const json& d) { return countEach(d, parentPath, depth, total); });
        const std::string where = joinPath(parentPath, defName(def));
        if (tooDeep(where, depth)) return false;
        Def view;
        size_t copies = 1;
        if (!expand(def, view, where) || !copiesOf(view, where, copies)) return false;
        // Nothing under an object with no copies is built, so its children are not looked at
        // either.
        if (copies == 0) return true;
        // Starts at 1 for the object itself, and its children add to it. An object with 4 plain
        // children, repeated 10 times, adds 10 * 5 = 50 to the total.
        size_t one = 1;
        if (const json* kids = view.find("children"sv); kids && kids->is_array())
            for (const json& k : *kids)
                if (!countEach(k, where, depth + 1, one)) return false;
        return addObjects(total, copies * one, where);  // both at most the limit, far from overflowing
    }

    bool addObjects(size_t& total, size_t more, const std::string& where) {
        total += more;
        if (total <= limits::kObjects) return true;
        return fail(where, "the scene would hold more than " + std::to_string(limits::kObjects) +
                               " objects (repeats multiplied out)");
    }

    // {"include": "levels/x.json", "name": "X", "lazy": true}: checked without reading the file.
    struct LazyEntry {
        std::string file;
        std::string name;
    };
    bool lazyEntry(const json& def, const std::string& parentPath, LazyEntry& out) {
        for (auto it = def.begin(); it != def.end(); ++it)
            if (it.key() != "include"sv && it.key() != "name"sv && it.key() != "lazy"sv)
                return fail(parentPath, "a lazy include holds only \"include\", \"name\" and \"lazy\"");
        if (def["lazy"sv] != true)
            return fail(parentPath, "\"lazy\" must be true (leave it out to build the file with the scene)");
        // A missing name becomes a null value, which the next test refuses like a name of the
        // wrong type.
        const json& name = def.contains("name"sv) ? def["name"sv] : json();
        if (!name.is_string() || name.get_ref<const std::string&>().empty() ||
            name.get_ref<const std::string&>().find('/') != std::string::npos)
            return fail(parentPath, "a lazy include needs \"name\": the name of its file's root object, without '/'");
        out.name = name.get<std::string>();
        if (out.name.size() > limits::kNameBytes)
            return fail(parentPath, "a lazy include's name is longer than " + std::to_string(limits::kNameBytes) +
                                        " bytes");
        const std::string where = joinPath(parentPath, out.name);
        const json& file = def.contains("include"sv) ? def["include"sv] : json();
        if (!file.is_string()) return fail(where, "include must name a scene file (a string)");
        out.file = file.get<std::string>();
        if (!staysInScenesFolder(out.file) || !out.file.ends_with(".json"))
            return fail(where, "include '" + out.file + "': must be a .json file inside the scenes folder");
        // With an error code, a path that cannot be examined counts as a missing file instead of
        // throwing.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(root_ / out.file, ec))
            return fail(where, "include '" + out.file + "': there is no file '" + (root_ / out.file).string() + "'");
        return true;
    }

    // Makes an empty object that holds the include's name and place in the hierarchy, with a
    // LazyInclude attached that can build the rest. The entry is checked again because the
    // counting pass keeps none of its values.
    bool buildPlaceholder(const json& def, GameObject* parent, const std::string& parentPath) {
        LazyEntry entry;
        if (!lazyEntry(def, parentPath, entry)) return false;
        const std::string where = joinPath(parentPath, entry.name);
        GameObject* o = newObject(std::move(entry.name), parent, nullptr, where);
        if (!o) return false;
        o->activeSelf_ = false;  // it is built when first activated, never with the scene
        o->pending_ = std::make_unique<LazyInclude>(root_, std::move(entry.file));
        return true;
    }

    // Builds what countEach() has counted, and must choose its branches in the same way, or the
    // limit would be checked against another number of objects. "lazy" is tested before "include"
    // because a lazy entry has both keys, and withInclude() refuses an entry with more than one.
    bool buildEach(const json& def, GameObject* parent, const std::string& parentPath, int depth) {
        if (def.is_object() && def.contains("lazy"sv)) return buildPlaceholder(def, parent, parentPath);
        if (def.is_object() && def.contains("include"sv))
            return withInclude(def, parentPath, [&](const json& d) { return buildEach(d, parent, parentPath, depth); });
        const std::string where = joinPath(parentPath, defName(def));
        if (tooDeep(where, depth)) return false;
        Def view;
        size_t count = 1;
        if (!expand(def, view, where) || !copiesOf(view, where, count)) return false;
        const json* repeatPtr = view.find("repeat"sv);
        if (!repeatPtr || repeatPtr->is_null()) return buildOne(view, parent, parentPath, depth);

        const json& repeat = *repeatPtr;
        const json* positions = repeat.contains("positions"sv) ? &repeat["positions"sv] : nullptr;
        const json* baseName = view.find("name"sv);
        const json* namePattern = repeat.contains("name"sv) ? &repeat["name"sv] : nullptr;
        if (namePattern && !namePattern->is_string()) return fail(where, "\"repeat\".name must be a string");
        // Without a pattern, copies of "Hair" are named "Hair_0", "Hair_1" and so on; a definition
        // without a name gives "Object_0".
        const std::string pattern =
            namePattern ? namePattern->get<std::string>()
                        : (baseName && baseName->is_string() ? baseName->get<std::string>() : "Object") + "_{i}";
        // Limits the pattern before it is expanded. buildOne() checks the finished name again, as
        // each "{i}" can grow into a longer number.
        if (pattern.size() > limits::kNameBytes)
            return fail(where, "\"repeat\".name is longer than " + std::to_string(limits::kNameBytes) + " bytes");
        const json* grid = repeat.contains("grid"sv) ? &repeat["grid"sv] : nullptr;
        Vec2 origin, step{1, 1};
        size_t columns = 1;
        if (grid) {
            // A separate context, so that a bad vector leaves no error in ctx_; one message below
            // covers each fault of the grid.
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
        // The same small object serves each copy: its values are replaced in every round, and
        // `view` sees them through the pointer. Being the last layer, it wins over the use and its
        // templates.
        view.layers.push_back(&copy);
        for (size_t i = 0; i < count; ++i) {
            std::string name = pattern;
            // The search goes on from the spot just replaced. The digits put in cannot form
            // another "{i}", so the loop ends.
            for (size_t p = name.find("{i}"); p != std::string::npos; p = name.find("{i}", p))
                name.replace(p, 3, std::to_string(i));
            copy["name"] = std::move(name);
            copy["repeat"] = nullptr;
            if (positions) copy["position"] = (*positions)[i];
            // Comes after the positions, so the grid decides when both are given.
            if (grid) {
                // Fills one row after another. With 3 columns, copy 4 is in column 1 of row 1; an
                // origin of (0, 0) and a step of (2, -1) put it at x = 2, y = -1.
                const float x = origin.x + step.x * static_cast<float>(i % columns);
                const size_t row = i / columns;
                const float y = origin.y + step.y * static_cast<float>(row);
                copy["position"] = json::array({x, y});
            }
            if (!buildOne(view, parent, parentPath, depth)) return false;
        }
        return true;
    }

    bool readTransform(const Keys& def, GameObject& o, const std::string& where) {
        if (!def.position && !def.rotation && !def.scale) return true;
        // A separate context, so that its error can be given the key's name and passed on through
        // fail() with the object's path.
        ReadContext tctx(world_, world_.registry());
        Transform& t = o.transform();
        if (const json* pos = def.position) {
            Vec3 p;
            if (!FieldCodec<Vec3>::read(*pos, p, tctx)) return fail(where, "position: " + tctx.error());
            t.setLocalPosition(p);
        }
        if (const json* rot = def.rotation) {
            Vec3 r;
            // A plain number is a turn about z: 90 stands for (0, 0, 90).
            if (rot->is_number())
                r.z = rot->get<float>();
            else if (!FieldCodec<Vec3>::read(*rot, r, tctx))
                return fail(where, "rotation: " + tctx.error());
            t.setLocalEulerAngles(r);
        }
        if (const json* sc = def.scale) {
            Vec3 k{1, 1, 1};
            // A plain number scales all three axes, so 2 gives (2, 2, 2).
            if (sc->is_number()) {
                const float v = sc->get<float>();
                k = {v, v, v};
            } else {
                if (!FieldCodec<Vec3>::read(*sc, k, tctx)) return fail(where, "scale: " + tctx.error());
                // Two numbers leave the depth unscaled: [2, 3] gives (2, 3, 1). Without this line
                // z would be whatever the vector reader makes of a missing number.
                if (sc->size() == 2) k.z = 1.0f;
            }
            t.setLocalScale(k);
        }
        return true;
    }

    // "Head" and "Hair" give "Head/Hair"; an empty parent path, as for a root, gives the name
    // alone.
    static std::string joinPath(const std::string& parentPath, std::string_view name) {
        std::string path;
        path.reserve(parentPath.size() + 1 + name.size());
        if (!parentPath.empty()) path.append(parentPath).append("/");
        return path.append(name);
    }

    // Builds a single object from finished layers, leaving any "repeat" to the caller. The name
    // and the keys are checked before the object is made, so these faults leave nothing behind to
    // clean up.
    bool buildOne(const Def& def, GameObject* parent, const std::string& parentPath, int depth) {
        const Keys keys = gather(def);
        std::string name = keys.name && keys.name->is_string() ? keys.name->get<std::string>() : "";
        if (name.size() > limits::kNameBytes)
            return fail(joinPath(parentPath, name.substr(0, 32) + "..."),
                        "an object name is longer than " + std::to_string(limits::kNameBytes) + " bytes");
        const std::string where = joinPath(parentPath, name.empty() ? "?" : name);
        if (name.empty()) return fail(where, "every object needs a \"name\" (a non-empty string)");
        // Paths join names with '/', so a name containing one could not be told from a parent and
        // its child.
        if (name.find('/') != std::string::npos) return fail(where, "an object name cannot contain '/'");
        if (keys.unknown) return fail(where, "unknown key '" + *keys.unknown + "'");
        GameObject* o = newObject(std::move(name), parent, keys.keepAlive, where);
        return o && fill(keys, def, *o, where, depth, true);
    }

    // A new, inactive object, linked under `parent` (or staged as a root) before anything can fail,
    // so that a failed build's clean-up finds it.
    GameObject* newObject(std::string name, GameObject* parent, const json* keepAlive, const std::string& where) {
        nameBytes_ += name.size();
        auto owned = std::make_unique<GameObject>(world_, std::move(name));
        GameObject& o = *owned;
        world_.registerObject(o);
        // Stays false during the build whatever the object's own activity says, so that nothing
        // wakes in a half-built scene. propagateActive() works out the real value at the end.
        o.activeInHierarchy_ = false;
        if (parent) {
            o.parent_ = parent;
            parent->children_.push_back(std::move(owned));
            // The key is refused below a root even when its value is false.
            if (keepAlive) {
                fail(where, "only a root object can be kept alive");
                return nullptr;
            }
        } else {
            // Marks a root that the world does not own yet: commit() clears the mark and hands the
            // object over, while a failed build destroys it.
            o.staged_ = true;
            rootPointers_.push_back(&o);
            out_.roots.push_back(std::move(owned));
            if (keepAlive && !keepAlive->is_boolean()) {
                fail(where, "\"keepAlive\" must be true or false");
                return nullptr;
            }
            // One entry for each root in the same order, which commit() relies on when it reads
            // both lists by index. The error return above leaves this list one short, but such a
            // scene is discarded and not committed.
            out_.keepAlive.push_back(keepAlive && keepAlive->get<bool>());
        }
        if (nameBytes_ > limits::kNameBytesTotal) {
            fail(where, "the object names of the scene take more than " + std::to_string(limits::kNameBytesTotal) +
                            " bytes in all");
            return nullptr;
        }
        return &o;
    }

    // The tag, activity, transform, components and children of `def`, onto `o`.
    bool fill(const Keys& keys, const Def& def, GameObject& o, const std::string& where, int depth, bool ownActivity) {
        if (const json* tag = keys.tag) {
            if (!tag->is_string()) return fail(where, "\"tag\" must be a string");
            if (tag->get_ref<const std::string&>().size() > limits::kNameBytes)
                return fail(where, "\"tag\" is longer than " + std::to_string(limits::kNameBytes) + " bytes");
            o.setTag(tag->get<std::string>());
        }
        if (const json* active = keys.active) {
            if (!active->is_boolean()) return fail(where, "\"active\" must be true or false");
            // Written to the member directly, as the object must not be activated here;
            // propagateActive() takes the value into account later.
            if (ownActivity) o.activeSelf_ = active->get<bool>();
        }
        if (!readTransform(keys, o, where)) return false;

        if (const json* comps = keys.components) {
            if (!comps->is_array()) return fail(where, "\"components\" must be an array");
            // Checked before the first component is built, so an override without a target fails
            // early.
            if (!componentOverrides(def, where, *comps)) return false;
            std::vector<std::string_view> seen;  // type names, in the file's strings
            for (const json& c : *comps)
                if (!buildComponent(c, def, seen, o, where)) return false;
        } else if (!componentOverrides(def, where, json::array())) {
            return false;
        }
        // Children come after the components, so the objects above a child already have theirs
        // when the child is built.
        if (const json* kids = keys.children) {
            if (!kids->is_array()) return fail(where, "\"children\" must be an array");
            for (const json& k : *kids)
                if (!buildEach(k, &o, where, depth + 1)) return false;
        }
        return true;
    }

    bool buildComponent(const json& c, const Def& def, std::vector<std::string_view>& seen, GameObject& o,
                        const std::string& where) {
        if (!c.is_object() || !c.contains("type"sv) || !c["type"sv].is_string())
            return fail(where, "a component needs \"type\" (a registered type name)");
        const std::string& typeName = c["type"sv].get_ref<const std::string&>();
        const ComponentType* type = world_.registry().find(typeName);
        if (!type) return fail(where, "unknown component type '" + typeName + "'");
        // Attached before its fields are read, so that after a failure the clean-up finds the
        // component on its object.
        Component& comp = o.attach(type->create(), *type);
        if (c.contains("enabled"sv)) {
            if (!c["enabled"sv].is_boolean()) return fail(where, typeName + ".enabled must be true or false");
            comp.enabled_ = c["enabled"sv].get<bool>();
        }
        ctx_.setSelf(&o);
        ctx_.setComponent(&comp);
        location_.assign("scene '").append(file_).append("': object '").append(where).append("'");
        ctx_.setLocation(location_);
        deferUpwardMessages(comp);  // before the field path names the type: no field sends them
        ReadContext::Scope scope(ctx_, typeName);
        // The component's own entry is read first, so that the template overrides below can write
        // over its values.
        if (!readFields(c, comp, type->fields(), ctx_, &kComponentKeys)) {
            out_.error = ctx_.error();
            return false;
        }
        // Template uses override the first component of each type.
        const bool first = std::find(seen.begin(), seen.end(), typeName) == seen.end();
        seen.push_back(typeName);
        // Applied from the innermost layer outwards, each writing over the one before. A
        // sortingOrder of 1 in the component, 2 in a use of its template and 3 in a use of that
        // one ends as 3. With two components of one type on the object, the second keeps its own
        // values.
        if (first)
            for (const json* layer : def.layers) {
                auto f = layer->find("fields"sv);
                if (f == layer->end() || !f->contains(typeName)) continue;
                if (!readFields((*f)[typeName], comp, type->fields(), ctx_, &kComponentKeys)) {
                    out_.error = ctx_.error();
                    return false;
                }
            }
        // Method names are checked once the whole scene stands: receivers may come later.
        for (const auto& field : type->fields()) {
            if (field.namesMethod == NamesMethod::No) continue;
            ReadContext::Scope fieldScope(ctx_, "." + field.name);
            // Holds references to the component and to the type's field entry, so the component
            // must not be removed before resolve() has run.
            ctx_.defer([&comp, &field](ReadContext& ctx) { return checkMethodName(comp, field, ctx); });
        }
        return true;
    }

    /// The messages the type's own code sends, checked once the scene stands as message fields are.
    void deferUpwardMessages(Component& comp) {
        for (const auto& message : comp.type().upwardMessages())
            ctx_.defer([&comp, &message](ReadContext& ctx) {
                // Asked for when the check runs, not when it is deferred, so the component's
                // fields have been read by then. An empty name leaves nothing to check and passes.
                const std::string_view name = message(comp);
                return name.empty() || hasReceiver(comp, name) ||
                       ctx.fail(
                           comp.type().name() + " sends the upward message '" + std::string(name) +
                           "', which has no receiver: no component on the object or its ancestors has that method");
            });
    }

    // A method that takes an argument does not count, even if its name matches.
    static bool callable(const Component& c, std::string_view name) {
        const MethodInfo* m = c.type().findMethod(name);
        return m && m->arg == ArgKind::None;
    }

    // Starts at the sender's own object and climbs to the root, so a component can receive its own
    // message. Inactive objects and disabled components count as receivers too, since only the
    // presence of the method is tested.
    static bool hasReceiver(const Component& sender, std::string_view name) {
        for (const GameObject* o = &sender.gameObject(); o; o = o->parent())
            for (const auto& c : o->components())
                if (callable(*c, name)) return true;
        return false;
    }

    static bool checkMethodName(const Component& comp, const FieldEntry<Component>& field, ReadContext& ctx) {
        const std::string& name = field.methodName(comp);
        if (name.empty()) return true;  // left unset: nothing is called
        // Such a field names a method of the very component that holds it. The other kind, handled
        // below, is sent upwards and may be answered by another component.
        if (field.namesMethod == NamesMethod::OfOwner)
            return callable(comp, name) || ctx.fail(comp.type().name() + " has no method '" + name + "' to invoke");
        return hasReceiver(comp, name) ||
               ctx.fail("the upward message '" + name +
                        "' has no receiver: no component on the object or its ancestors has that method");
    }

    World& world_;
    // The file being handled, as messages name it; it changes while an included or imported file
    // is worked on.
    std::string file_;
    StagedScene& out_;
    ReadContext ctx_;
    const json* templates_ = nullptr;
    std::shared_ptr<const json> templatesOwned_;
    // The context points to this list from the constructor on, so a Builder has to stay where it
    // was made.
    std::vector<GameObject*> rootPointers_;
    std::filesystem::path root_;
    // Keyed by fileKey(). The first file of the load is not in here.
    std::map<std::string, std::unique_ptr<File>> files_;
    std::vector<std::string> includeStack_;
    // A stack shared by all Defs alive at the moment: each expand() adds to its end, and each Def
    // removes its own part.
    std::vector<ActiveTemplate> activeTemplates_;
    size_t nameBytes_ = 0;
    std::string location_;  // reused for each component's
};

StagedScene SceneLoader::build(std::string_view text, const std::string& fileName) {
    StagedScene scene;
    json doc;
    if (!parseSceneText(text, fileName, doc, scene.error)) return scene;
    // Without a scenes folder, includes are looked up next to the first file.
    const std::filesystem::path root = scenesDir_.empty() ? std::filesystem::path(fileName).parent_path() : scenesDir_;
    Builder builder(world_, fileName, scene, root);
    bool ok = false;
    // JSON access and memory allocation can throw. Turned into an error text, such a failure goes
    // through the same clean-up as the others.
    try {
        ok = builder.run(doc);
    } catch (const std::exception& e) {
        if (scene.error.empty()) scene.error = "scene '" + fileName + "': " + e.what();
    }
    // Makes sure that a failure has a text, as the scene's state is asked for next and the caller
    // has nothing else to show.
    if (!ok && scene.error.empty()) scene.error = "scene '" + fileName + "': could not be built";
    // A good scene takes the parsed files with it, so their JSON is destroyed with the scene's
    // last holder and not at the end of this call.
    if (!scene.ok())
        discard(scene);
    else
        scene.sources = builder.releaseSources(std::move(doc));
    return scene;
}

// Builds under `parent` directly, so the scratch scene gets no roots and serves only to carry the
// error text. A failure is written to the console and gives null.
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
    // The copy wakes only now, when its fields are read and its deferred checks have passed, and
    // only under an active parent.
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

// Builds the root object of `file` onto an existing placeholder. Returns the error text, or
// nothing on success. After a failure the placeholder has its earlier components, children, tag
// and transform again, so it can stay in the scene as it was.
std::optional<std::string> SceneLoader::buildInto(GameObject& into, const std::string& file) {
    const std::filesystem::path full = scenesDir_ / file;
    ParsedSceneFile read = readSceneFile(full);
    if (read.readError) return "scene '" + full.string() + "': cannot read the file: " + *read.readError;
    if (!read.parsed) return std::move(read.parseError);
    StagedScene scratch;
    Builder builder(world_, full.string(), scratch, scenesDir_);
    // The sizes mark where the new content begins. The clean-up removes from the end down to them,
    // so a build must add at the end and leave the earlier entries alone.
    const size_t components = into.components_.size();
    const size_t children = into.children_.size();
    const std::string tag = into.tag();
    const Vec3 position = into.transform().localPosition(), angles = into.transform().localEulerAngles(),
               scale = into.transform().localScale();
    bool ok = false;
    try {
        ok = builder.runInto(read.doc, into);
    } catch (const std::exception& e) {
        if (scratch.error.empty()) scratch.error = "scene '" + full.string() + "': " + e.what();
    }
    if (!ok) {
        // Nothing of it was activated, so no hook runs.
        while (into.children_.size() > children) world_.destroyNow(*into.children_.back());
        while (into.components_.size() > components) world_.destroyComponentNow(*into.components_.back());
        // fill() writes these values straight onto the placeholder, so removing the new parts
        // would not bring the old ones back.
        into.setTag(tag);
        into.transform().setLocalPosition(position);
        into.transform().setLocalEulerAngles(angles);
        into.transform().setLocalScale(scale);
        return scratch.error.empty() ? "scene '" + full.string() + "': could not be built" : scratch.error;
    }
    // Comes after resolve(), the last step that needs the builder; it must not be used again once
    // its files are handed over.
    world_.scenes().release(builder.releaseSources(std::move(read.doc)));
    return std::nullopt;
}

// Takes down the roots of a failed build one by one. The error text stays in `scene` for the
// caller.
void SceneLoader::discard(StagedScene& scene) {
    // Never activated, so no hook runs; this only releases ids and memory.
    for (auto& root : scene.roots) {
        world_.destroyNow(*root);  // a staged root is not among the world's roots: we still own it
        root.reset();
    }
    scene.roots.clear();
}

// Works in two passes: all roots are adopted before the first is activated, so a hook run by one
// root already finds the others in the world. The returned pointers refer to objects the world now
// owns.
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

namespace {
// Looks through the whole subtree before anything is made, so copy() can refuse without having to
// undo a half-made copy. One component type that cannot be copied, however deep, refuses the
// whole.
bool copiable(const GameObject& o) {
    if (o.pendingContent()) return false;  // its content is still scene data
    for (const auto& c : o.components())
        if (!c->type().copiable()) return false;
    for (const auto& child : o.children())
        if (!copiable(*child)) return false;
    return true;
}
}  // namespace

GameObject* SceneLoader::copy(const GameObject& original, GameObject& parent, bool active) {
    if (!copiable(original)) return nullptr;
    GameObject& made = copyTree(original, parent);
    // Replaces the activity copyTree() took from the original, for the top object only; the
    // objects below keep theirs.
    made.activeSelf_ = active;
    // Waits until the whole tree is copied, so that no component wakes while its children are
    // still missing.
    world_.propagateActive(made, parent.activeInHierarchy());
    return &made;
}

// Copies one object and then, by recursion, its children in their order, leaving out whatever is
// being destroyed. It assumes that copiable() has accepted the tree. Nothing wakes here, because
// each object starts out inactive in the hierarchy and copy() activates them together.
GameObject& SceneLoader::copyTree(const GameObject& original, GameObject& parent) {
    auto owned = std::make_unique<GameObject>(world_, original.name());
    GameObject& o = *owned;
    world_.registerObject(o);
    o.activeInHierarchy_ = false;
    o.parent_ = &parent;
    // The object is held by pointer, so `o` stays valid after the move and while the parent's list
    // grows.
    parent.children_.push_back(std::move(owned));
    if (original.tag() != o.tag()) o.setTag(original.tag());
    o.activeSelf_ = original.activeSelf();
    const Transform& from = original.transform();
    Transform& to = o.transform();
    to.setLocalPosition(from.localPosition());
    to.setLocalEulerAngles(from.localEulerAngles());
    to.setLocalScale(from.localScale());
    o.components_.reserve(original.components().size());
    for (const auto& c : original.components()) {
        if (c->isBeingDestroyed()) continue;
        const ComponentType& type = c->type();
        Component& comp = o.attach(type.create(), type);
        comp.enabled_ = c->enabled();
        // Goes through the type's field list; state that is not a field stays as create() made it.
        for (const auto& field : type.fields()) field.copy(comp, *c);
    }
    o.children_.reserve(original.children().size());
    for (const auto& child : original.children())
        if (!child->isBeingDestroyed()) copyTree(*child, o);
    return o;
}

}  // namespace engine
