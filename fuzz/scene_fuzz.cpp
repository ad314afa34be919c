// Fuzzes the scene loader: any bytes either build a scene that then runs a few frames, or fail
// with a message; never a crash, a hang, a leak or undefined behaviour. The game's own types and
// sprites are known and includes resolve in assets/scenes, so that inputs grown from the real scene
// files (the corpus) reach their templates, includes and deep children.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string_view>

#include "core/register_core_types.h"
#include "engine/app/headless_app.h"
#include "engine/assets/assets.h"
#include "engine/base/console.h"
#include "engine/core/game_object.h"
#include "engine/core/process_state.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "engine/reflect/bound_event.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/scene_loader.h"
#include "gameplay/register_gameplay_types.h"
#include "screens/register_screen_types.h"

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
        t.messageField("message", &Fuzzy::message);
        t.invokeField("later", &Fuzzy::later);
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
    std::string message;
    std::string later;
    int depth = 0;
    /// Calls left for this input: events and messages may call back into each other.
    static int& callsLeft() {
        static int calls = 0;
        return calls;
    }
    void Fire() {
        if (callsLeft()-- <= 0) return;
        if (depth++ < 3) {
            onEvent.invoke();
            if (!message.empty()) gameObject().sendMessageUpwards(message);
        }
        --depth;
        if (!later.empty()) invoke(later, 0.0f);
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
        snipwell::registerCoreTypes(*r);
        gameplay::registerGameplayTypes(*r);
        snipwell::registerScreenTypes(*r);
        r->add<Fuzzy>("Fuzzy");
        return r;
    }();
    static const std::string manifest = [] {
        std::ifstream in(SNIPWELL_ASSETS_DIR "/manifest.json");
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }();
    Fuzzy::callsLeft() = 10000;
    engine::Console console;
    console.setEcho(false);
    engine::HeadlessApp app(console, 1);
    // A folder that does not exist: preference writes fail and the values stay in memory.
    engine::Prefs prefs("/nonexistent/snipwell-fuzz/prefs.json", console);
    {
        engine::World world(*registry, {&console, &app, &prefs});
        world.system<engine::Assets>().loadManifestText(manifest, "manifest.json");
        engine::SceneLoader loader(world, SNIPWELL_ASSETS_DIR "/scenes");
        engine::StagedScene staged =
            loader.build(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
        if (staged.ok()) {
            loader.commit(std::move(staged));
            for (int i = 0; i < 3; ++i) world.frame(1.0 / 60.0);
        }
    }
    engine::ProcessState::resetAll();
    return 0;
}
