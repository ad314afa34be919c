// Per-frame cost of 2D physics with a tool tip moving over a head of resting trigger boxes: the
// frame must cost about the same whatever the number of boxes that do not move.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/app/console.h"
#include "engine/app/headless_app.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/reflect/type_registry.h"

namespace {

/// Counts what the tip touches, as a cutting tool would.
class Cutter : public engine::Component {
public:
    static void bind(engine::TypeBuilder<Cutter>&) {}
    void onTriggerEnter2D(engine::Collider2D&) override { ++enters; }
    void onTriggerExit2D(engine::Collider2D&) override { ++exits; }
    long enters = 0;
    long exits = 0;
};

struct Head {
    Head(int boxes, float spacing, float boxSize, engine::Vec2 tipSize) {
        engine::registerEngineTypes(registry);
        registry.add<Cutter>("Cutter");
        console.setEcho(false);
        world = std::make_unique<engine::World>(registry, engine::WorldServices{&console, &app, nullptr});
        const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(boxes))));
        engine::GameObject& head = world->createObject("Head");
        for (int i = 0; i < boxes; ++i) {
            engine::GameObject& hair = world->createObject("Hair", &head);
            const int row = i / columns;
            const int column = i % columns;
            hair.transform().setLocalPosition(
                {spacing * static_cast<float>(column), spacing * static_cast<float>(row), 0.0f});
            auto& box = *hair.addComponent<engine::BoxCollider2D>();
            box.size = {boxSize, boxSize};
            box.isTrigger = true;
        }
        extent = spacing * static_cast<float>(columns);
        tip = &world->createObject("Tip");
        tip->addComponent<engine::Rigidbody2D>()->setBodyType(engine::BodyType2D::Kinematic);
        tip->addComponent<engine::BoxCollider2D>()->size = tipSize;
        cutter = tip->addComponent<Cutter>();
        world->frame(1.0 / 60.0);  // every box enters the tree once
        world->frame(1.0 / 60.0);
    }

    engine::TypeRegistry registry;
    engine::Console console;
    engine::HeadlessApp app{console, 1};
    std::unique_ptr<engine::World> world;
    engine::GameObject* tip = nullptr;
    Cutter* cutter = nullptr;
    float extent = 0.0f;
};

void report(benchmark::State& state, const Head& h) {
    state.counters["enters/frame"] =
        benchmark::Counter(static_cast<double>(h.cutter->enters), benchmark::Counter::kAvgIterations);
    state.counters["pairs"] = static_cast<double>(h.world->system<engine::Physics2D>().pairCount());
}

// The tip wanders a little each frame in the middle of the grid, touching a box or two.
void BM_TipOverRestingBoxes(benchmark::State& state) {
    Head h(static_cast<int>(state.range(0)), 0.1f, 0.08f, {0.05f, 0.05f});
    const float c = h.extent * 0.5f;
    float t = 0.0f;
    for (auto _ : state) {
        t += 0.05f;
        h.tip->transform().setLocalPosition({c + 0.3f * std::cos(t), c + 0.3f * std::sin(t), 0.0f});
        h.world->frame(1.0 / 60.0);
    }
    report(state, h);
}
BENCHMARK(BM_TipOverRestingBoxes)->Arg(1000)->Arg(10000)->Arg(100000);

// 400 boxes in a 20 x 20 grid; a wide tip sweeps across and back, entering and leaving a column
// of boxes every frame.
void BM_TipSweepsAcross400Boxes(benchmark::State& state) {
    Head h(400, 0.25f, 0.2f, {0.3f, 2.0f});
    float x = 0.0f;
    float dx = 0.07f;
    for (auto _ : state) {
        x += dx;
        if (x < 0.0f || x > h.extent) dx = -dx;
        h.tip->transform().setLocalPosition({x, h.extent * 0.5f, 0.0f});
        h.world->frame(1.0 / 60.0);
    }
    report(state, h);
}
BENCHMARK(BM_TipSweepsAcross400Boxes);

// The same head with nothing moving: what resting colliders cost per frame.
void BM_RestingFrame(benchmark::State& state) {
    Head h(static_cast<int>(state.range(0)), 0.1f, 0.08f, {0.05f, 0.05f});
    for (auto _ : state) h.world->frame(1.0 / 60.0);
    report(state, h);
}
BENCHMARK(BM_RestingFrame)->Arg(1000)->Arg(100000);

}  // namespace
