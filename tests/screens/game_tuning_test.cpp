// The game's tunable values through the layer's start-up: registered with their in-app defaults,
// read back once the remote values are in, an out-of-range one kept at its default.

#include <gtest/gtest.h>

#include "../monetization/startup_world.h"
#include "screens/game_tuning.h"

namespace {

TEST(GameTuning, ARemoteValueInRangeIsTakenAndOneOutOfRangeKeepsTheDefault) {
    const struct {
        const char* served;  // nothing: the server does not set the key
        int expected;
    } cases[] = {{nullptr, 60}, {"12", 12}, {"99999", 60}, {"4", 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.served ? c.served : "unset");
        monetization_test::StartupWorld::Setup setup;
        if (c.served) setup.remoteTemplate = monetization_test::templateWith(monetization_test::param("GameIdleOfferSeconds", c.served));
        monetization_test::StartupWorld s(setup);
        snipwell::registerGameTuning(s.facade());
        EXPECT_FALSE(snipwell::tunedValue(snipwell::kIdleOfferSeconds).has_value());
        s.initVantrel();
        s.run(3.0);
        EXPECT_EQ(s.firebase().defaults.count("GameIdleOfferSeconds"), 1u);
        EXPECT_EQ(snipwell::tunedValue(snipwell::kIdleOfferSeconds), c.expected);
        EXPECT_EQ(s.logged("Game value GameIdleOfferSeconds = 99999 is outside 5 to 3600; keeping 60"),
                  c.served && std::string(c.served) == "99999");
    }
}

}  // namespace
