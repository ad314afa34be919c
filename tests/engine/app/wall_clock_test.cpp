// The device's UTC wall clock: the system's by default, and one that tests stand, set back and
// set forward as a user changing the device clock would.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/app/headless_app.h"
#include "engine/base/console.h"

namespace {

// Reads the system clock without going through the device, which gives the tests a reference to
// compare against.
int64_t systemNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

class WallClock : public ::testing::Test {
protected:
    WallClock() { console.setEcho(false); }
    engine::Console console;
    // Built with the console, so it is declared after it; members are destroyed in reverse order,
    // and the console outlives the app.
    engine::HeadlessApp app{console, 1};
    // The same object seen through the services interface: tests set the clock through app and
    // read it through device.
    engine::AppServices& device = app;
};

TEST_F(WallClock, ReadsTheSystemsUtcUntilSetAndAgainWhenHandedBack) {
    // The device's reading is bracketed by two direct ones, so before <= read <= after must hold
    // without any tolerance.
    const int64_t before = systemNowMs();
    const int64_t read = device.utcMilliseconds();
    EXPECT_GE(read, before);
    EXPECT_LE(read, systemNowMs());
    EXPECT_GT(read, int64_t{1'700'000'000'000});  // after November 2023: epoch milliseconds, not seconds

    app.setUtcMilliseconds(1'000);
    EXPECT_EQ(device.utcMilliseconds(), 1'000);
    app.useSystemClock();
    // A clock still standing at 1'000 would fail here, as it lies far below the earlier system
    // reading.
    EXPECT_GE(device.utcMilliseconds(), read);
}

TEST_F(WallClock, SetBackAndForward) {
    constexpr int64_t kNoon = 1'798'113'600'000;  // 2026-12-24 12:00 UTC
    struct Step {
        const char* what;
        int64_t by;
        int64_t expected;
    };
    // The steps add up, each starting where the last one ended. After the fourth the clock reads
    // -kNoon - 82'799'999, that is -1'798'196'399'999, so negative times must work too.
    const Step steps[] = {
        {"an hour forward", 3'600'000, kNoon + 3'600'000},
        {"a day back", -86'400'000, kNoon + 3'600'000 - 86'400'000},
        {"a millisecond forward", 1, kNoon + 3'600'000 - 86'400'000 + 1},
        {"before the epoch", -kNoon * 2, kNoon + 3'600'000 - 86'400'000 + 1 - kNoon * 2},
    };
    app.setUtcMilliseconds(kNoon);
    EXPECT_EQ(device.utcMilliseconds(), kNoon);
    EXPECT_DOUBLE_EQ(device.utcSeconds(), 1'798'113'600.0);
    for (const Step& s : steps) {
        app.advanceUtcMilliseconds(s.by);
        EXPECT_EQ(device.utcMilliseconds(), s.expected) << s.what;
        EXPECT_EQ(device.utcMilliseconds(), s.expected) << s.what << ": a set clock stands still";
    }
    app.setUtcMilliseconds(kNoon - 5'000);  // set back directly
    EXPECT_DOUBLE_EQ(device.utcSeconds(), 1'798'113'595.0);
}

TEST_F(WallClock, ReadOnOtherThreadsWhileTheMainThreadSetsIt) {
    // A set clock stands still, so starting at 0 makes the final reading equal the number of
    // one-millisecond advances.
    app.setUtcMilliseconds(0);
    std::atomic<bool> stop{false};
    std::atomic<bool> sawBackwards{false};
    std::vector<std::thread> readers;
    for (int t = 0; t < 3; ++t)
        readers.emplace_back([&] {
            // Each reader compares only its own successive readings; no order between threads is
            // assumed.
            int64_t last = device.utcMilliseconds();
            while (!stop) {
                const int64_t now = device.utcMilliseconds();
                if (now < last) sawBackwards = true;
                last = now;
            }
        });
    for (int i = 0; i < 20000; ++i) app.advanceUtcMilliseconds(1);
    stop = true;
    // The readers capture locals by reference, so they must be joined before the test ends, and
    // before the flag is judged.
    for (std::thread& r : readers) r.join();
    EXPECT_EQ(device.utcMilliseconds(), 20000);
    EXPECT_FALSE(sawBackwards);  // only advanced: every reader sees it move forward
}

}  // namespace
