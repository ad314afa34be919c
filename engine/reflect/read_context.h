#pragma once
// State shared while a scene file (or any JSON) is read into components: where we are, for error
// messages, and the references to resolve once every object exists.

#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Component;
class World;
class GameObject;
class TypeRegistry;

class ReadContext {
public:
    ReadContext(World& world, const TypeRegistry& registry) : world_(world), registry_(registry) {}

    World& world() const { return world_; }
    const TypeRegistry& registry() const { return registry_; }

    /// The object whose component is being read; relative paths ("./Tip", "../Eye") start here.
    GameObject* self() const { return self_; }
    void setSelf(GameObject* self) { self_ = self; }
    /// The component being read, if any: a reference that waits for lazy content is dropped with it.
    void setComponent(Component* component) { component_ = component; }

    /// Records the first failure and returns false, so codecs can `return ctx.fail(...)`.
    bool fail(std::string message);
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    /// Bytes that texts, arrays and paths read into fields may still take (unlimited unless set),
    /// so that a scene repeating a large value cannot exhaust memory.
    void setFieldBudget(size_t bytes) { budget_ = budgetLimit_ = bytes; }
    /// Takes `bytes` from the budget; fails (with a message naming the limit) once it is spent.
    bool spend(size_t bytes);

    /// "Button.onClick[0].target" style path of the field being read.
    const std::string& fieldPath() const { return fieldPath_; }

    /// Scoped field-path segment: ".name" or "[3]".
    class Scope {
    public:
        Scope(ReadContext& ctx, std::string_view segment);
        /// `segment` followed by `more`, e.g. "." and a field name.
        Scope(ReadContext& ctx, std::string_view segment, std::string_view more);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ReadContext& ctx_;
        size_t length_;
    };

    /// Defers `fixup` until every object of the scene exists. The fixup reports failures through
    /// fail(); the field path and self of the moment are restored while it runs.
    void defer(std::function<bool(ReadContext&)> fixup);
    /// Runs the deferred fixups in order; stops at the first failure. A fixup that fails because
    /// its path leads into content an object builds when first activated (a lazy include) is not
    /// a failure: it runs again once that content is built, and reports to the console then.
    bool resolveDeferred();

    /// Finds an object by path: relative to self() for "./" and "../" paths, else from the roots
    /// of the loaded scenes (and the scene being loaded).
    GameObject* resolvePath(std::string_view path) const;
    /// Roots of the scene being read, searched before the already loaded ones.
    void setPendingRoots(const std::vector<GameObject*>* roots) { pendingRoots_ = roots; }

    /// The templates of the file being read, for prefab fields.
    const std::shared_ptr<const nlohmann::json>& templates() const { return templates_; }
    void setTemplates(std::shared_ptr<const nlohmann::json> t) { templates_ = std::move(t); }
    const std::string& fileName() const { return fileName_; }
    void setFileName(std::string f) { fileName_ = std::move(f); }
    /// Where the names of included files start, for prefabs that include files.
    const std::string& scenesDir() const { return scenesDir_; }
    void setScenesDir(std::string dir) { scenesDir_ = std::move(dir); }

    /// Prefix for error messages, e.g. "scene 'assets/scenes/Demo.json': object 'Canvas/Pause'".
    void setLocation(std::string_view location) { location_.assign(location); }
    const std::string& location() const { return location_; }

private:
    GameObject* resolveAbsolute(std::string_view path) const;
    GameObject* unbuiltOnPath(std::string_view path) const;

    struct Deferred {
        std::function<bool(ReadContext&)> fixup;
        GameObject* self;
        Component* component;
        std::string fieldPath;
        size_t location;  // in locations_
    };

    void waitForContent(GameObject& unbuilt, Deferred& d);

    World& world_;
    const TypeRegistry& registry_;
    GameObject* self_ = nullptr;
    Component* component_ = nullptr;
    mutable GameObject* unbuilt_ = nullptr;  // where the last failed lookup met content not built yet
    std::string error_;
    std::string fieldPath_;
    std::string location_;
    std::vector<Deferred> deferred_;
    std::vector<std::string> locations_;  // of the deferred fixups; one per run of equal ones
    const std::vector<GameObject*>* pendingRoots_ = nullptr;
    std::shared_ptr<const nlohmann::json> templates_;
    std::string fileName_;
    std::string scenesDir_;
    size_t budget_ = std::numeric_limits<size_t>::max();
    size_t budgetLimit_ = std::numeric_limits<size_t>::max();
};

}  // namespace engine
