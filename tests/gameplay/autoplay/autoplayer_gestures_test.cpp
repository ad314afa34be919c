// The built-in player working targets as their tip says: staying on zones until they are done or
// taking turns between them, going over and off a target until it is done, and passing a row of
// zones in the tip's order rather than nearest first. The tip is the scene's TipTargets; the zones
// listen for its tag with TriggerEvents, as a level's zones do.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "gameplay/autoplay/autoplayer.h"
#include "gameplay/register_gameplay_types.h"
#include "gameplay/tools/ui_drag_object.h"
#include "support/test_world.h"

namespace {

std::vector<std::string> gEntries;  // names of the zones entered, in order

// A zone's work: done after `seconds` of the tip inside it or after `entries` entries; then it turns
// its collider off (so its tip stops listing it), and the last one retires the tool.
class Work : public engine::Component {
public:
    static void bind(engine::TypeBuilder<Work>& t) {
        t.field("seconds", &Work::seconds);
        t.field("entries", &Work::entries);
        t.field("tool", &Work::tool);
    }
    float seconds = 0.0f;
    int entries = 0;
    engine::ObjectRef tool;
    float inside = 0.0f;
    int entered = 0;

protected:
    void onTriggerEnter2D(engine::Collider2D& other) override {
        if (!other.gameObject().compareTag("Wand")) return;
        gEntries.push_back(gameObject().name());
        if (entries > 0 && ++entered >= entries) finish();
    }
    void onTriggerStay2D(engine::Collider2D& other) override {
        if (!other.gameObject().compareTag("Wand") || seconds <= 0.0f) return;
        inside += world().time().deltaTime;
        if (inside >= seconds) finish();
    }

private:
    void finish() {
        getComponent<engine::BoxCollider2D>()->setEnabled(false);
        for (const auto& z : gameObject().parent()->children())
            if (z->getComponent<engine::BoxCollider2D>()->enabled()) return;
        if (engine::GameObject* t = tool.get()) t->getComponent<gameplay::UIDragObject>()->destroy();
    }
};

std::string level(const std::string& tip, const std::string& zones) {
    return R"({"templates": {"Zone": {"name": "Zone", "components": [
        {"type": "Image", "size": [0.6, 0.6], "raycastTarget": false},
        {"type": "BoxCollider2D", "size": [0.6, 0.6], "isTrigger": true},
        {"type": "TriggerEvents", "Tag": "Wand"},
        {"type": "Work", "tool": "Wand"}]}},
      "objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
        {"name": "Zones", "children": [)" +
           zones + R"(]},
        {"name": "Wand", "position": [6, 3], "components": [
          {"type": "Image", "size": [0.8, 0.8]}, {"type": "BoxCollider2D", "size": [0.8, 0.8]},
          {"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "ToolController"}, {"type": "UIDragObject"}],
         "children": [{"name": "Tip", "tag": "Wand", "position": [0, -0.6], "components": [
           {"type": "BoxCollider2D", "size": [0.2, 0.2], "isTrigger": true},
           {"type": "TipTargets", )" +
           tip + R"(}]}]}]})";
}

class Gestures : public ::testing::Test {
protected:
    void SetUp() override { gEntries.clear(); }
    /// Loads, plays until the wand is retired (or `limit` seconds), returns the seconds taken.
    double play(const std::string& tip, const std::string& zones, double limit = 60.0) {
        EXPECT_EQ(w.loadText(level(tip, zones)), "");
        w.world->system<gameplay::Autoplayer>().start();
        engine::GameObject* wand = w.world->findByPath("Wand");
        while (wand->getComponent<gameplay::UIDragObject>() && w.world->time().unscaledTime < limit) w.frames(1);
        return w.world->time().unscaledTime;
    }
    testing_support::TestWorld w{[](engine::TypeRegistry& r) {
        gameplay::registerGameplayTypes(r);
        r.add<Work>("Work");
    }};
};

TEST_F(Gestures, StaysOnEachZoneUntilItsWorkIsDone) {
    const double took =
        play(R"("Gesture": "Dwell")",
             R"({"template": "Zone", "name": "A", "position": [-2, 0], "fields": {"Work": {"seconds": 1.5}}},
                                {"template": "Zone", "name": "B", "position": [2, 0], "fields": {"Work": {"seconds": 1.5}}})");
    EXPECT_LT(took, 10.0);
    EXPECT_EQ(gEntries.size(), 2u);  // one stay each, no leaving and coming back
}

TEST_F(Gestures, StaysForTheTipsTimeAndTakesTurnsUntilEveryZoneIsDone) {
    // Each zone needs 2 s but the tip stays only 0.8 s at a time: the stays alternate.
    const double took =
        play(R"("Gesture": "Dwell", "Seconds": 0.8)",
             R"({"template": "Zone", "name": "A", "position": [-2, 0], "fields": {"Work": {"seconds": 2.0}}},
                                {"template": "Zone", "name": "B", "position": [2, 0], "fields": {"Work": {"seconds": 2.0}}})");
    EXPECT_LT(took, 20.0);
    ASSERT_GE(gEntries.size(), 4u);
    EXPECT_NE(gEntries[0], gEntries[1]);
    EXPECT_NE(gEntries[1], gEntries[2]);
}

TEST_F(Gestures, GoesOverAndOffATargetUntilItIsDone) {
    const double took =
        play(R"("Gesture": "Passes", "Seconds": 0.2)",
             R"({"template": "Zone", "name": "Lock", "position": [0, 0], "fields": {"Work": {"entries": 3}}})");
    EXPECT_LT(took, 10.0);
    EXPECT_EQ(gEntries, (std::vector<std::string>{"Lock", "Lock", "Lock"}));
}

TEST_F(Gestures, PassesOrderedZonesInSceneOrderNotNearestFirst) {
    // Zone 1 lies farthest from the wand, zone 3 nearest; each counts on its first entry.
    play(R"("Ordered": true)",
         R"({"template": "Zone", "name": "Z1", "position": [-3, -2], "fields": {"Work": {"entries": 1}}},
                                  {"template": "Zone", "name": "Z2", "position": [-3, 0], "fields": {"Work": {"entries": 1}}},
                                  {"template": "Zone", "name": "Z3", "position": [-3, 2], "fields": {"Work": {"entries": 1}}})");
    EXPECT_EQ(gEntries, (std::vector<std::string>{"Z1", "Z2", "Z3"}));
}

}  // namespace
