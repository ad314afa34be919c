// Copies of built objects (what a pool makes its objects from): the whole subtree with names, tags,
// activity, local places and every component's enabled flag and scene fields as they stand,
// woken as a fresh build would be; refused, with nothing made, where a field refers to objects.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/reflect/type_builder.h"
#include "engine/scene/prefab.h"
#include "engine/ui/image.h"
#include "support/probe.h"
#include "support/test_world.h"

namespace {

// One list shared by all Counter objects, in call order. It outlives each world, so a test clears
// it before the step it wants to observe.
std::vector<std::string>& hooks() {
    static std::vector<std::string> h;
    return h;
}

// Records its wake-up calls under its label. As the label is itself a scene field, an entry such
// as "bit.awake" also shows that the fields were filled in before awake ran.
class Counter : public engine::Component {
public:
    // Only members bound here can be set from the scene text and carried into a copy; seen is left
    // out on purpose of the check on it below.
    static void bind(engine::TypeBuilder<Counter>& t) {
        t.field("label", &Counter::label);
        t.field("step", &Counter::step);
        t.field("marks", &Counter::marks);
    }
    std::string label;
    float step = 0.0f;
    std::vector<int> marks;
    int seen = 0;  // worked out in play, not a field

protected:
    void awake() override { hooks().push_back(label + ".awake"); }
    void onEnable() override { hooks().push_back(label + ".onEnable"); }
};

// Bit is the object to copy, with a disabled collider and an inactive child to show that both
// flags are kept. Linked has a Probe whose target names another object, which is the case that
// copying refuses.
constexpr const char* kScene = R"({"objects": [
  {"name": "Pool", "children": [
    {"name": "Bit", "tag": "Player", "position": [1, 2, 3], "rotation": [0, 0, 30], "scale": [2, 3],
     "components": [
       {"type": "Image", "size": [0.5, 0.25], "color": [1, 0, 0, 0.5], "fillAmount": 0.3},
       {"type": "BoxCollider2D", "size": [0.2, 0.4], "isTrigger": true, "enabled": false},
       {"type": "Counter", "label": "bit", "step": 1.5, "marks": [1, 2]}],
     "children": [
       {"name": "Shadow", "active": false, "components": [{"type": "Counter", "label": "shadow"}]}]}]},
  {"name": "Linked", "components": [{"type": "Probe", "target": "Pool"}]}]})";

TEST(ObjectCopy, ACopyIsTheOriginalAsItStandsWokenLikeAFreshBuild) {
    testing_support::TestWorld w([](engine::TypeRegistry& r) {
        testing_support::registerProbe(r);
        r.add<Counter>("Counter");
    });
    ASSERT_EQ(w.loadText(kScene), "");
    engine::GameObject& pool = *w.world->findByPath("Pool");
    engine::GameObject& bit = *w.world->findByPath("Pool/Bit");
    // Not a bound field, so the copy must show 0 and not this 9.
    bit.getComponent<Counter>()->seen = 9;
    bit.getComponent<Counter>()->step = 2.5f;  // changed in play: the copy takes it as it stands
    hooks().clear();

    for (const bool active : {true, false}) {
        SCOPED_TRACE(active ? "made active" : "made hidden");
        // Drops the entries of the previous round, so that each round sees only its own copy being
        // woken.
        hooks().clear();
        engine::GameObject* copy = engine::copyObject(bit, pool, active);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->parent(), &pool);
        // Copies are added at the end of the parent's children. The first round's copy stays in
        // place, so the second has to come after it.
        EXPECT_EQ(pool.children().back().get(), copy);
        EXPECT_EQ(copy->name(), "Bit");
        EXPECT_EQ(copy->tag(), "Player");
        // The flag comes from the argument and not from the original, which is active in both
        // rounds.
        EXPECT_EQ(copy->activeSelf(), active);
        const engine::Transform& t = copy->transform();
        EXPECT_EQ(t.localPosition(), bit.transform().localPosition());
        EXPECT_EQ(t.localEulerAngles(), bit.transform().localEulerAngles());
        EXPECT_EQ(t.localScale(), bit.transform().localScale());

        const auto* image = copy->getComponent<engine::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->size(), (engine::Vec2{0.5f, 0.25f}));
        EXPECT_FLOAT_EQ(image->fillAmount(), 0.3f);
        EXPECT_FLOAT_EQ(image->color.a, 0.5f);
        const auto* box = copy->getComponent<engine::BoxCollider2D>();
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->enabled());
        EXPECT_TRUE(box->isTrigger);
        EXPECT_EQ(box->size, (engine::Vec2{0.2f, 0.4f}));
        const auto* counter = copy->getComponent<Counter>();
        ASSERT_NE(counter, nullptr);
        // The copy needs a component of its own; sharing the original's would pass the value
        // checks below.
        EXPECT_NE(counter, bit.getComponent<Counter>());
        EXPECT_EQ(counter->label, "bit");
        // The scene text says 1.5, so 2.5 proves that the value was read from the live object and
        // not from the scene.
        EXPECT_FLOAT_EQ(counter->step, 2.5f);
        EXPECT_EQ(counter->marks, (std::vector<int>{1, 2}));
        EXPECT_EQ(counter->seen, 0) << "what a component works out in play is its own";

        ASSERT_EQ(copy->childCount(), 1u);
        EXPECT_EQ(copy->child(0)->name(), "Shadow");
        EXPECT_FALSE(copy->child(0)->activeSelf());
        // Shadow has a Counter too, but its object is inactive, so no entry of its own may appear,
        // even when the copy is made active.
        const std::vector<std::string> woken = {"bit.awake", "bit.onEnable"};
        EXPECT_EQ(hooks(), active ? woken : std::vector<std::string>{});
        if (!active) {
            // A copy made hidden has run no hooks so far. Its first activation runs awake and then
            // onEnable, the same pair in the same order as for one made active.
            copy->setActive(true);
            EXPECT_EQ(hooks(), woken);
        }
    }

    // Counted after both copies were made, so the comparison below covers the refused copy alone.
    const size_t objects = w.world->objectCount();
    engine::GameObject& linked = *w.world->findByPath("Linked");
    EXPECT_EQ(engine::copyObject(linked, pool, true), nullptr) << "a field referring to objects";
    // A null result is not enough: an object made before the refusal and left in the world would
    // raise this count.
    EXPECT_EQ(w.world->objectCount(), objects) << "nothing made";
}

}  // namespace
