// Per-frame cost of 2D physics with a tool tip moving over a head of resting trigger boxes: the
// frame must cost about the same whatever the number of boxes that do not move, a live trigger
// pair must cost little, and a frame in steady state must not touch the heap.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/app/headless_app.h"
#include "engine/base/console.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/reflect/type_registry.h"

#include "alloc_counter.h"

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

/// A tool that also wants to hear every frame it keeps touching something.
class StayCounter : public engine::Component {
public:
    static void bind(engine::TypeBuilder<StayCounter>&) {}
    void onTriggerStay2D(engine::Collider2D&) override { ++stays; }
    long stays = 0;
};

struct Head {
    Head(int boxes, float spacing, float boxSize, engine::Vec2 tipSize) {
        engine::registerEngineTypes(registry);
        registry.add<Cutter>("Cutter");
        registry.add<StayCounter>("StayCounter");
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

namespace {

// The shave level's beard: 0.12 boxes, 0.12 apart in a row and 0.103 between rows, and the
// machine's 1.0 x 0.4 tip, which covers about 40 of them.
constexpr engine::Vec2 kHairSize{0.12f, 0.12f};
constexpr engine::Vec2 kBeardSpacing{0.12f, 0.103f};
constexpr engine::Vec2 kMachineTip{1.0f, 0.4f};
constexpr int kBeardColumns = 26;
constexpr int kBeardRows = 10;  // 260 hairs, the full beard's count

struct ToolRig {
    engine::GameObject* tool = nullptr;  // what the pointer drags
    engine::GameObject* tip = nullptr;
    Cutter* cutter = nullptr;
};

/// A level-sized scene: a beard of resting triggers with a few patches of other targets, scenery
/// without colliders, and five tools built as the shave level builds them (a kinematic body, a
/// grab collider kept out of pairs, a trigger tip on a child).
struct ShaveScene {
    explicit ShaveScene(int scenery) {
        engine::registerEngineTypes(registry);
        registry.add<Cutter>("Cutter");
        registry.add<StayCounter>("StayCounter");
        console.setEcho(false);
        world = std::make_unique<engine::World>(registry, engine::WorldServices{&console, &app, nullptr});
        engine::GameObject& level = world->createObject("Level");
        for (int i = 0; i < scenery; ++i) world->createObject("Scenery", &level);
        engine::GameObject& beard = world->createObject("Beard", &level);
        beard.transform().setLocalPosition({-1.5f, -1.0f, 0.0f});
        for (int row = 0; row < kBeardRows; ++row)
            for (int column = 0; column < kBeardColumns; ++column)
                addTrigger(beard,
                           {kBeardSpacing.x * static_cast<float>(column), kBeardSpacing.y * static_cast<float>(row)},
                           kHairSize);
        for (int i = 0; i < 17; ++i) addTrigger(level, {-1.6f + 0.2f * static_cast<float>(i), -0.5f}, {0.5f, 0.4f});
        for (int i = 0; i < 4; ++i) addTrigger(level, {-1.0f + 0.6f * static_cast<float>(i), 0.4f}, {0.6f, 0.5f});
        const engine::Vec2 grabs[] = {{1.5f, 3.0f}, {1.4f, 3.0f}, {1.3f, 3.0f}, {0.9f, 2.6f}, {1.4f, 2.6f}};
        const engine::Vec2 tips[] = {kMachineTip, {0.7f, 0.5f}, {1.0f, 0.25f}, {0.2f, 0.2f}, {0.6f, 0.4f}};
        for (int i = 0; i < 5; ++i) {
            ToolRig& r = tools[static_cast<size_t>(i)];
            r.tool = &world->createObject("Tool", &level);
            r.tool->transform().setLocalPosition({4.3f + 0.9f * static_cast<float>(i), 1.9f, 0.0f});
            auto& grab = *r.tool->addComponent<engine::BoxCollider2D>();
            grab.size = grabs[i];
            grab.layerMask = 0;
            r.tool->addComponent<engine::Rigidbody2D>()->setBodyType(engine::BodyType2D::Kinematic);
            r.tip = &world->createObject("Tip", r.tool);
            r.tip->transform().setLocalPosition({0.0f, 1.2f, 0.0f});
            auto& tip = *r.tip->addComponent<engine::BoxCollider2D>();
            tip.size = tips[i];
            tip.isTrigger = true;
            r.cutter = r.tip->addComponent<Cutter>();
        }
        world->frame(1.0 / 60.0);
        world->frame(1.0 / 60.0);
    }

    void addTrigger(engine::GameObject& parent, engine::Vec2 at, engine::Vec2 size) {
        engine::GameObject& o = world->createObject("Target", &parent);
        o.transform().setLocalPosition({at.x, at.y, 0.0f});
        auto& box = *o.addComponent<engine::BoxCollider2D>();
        box.size = size;
        box.isTrigger = true;
    }

    /// Puts the machine's tip at `tip` (world units) by moving its tool.
    void placeMachineTip(engine::Vec2 tip) { tools[0].tool->transform().setPosition({tip.x, tip.y - 1.2f, 0.0f}); }

    engine::TypeRegistry registry;
    engine::Console console;
    engine::HeadlessApp app{console, 1};
    std::unique_ptr<engine::World> world;
    std::array<ToolRig, 5> tools;
};

/// Live pairs summed over the measured frames and heap allocations in them, as per-frame and
/// per-pair figures. The per-pair time is the whole frame's time divided by the live pairs.
struct FrameTally {
    explicit FrameTally(engine::World& w) : world(w), allocationsBefore(bench::allocationCount()) {}
    void frameDone() { livePairs += world.system<engine::Physics2D>().pairCount(); }
    void report(benchmark::State& state) const {
        const double allocations = static_cast<double>(bench::allocationCount() - allocationsBefore);
        const auto n = static_cast<double>(state.iterations());
        state.counters["pairs"] = static_cast<double>(livePairs) / n;
        state.counters["allocs/frame"] = allocations / n;
        state.counters["time/pair"] = benchmark::Counter(static_cast<double>(livePairs),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
    engine::World& world;
    uint64_t allocationsBefore;
    size_t livePairs = 0;
};

// The machine's tip sweeps to and fro along the beard, a little lower each pass, entering and
// leaving a few hairs a frame while about 40 stay under it. With range(0) set the tip also
// listens for stays.
void BM_TipSweepsBeard(benchmark::State& state) {
    ShaveScene scene(0);
    if (state.range(0)) scene.tools[0].tip->addComponent<StayCounter>();
    const float width = kBeardSpacing.x * static_cast<float>(kBeardColumns);
    float x = 0.0f;
    float dx = 0.02f;
    int frame = 0;
    auto move = [&] {
        x += dx;
        if (x < 0.0f || x > width) dx = -dx;
        const float y = 0.2f + 0.5f * (0.5f + 0.5f * std::sin(static_cast<float>(++frame) * 0.002f));
        scene.placeMachineTip({-1.5f + x, -1.0f + y});
        scene.world->frame(1.0 / 60.0);
    };
    // A whole cycle of the path first (about 3,100 frames), so that the measured frames are in
    // steady state: every hair touched before and the scratch storage at its high-water mark.
    for (int i = 0; i < 3200; ++i) move();
    FrameTally tally(*scene.world);
    for (auto _ : state) {
        move();
        tally.frameDone();
    }
    tally.report(state);
}
BENCHMARK(BM_TipSweepsBeard)->ArgName("listens")->Arg(0)->Arg(1);

// The tip held at `at` with the jitter of a resting finger: its live pairs are re-tested each
// frame and none ends.
void holdTip(benchmark::State& state, engine::Vec2 at) {
    ShaveScene scene(0);
    if (state.range(0)) scene.tools[0].tip->addComponent<StayCounter>();
    int frame = 0;
    auto move = [&] {
        const float jitter = (++frame % 2) ? 0.001f : -0.001f;
        scene.placeMachineTip({at.x + jitter, at.y});
        scene.world->frame(1.0 / 60.0);
    };
    for (int i = 0; i < 10; ++i) move();
    FrameTally tally(*scene.world);
    for (auto _ : state) {
        move();
        tally.frameDone();
    }
    tally.report(state);
}

// On the beard: the frame is the upkeep of about 50 pairs.
void BM_TipHeldOnBeard(benchmark::State& state) {
    holdTip(state, {0.03f, -0.5f});
}
BENCHMARK(BM_TipHeldOnBeard)->ArgName("listens")->Arg(0)->Arg(1);

// Beside the beard, touching nothing: the frame without pairs, so that the difference from the
// one above over its pair count is what a live pair costs.
void BM_TipHeldBesideBeard(benchmark::State& state) {
    holdTip(state, {3.5f, -0.5f});
}
BENCHMARK(BM_TipHeldBesideBeard)->ArgName("listens")->Arg(0);

// A scene the size of the shave level (about 600 objects) with the machine shaving its beard row
// by row, as the built-in player does.
void BM_ShaveLevelSizedScene(benchmark::State& state) {
    ShaveScene scene(300);
    const float width = kBeardSpacing.x * static_cast<float>(kBeardColumns);
    const float height = kBeardSpacing.y * static_cast<float>(kBeardRows);
    float x = 0.0f;
    float dx = 0.03f;
    float y = 0.0f;
    auto move = [&] {
        x += dx;
        if (x < 0.0f || x > width) {
            dx = -dx;
            y += 0.2f;
            if (y > height) y = 0.0f;
        }
        scene.placeMachineTip({-1.5f + x, -1.0f + y});
        scene.world->frame(1.0 / 60.0);
    };
    for (int i = 0; i < 700; ++i) move();  // the whole beard once, about 630 frames
    FrameTally tally(*scene.world);
    for (auto _ : state) {
        move();
        tally.frameDone();
    }
    tally.report(state);
    state.counters["objects"] = static_cast<double>(scene.world->objectCount());
}
BENCHMARK(BM_ShaveLevelSizedScene);

}  // namespace
