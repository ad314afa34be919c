// Adding a component by type: a registered type is attached and woken at once on an active
// object; a type nobody registered fails in every build with null and an error line that names it,
// leaving the object as it was.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "support/probe.h"
#include "support/test_world.h"

namespace {

class Unregistered : public engine::Component {};

TEST(AddComponent, AnUnregisteredTypeFailsCleanlyWithItsNameInTheError) {
    testing_support::TestWorld w{testing_support::registerProbe};
    engine::GameObject& o = w.world->createObject("Tray");

    EXPECT_EQ(o.addComponent<Unregistered>(), nullptr);
    EXPECT_TRUE(o.components().empty());
    EXPECT_TRUE(w.console.has(
        "object 'Tray': cannot add a (anonymous namespace)::Unregistered, its component type is not registered"));

    testing_support::Probe::journal().clear();
    testing_support::Probe* probe = o.addComponent<testing_support::Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(o.components().size(), 1u);
    EXPECT_EQ(testing_support::Probe::journal().front(), probe->label + ".awake");
    w.frames(1);
}

}  // namespace
