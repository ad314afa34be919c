/*
 * Keeps the state of one JSON load: the field path and location used in error text, a byte budget,
 * and lookups of scene objects by path. Codecs read values at once but queue references through
 * defer(), and resolveDeferred() runs that queue after the objects exist, putting back the self,
 * path and location saved with each entry. A fixup whose lookup met unbuilt content is handed to
 * that content and runs later in a context of its own.
 */
#include "engine/reflect/read_context.h"

#include "engine/base/console.h"
#include "engine/core/game_object.h"
#include "engine/core/object_ref.h"
#include "engine/core/pending_content.h"
#include "engine/core/world.h"

namespace engine {

bool ReadContext::fail(std::string message) {
    // Later calls leave the text alone, so outer codecs may fail again without hiding the
    // innermost cause. With all parts set it reads "<location>: field 'size[1]': <message>".
    if (error_.empty()) {
        error_ = location_;
        if (!fieldPath_.empty()) error_ += (error_.empty() ? "" : ": ") + std::string("field '") + fieldPath_ + "'";
        error_ += (error_.empty() ? "" : ": ") + message;
    }
    return false;
}

bool ReadContext::spend(size_t bytes) {
    if (bytes <= budget_) {
        budget_ -= bytes;
        return true;
    }
    // Zeroing makes the failure stick: with 10 bytes left, a request for 20 fails, and so does a
    // later one for 5.
    budget_ = 0;
    return fail("the fields of this load take more than " + std::to_string(budgetLimit_) + " bytes in all");
}

ReadContext::Scope::Scope(ReadContext& ctx, std::string_view segment) : ctx_(ctx), length_(ctx.fieldPath_.size()) {
    // At the top level "." plus "size" gives "size"; inside it, "." plus "x" gives "size.x".
    if (ctx.fieldPath_.empty() && !segment.empty() && segment.front() == '.') segment.remove_prefix(1);
    ctx.fieldPath_ += segment;
}

ReadContext::Scope::Scope(ReadContext& ctx, std::string_view segment, std::string_view more) : Scope(ctx, segment) {
    ctx.fieldPath_ += more;
}

ReadContext::Scope::~Scope() {
    // Cuts off everything added since construction, both pieces included, so scopes must end in
    // reverse order of creation.
    ctx_.fieldPath_.resize(length_);
}

void ReadContext::defer(std::function<bool(ReadContext&)> fixup) {
    // Fixups come in runs from one object: its location is stored once.
    if (locations_.empty() || locations_.back() != location_) locations_.push_back(location_);
    deferred_.push_back({std::move(fixup), self_, component_, fieldPath_, locations_.size() - 1});
}

// Fixups must not call defer() on this context: growing deferred_ would invalidate the loop.
bool ReadContext::resolveDeferred() {
    for (auto& d : deferred_) {
        self_ = d.self;
        fieldPath_ = d.fieldPath;
        location_ = locations_[d.location];
        // Cleared so that an earlier fixup's miss is not taken for this one's.
        unbuilt_ = nullptr;
        if (d.fixup(*this)) continue;
        if (unbuilt_ && unbuilt_->pendingContent()) {
            // fail() keeps only the first message, so a leftover one would mask a later real
            // failure.
            error_.clear();
            waitForContent(*unbuilt_, d);
            continue;
        }
        if (!failed()) fail("could not be resolved");
        return false;
    }
    deferred_.clear();
    locations_.clear();
    return true;
}

void ReadContext::waitForContent(GameObject& unbuilt, Deferred& d) {
    // The raw pointers may dangle by the time the content is built, so refs are captured; the had
    // flags tell an owner that was never set from one that is gone.
    const ObjectRef self(d.self);
    const AnyComponentRef component(d.component);
    unbuilt.pendingContent()->afterBuild([fixup = std::move(d.fixup), self, component, hadSelf = d.self != nullptr,
                                          hadComponent = d.component != nullptr, fieldPath = d.fieldPath,
                                          location = locations_[d.location], &world = world_, &registry = registry_] {
        if ((hadSelf && !self) || (hadComponent && !component)) return;  // the field went with its owner
        // World and registry are captured by reference and must outlive the callback. This context
        // has no pending roots, so absolute paths are looked up in the world alone.
        ReadContext ctx(world, registry);
        ctx.self_ = self.get();
        ctx.fieldPath_ = fieldPath;
        ctx.location_ = location;
        if (!fixup(ctx)) world.console().error(ctx.failed() ? ctx.error() : location + ": could not be resolved");
    });
}

GameObject* ReadContext::resolvePath(std::string_view path) const {
    const bool relative = path.starts_with("./") || path.starts_with("../") || path == "." || path == "..";
    if (!relative) return resolveAbsolute(path);
    // Walk up through the "." and ".." segments; going above a root lands at scene level, where
    // the rest of the path is absolute again.
    const GameObject* o = self_;
    // From Canvas/Panel/Button, "../Eye" moves to Panel and leaves "Eye" for find().
    while (o && !path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        if (part != "." && part != "..") break;
        if (part == "..") {
            // From a root, "../Door" becomes the absolute "Door", while a bare ".." names no
            // object.
            if (!o->parent())
                return slash == std::string_view::npos ? nullptr : resolveAbsolute(path.substr(slash + 1));
            o = o->parent();
        }
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    if (!o) return nullptr;
    return path.empty() ? const_cast<GameObject*>(o) : o->find(path);
}

GameObject* ReadContext::resolveAbsolute(std::string_view path) const {
    if (pendingRoots_) {
        const size_t slash = path.find('/');
        const std::string_view first = path.substr(0, slash);
        for (GameObject* r : *pendingRoots_) {
            if (r->name() != first) continue;
            if (slash == std::string_view::npos) return r;
            // Roots may share a name, so a miss below one moves on to the next.
            if (GameObject* o = r->find(path.substr(slash + 1))) return o;
        }
    }
    GameObject* o = world_.findByPath(path);
    // While a new scene is built the current one is about to go: only objects kept alive across
    // loads may be referenced besides the file's own.
    if (o && pendingRoots_ && !world_.isKeptAlive(*o)) o = nullptr;
    if (!o) unbuilt_ = unbuiltOnPath(path);
    return o;
}

GameObject* ReadContext::unbuiltOnPath(std::string_view path) const {
    const size_t slash = path.find('/');
    if (slash == std::string_view::npos) return nullptr;
    // Down the path from a root of that name until an object whose content is not built yet.
    const auto walk = [&](GameObject* o) -> GameObject* {
        if (o->name() != path.substr(0, slash)) return nullptr;
        for (std::string_view rest = path.substr(slash + 1); o && !rest.empty();) {
            // Tested before each step down: for "Menu/Page/Button" with Page unbuilt, Page is
            // returned before Button is sought. The last object itself is not tested, since
            // nothing is sought below it.
            if (o->pendingContent()) return o;
            const size_t next = rest.find('/');
            o = o->findChild(rest.substr(0, next));
            rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next + 1);
        }
        return nullptr;
    };
    if (pendingRoots_)
        for (GameObject* r : *pendingRoots_)
            if (GameObject* found = walk(r)) return found;
    for (const auto& r : world_.roots())
        if (GameObject* found = walk(r.get())) return found;
    return nullptr;
}

}  // namespace engine
