// A cut-hair bit falls and hides exactly as the same picture under a dynamic Rigidbody2D with a
// half-second PlayForSeconds did: the same place every frame, hidden on the same frame, still while
// the game is paused, and the same again each time the bit is shown anew. As in the game, bit and
// body are shown by a trigger notification, in the middle of a frame's physics step.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"
#include "gameplay/shave/shave_test_support.h"

namespace {

using gameplay_test::object;

/// Shows its targets when something enters its trigger, as a tip shows a cut hair's bit.
class ShowOnTouch : public engine::Component {
public:
    static void bind(engine::TypeBuilder<ShowOnTouch>&) {}
    void onTriggerEnter2D(engine::Collider2D&) override {
        for (engine::GameObject* o : targets) o->setActive(true);
    }
    std::vector<engine::GameObject*> targets;
};

// "Body0" and "Body1" are the picture as a body moved it (a fresh one for each cut), "Bit" the
// pooled bit; all start inactive at the same place under a rotated, scaled parent.
constexpr const char* kScene = R"({"templates": {
    "Body": {"name": "Body", "active": false, "position": [1.2, -0.7], "components": [
      {"type": "Rigidbody2D", "gravityScale": 0.6},
      {"type": "PlayForSeconds", "seconds": 0.5, "hideWhenPlayed": true}]}},
  "objects": [
  {"name": "Face", "position": [0.3, 0.2], "rotation": [0, 0, 20], "scale": 1.5, "children": [
    {"template": "Body", "name": "Body0"},
    {"template": "Body", "name": "Body1"},
    {"name": "Bit", "active": false, "position": [1.2, -0.7], "components": [
      {"type": "CutHairFall", "gravityScale": 0.6, "seconds": 0.5}]}]},
  {"name": "Zone", "position": [5, 5], "components": [
    {"type": "BoxCollider2D", "size": [0.2, 0.2], "isTrigger": true}, {"type": "ShowOnTouch"}]},
  {"name": "Tip", "position": [-5, 5], "components": [
    {"type": "BoxCollider2D", "size": [0.2, 0.2], "isTrigger": true},
    {"type": "Rigidbody2D", "bodyType": "Kinematic"}]}]})";

struct Step {
    double seconds;   // of the frame
    float timeScale;  // for the frame
};

TEST(CutHairFall, FallsAndHidesAsAFreeBodyDidFrameByFrame) {
    const std::vector<Step> steady(40, {1.0 / 60.0, 1.0f});
    std::vector<Step> paused(10, {1.0 / 60.0, 1.0f});
    paused.insert(paused.end(), 20, {1.0 / 60.0, 0.0f});
    paused.insert(paused.end(), 30, {1.0 / 60.0, 1.0f});
    std::vector<Step> uneven;
    for (int i = 0; i < 12; ++i) uneven.push_back({i % 3 == 0 ? 0.1 : 1.0 / 45.0, 1.0f});  // long frames split
    const struct {
        const char* what;
        std::vector<Step> steps;
    } cases[] = {
        {"steady frames of 1/60 s", steady},
        {"a pause in the middle stands both still", paused},
        {"long and uneven frames", uneven},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TestWorld w([](engine::TypeRegistry& r) {
            shave_test::registerTypes(r);
            r.add<ShowOnTouch>("ShowOnTouch");
        });
        ASSERT_EQ(w.loadText(kScene), "");
        w.frames(1);
        engine::GameObject& bit = object(*w.world, "Face/Bit");
        engine::GameObject& tip = object(*w.world, "Tip");
        auto& zone = *object(*w.world, "Zone").getComponent<ShowOnTouch>();
        // Twice: the second showing is the pool's reuse of a bit whose first fall is done, beside
        // a fresh body.
        for (int showing = 0; showing < 2; ++showing) {
            SCOPED_TRACE(showing == 0 ? "first showing" : "shown again");
            engine::GameObject& body = object(*w.world, "Face/Body" + std::to_string(showing));
            zone.targets = {&body, &bit};
            bit.transform().setLocalPosition({1.2f, -0.7f, 0.0f});
            tip.transform().setPosition({5.0f, 5.0f, 0.0f});
            for (size_t i = 0; i < c.steps.size(); ++i) {
                w.world->setTimeScale(c.steps[i].timeScale);
                w.world->frame(c.steps[i].seconds);
                if (i == 0) {
                    ASSERT_TRUE(bit.activeSelf() && body.activeSelf()) << "shown by the touch";
                }
                ASSERT_EQ(bit.activeSelf(), body.activeSelf()) << "frame " << i;
                if (!bit.activeSelf()) break;
                const engine::Vec3 a = body.transform().position(), b = bit.transform().position();
                EXPECT_FLOAT_EQ(b.x, a.x) << "frame " << i;
                EXPECT_FLOAT_EQ(b.y, a.y) << "frame " << i;
            }
            tip.transform().setPosition({-5.0f, 5.0f, 0.0f});
            w.world->setTimeScale(1.0f);
            w.runFor(1.0);
            EXPECT_FALSE(bit.activeSelf());
        }
    }
}

}  // namespace
