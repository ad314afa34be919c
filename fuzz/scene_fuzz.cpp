// Fuzzes the scene loader: any bytes either build a scene that then runs a few frames, or fail
// with a message; never a crash, a leak or undefined behaviour.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/app/console.h"
#include "engine/app/headless_app.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/bound_event.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/scene_loader.h"

namespace {

enum class Mode { A, B };

struct Entry {
    int count = 0;
    std::vector<engine::ObjectRef> refs;
    static void bindRecord(engine::RecordBuilder<Entry>& r) {
        r.field("count", &Entry::count);
        r.field("refs", &Entry::refs);
    }
};

class Fuzzy : public engine::Component {
public:
    static void bind(engine::TypeBuilder<Fuzzy>& t) {
        t.field("i", &Fuzzy::i);
        t.field("f", &Fuzzy::f);
        t.field("s", &Fuzzy::s);
        t.field("b", &Fuzzy::b);
        t.field("v2", &Fuzzy::v2);
        t.field("v3", &Fuzzy::v3);
        t.field("c", &Fuzzy::c);
        t.field("mode", &Fuzzy::mode);
        t.field("ref", &Fuzzy::ref);
        t.field("other", &Fuzzy::other);
        t.field("entries", &Fuzzy::entries);
        t.field("onEvent", &Fuzzy::onEvent);
        t.method("Fire", &Fuzzy::Fire);
        t.method("SetI", &Fuzzy::SetI);
        t.method("Hide", &Fuzzy::Hide);
    }
    int i = 0;
    float f = 0;
    std::string s;
    bool b = false;
    engine::Vec2 v2;
    engine::Vec3 v3;
    engine::Color c;
    Mode mode = Mode::A;
    engine::ObjectRef ref;
    engine::ComponentRef<Fuzzy> other;
    std::vector<Entry> entries;
    engine::BoundEvent onEvent;
    int depth = 0;
    void Fire() {
        if (depth++ < 3) onEvent.invoke();  // events may call back into this one
        --depth;
    }
    void SetI(int v) { i = v; }
    void Hide(engine::GameObject* o) {
        if (o) o->setActive(false);
    }

protected:
    void start() override { Fire(); }
    void update() override {
        if (b && ref) ref->destroy();
    }
};

}  // namespace

template <>
struct engine::EnumTraits<Mode> {
    static constexpr std::pair<std::string_view, Mode> values[] = {{"A", Mode::A}, {"B", Mode::B}};
};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::TypeRegistry* registry = [] {
        auto* r = new engine::TypeRegistry;
        engine::registerEngineTypes(*r);
        r->add<Fuzzy>("Fuzzy");
        return r;
    }();
    engine::Console console;
    console.setEcho(false);
    engine::HeadlessApp app(console, 1);
    engine::World world(*registry, {&console, &app, nullptr});
    engine::SceneLoader loader(world);
    engine::StagedScene staged = loader.build(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    if (staged.ok()) {
        loader.commit(std::move(staged));
        for (int i = 0; i < 3; ++i) world.frame(1.0 / 60.0);
    }
    return 0;
}
