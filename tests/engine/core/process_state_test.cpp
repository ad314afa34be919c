// Process-wide values: a scene singleton is kept once found, reads as empty once its component or
// world is gone, and every value returns to its first value on ProcessState::resetAll().

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/process_state.h"
#include "engine/core/scene_singleton.h"
#include "engine/core/world_ref.h"
#include "support/probe.h"
#include "support/test_world.h"

namespace {

using testing_support::Probe;
using testing_support::TestWorld;

engine::SceneSingleton<Probe> probeInstance;
engine::ProcessValue<int> counter{5};
engine::ProcessValue<std::string> label{std::string("first")};
engine::ProcessValue<engine::WorldRef> clock{engine::WorldRef{}};

const char* kScene = R"({"objects": [
    {"name": "Off", "active": false, "components": [{"type": "Probe", "label": "off"}]},
    {"name": "A", "components": [{"type": "Probe", "label": "a"}]},
    {"name": "B", "components": [{"type": "Probe", "label": "b"}]}]})";

TEST(SceneSingletons, FindTheFirstActiveComponentAndKeepItUntilItIsGone) {
    TestWorld w{testing_support::registerProbe};
    ASSERT_EQ(w.loadText(kScene), "");
    EXPECT_EQ(probeInstance.get(), nullptr);  // get() never searches

    Probe* a = probeInstance.find(*w.world);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->label, "a");
    probeInstance = w.world->findByPath("B")->getComponent<Probe>();
    EXPECT_EQ(probeInstance.find(*w.world)->label, "b");  // a kept one wins over the search

    w.world->findByPath("B")->destroy();
    w.frames(1);
    EXPECT_FALSE(probeInstance);
    EXPECT_EQ(probeInstance.find(*w.world)->label, "a");
}

TEST(SceneSingletons, ReadAsEmptyOnceTheirWorldIsGone) {
    {
        TestWorld first{testing_support::registerProbe};
        ASSERT_EQ(first.loadText(kScene), "");
        ASSERT_NE(probeInstance.find(*first.world), nullptr);
        clock = engine::WorldRef(first.world.get());
        EXPECT_EQ(clock.get(), first.world.get());
    }
    TestWorld second{testing_support::registerProbe};  // may reuse the first world's address
    ASSERT_EQ(second.loadText(R"({"objects": [{"name": "C"}]})"), "");
    EXPECT_EQ(probeInstance.get(), nullptr);
    EXPECT_EQ(clock.get(), nullptr);
}

TEST(SceneSingletons, AreNeverFoundInAWorldTheirComponentIsNotIn) {
    TestWorld first{testing_support::registerProbe};
    TestWorld second{testing_support::registerProbe};
    ASSERT_EQ(first.loadText(kScene), "");
    ASSERT_EQ(second.loadText(R"({"objects": [{"name": "C"}]})"), "");
    Probe* a = probeInstance.find(*first.world);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(probeInstance.find(*second.world), nullptr);  // none there: the first world's is not it
    EXPECT_EQ(probeInstance.get(), a);                      // and is still kept

    ASSERT_EQ(second.loadText(R"({"objects": [{"name": "D", "components": [{"type": "Probe", "label": "d"}]}]})"), "");
    EXPECT_EQ(probeInstance.find(*second.world)->label, "d");
    EXPECT_EQ(probeInstance.find(*second.world)->label, "d");  // kept from then on
    EXPECT_EQ(probeInstance.find(*first.world), a);
}

TEST(ProcessValues, ReturnToTheirFirstValuesOnReset) {
    TestWorld w{testing_support::registerProbe};
    ASSERT_EQ(w.loadText(kScene), "");
    counter = 9;
    *label += " changed";
    probeInstance.find(*w.world);
    clock = engine::WorldRef(w.world.get());

    engine::ProcessState::resetAll();
    EXPECT_EQ(*counter, 5);
    EXPECT_EQ(*label, "first");
    EXPECT_EQ(probeInstance.get(), nullptr);
    EXPECT_EQ(clock.get(), nullptr);
    counter = 6;
    engine::ProcessState::resetAll();  // the first value survives a reset
    EXPECT_EQ(*counter, 5);
}

}  // namespace
