// Objects that play for a while each time they are shown: the activity-complete marker hides itself
// so that it can show again, the celebration reports its end, and game time can stand still.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "screens/register_screen_types.h"
#include "support/probe.h"
#include "support/test_world.h"

namespace {

using testing_support::Probe;
using Journal = std::vector<std::string>;

// Loads a small scene from JSON in which two PlayForSeconds objects ping a Probe on the Level
// object when their time is up. The probe's journal therefore counts finished plays. Both
// component types must be registered before the text is loaded, which the world does through this
// function.
void registerTypes(engine::TypeRegistry& r) {
    snipwell::registerScreenTypes(r);
    testing_support::registerProbe(r);
}

class PlayingForSeconds : public ::testing::Test {
protected:
    void SetUp() override {
        Probe::journal().clear();
        // Set before the load so that the probe made there signs its entries "level", as in
        // "level.Ping".
        Probe::nextLabel() = "level";
        ASSERT_EQ(w.loadText(R"({"objects": [
            {"name": "Level", "components": [{"type": "Probe"}]},
            {"name": "Marker", "active": false, "components": [{"type": "PlayForSeconds", "seconds": 1.0,
                "hideWhenPlayed": true, "onPlayed": [{"target": "Level", "component": "Probe", "method": "Ping"}]}]},
            {"name": "RealTime", "active": false, "components": [{"type": "PlayForSeconds", "seconds": 0.5,
                "ignoreTimeScale": true, "onPlayed": [{"target": "Level", "component": "Probe", "method": "Ping"}]}]}
        ]})"),
                  "");
        w.frames(1);
        // Drops whatever the probe logged during loading and the first frame, leaving only pings
        // to count.
        Probe::journal().clear();
    }
    // The path must exist, since the pointer is dereferenced unchecked.
    engine::GameObject& object(const char* path) { return *w.world->findByPath(path); }

    testing_support::TestWorld w{registerTypes};
};

TEST_F(PlayingForSeconds, TheMarkerHidesAfterItsPlayAndShowsAgain) {
    for (int show = 0; show < 2; ++show) {
        SCOPED_TRACE(show);
        object("Marker").setActive(true);
        w.runFor(0.95);
        EXPECT_TRUE(object("Marker").activeSelf());
        w.runFor(0.1);
        EXPECT_FALSE(object("Marker").activeSelf());
        // The journal is not cleared between shows, so it holds one entry after the first and two
        // after the second.
        EXPECT_EQ(Probe::journal().size(), static_cast<size_t>(show + 1));
    }
}

TEST_F(PlayingForSeconds, HidingEarlyCutsThePlayShort) {
    object("Marker").setActive(true);
    w.runFor(0.5);
    object("Marker").setActive(false);
    // Far more than the half second that was left, so a play still running while hidden would have
    // pinged.
    w.runFor(2.0);
    EXPECT_TRUE(Probe::journal().empty());
}

TEST_F(PlayingForSeconds, GameTimeStandsStillAtTimeScaleZeroRealTimeDoesNot) {
    object("Marker").setActive(true);
    object("RealTime").setActive(true);
    w.world->setTimeScale(0.0f);
    w.runFor(2.0);
    EXPECT_TRUE(object("Marker").activeSelf());
    EXPECT_EQ(Probe::journal(), (Journal{"level.Ping"}));  // the real-time one only
    EXPECT_TRUE(object("RealTime").activeSelf());          // it does not hide
    w.world->setTimeScale(1.0f);
    // Marker needs its full second here because none passed at scale 0. RealTime stays active
    // throughout without pinging again, so the total is two.
    w.runFor(1.05);
    EXPECT_FALSE(object("Marker").activeSelf());
    EXPECT_EQ(Probe::journal().size(), 2u);
}

}  // namespace
