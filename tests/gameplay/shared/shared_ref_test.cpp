// Static references into a world: empty once the target is destroyed, and never pointing into a
// world that is gone, even when several worlds come and go.

#include <gtest/gtest.h>

#include <memory>

#include "gameplay/shared/shared_ref.h"
#include "gameplay/shared/world_teardown.h"
#include "support/probe.h"
#include "support/test_world.h"

namespace {

using gameplay::SharedRef;
using testing_support::Probe;
using testing_support::TestWorld;

SharedRef<engine::GameObject> sharedObject;
SharedRef<Probe> sharedProbe;

TEST(SharedRefs, ReadEmptyOnceTheTargetIsDestroyed) {
    TestWorld w{testing_support::registerProbe};
    engine::GameObject& o = w.world->createObject("Tool");
    sharedObject = &o;
    sharedProbe = &o.addComponent<Probe>();
    EXPECT_EQ(sharedObject.get(), &o);
    EXPECT_EQ(sharedProbe->gameObject().name(), "Tool");
    o.destroy();
    w.frames(1);
    EXPECT_FALSE(sharedObject);
    EXPECT_FALSE(sharedProbe);
}

TEST(SharedRefs, LetGoOfTheirWorldWhenItIsTornDownAndOnlyThen) {
    auto first = std::make_unique<TestWorld>(testing_support::registerProbe);
    auto second = std::make_unique<TestWorld>(testing_support::registerProbe);
    engine::GameObject& a = first->world->createObject("A");
    engine::GameObject& b = second->world->createObject("B");

    sharedObject = &a;
    sharedProbe = &a.addComponent<Probe>();
    EXPECT_EQ(first->world->system<gameplay::WorldTeardown>().watchers(), 2u);
    // Moving to another world stops watching the first.
    sharedObject = &b;
    EXPECT_EQ(first->world->system<gameplay::WorldTeardown>().watchers(), 1u);

    first.reset();
    EXPECT_EQ(sharedObject.get(), &b) << "another world's teardown leaves it alone";
    EXPECT_FALSE(sharedProbe);
    // A world made now may reuse the freed memory and ids; the old reference must not see it.
    auto third = std::make_unique<TestWorld>(testing_support::registerProbe);
    third->world->createObject("C").addComponent<Probe>();
    EXPECT_FALSE(sharedProbe);

    second.reset();
    EXPECT_FALSE(sharedObject);
    sharedObject = nullptr;  // clearing an empty reference is harmless
    EXPECT_FALSE(sharedObject);
}

}  // namespace
