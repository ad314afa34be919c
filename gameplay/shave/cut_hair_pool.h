#pragma once
// The cut-hair effect, made once and shown again. It sits on the parent of the hairs and holds
// their bits as that parent's last children, so the scene does not grow with every cut and the bits
// are drawn over the hairs. Each cut shows a bit where the template would sit as a child of the cut
// hair: a hidden bit of the same template (its fall done), or else a new copy. Every tool cutting
// hairs under that parent shares the pool. Placed in the scene, it builds Prepare bits of Template
// ahead when it starts, before the level is played, so that the cuts find them ready. Only the
// first bit of a template is built from scene data; every other one is a copy of that bit.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "engine/scene/prefab.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace gameplay {

class CutHairPool : public engine::Component {
public:
    /// Scene fields: Template, Prepare. A tip adds a pool without them to the hairs' parent if
    /// the scene has none there.
    static void bind(engine::TypeBuilder<CutHairPool>& t);

    /// The cut-hair effect to build ahead.
    engine::Prefab Template;
    /// How many bits of Template to have ready: about as many as fall at once.
    int Prepare = 0;

    /// Shows a bit of `prefab` for `hair`, from the pool on the hair's parent (added there if
    /// missing). A hair without a parent gets a fresh copy as its child. Returns the bit, or null
    /// when a copy could not be made (the console says why).
    static engine::GameObject* showFor(const engine::Prefab& prefab, engine::GameObject& hair);

    /// Shows a bit of `prefab` for `hair`, one of this object's children.
    engine::GameObject* show(const engine::Prefab& prefab, engine::GameObject& hair);

    /// Bits made so far (shown or hidden).
    size_t size() const;

protected:
    void start() override;

private:
    struct Kind {
        std::string templateName;
        std::vector<engine::ObjectRef> bits;
        engine::ObjectRef source;  // the bit built from the template, that the others copy
        size_t next = 0;  // where the search for a hidden bit starts: the oldest shown
        // The template's own place relative to the hair, read from its first copy.
        bool placeKnown = false;
        engine::Vec3 position;
        engine::Vec3 euler;
        engine::Vec3 scale{1.0f, 1.0f, 1.0f};
    };

    Kind& kindOf(const engine::Prefab& prefab);
    /// A new bit, shown for `hair`, or hidden with none.
    engine::GameObject* make(const engine::Prefab& prefab, engine::GameObject* hair, Kind& kind);
    /// A hidden copy of the kind's source bit at the template's own place, or null without one.
    engine::GameObject* copyOfSource(Kind& kind);
    static void place(engine::GameObject& bit, const engine::GameObject& hair, const Kind& kind);

    std::vector<Kind> kinds_;
};

}  // namespace gameplay
