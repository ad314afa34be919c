#pragma once
// Application services without a device: links are recorded instead of opened, reachability is a
// setting, the wall clock is the system's until a test sets it, and everything else reports
// fixed, configurable values.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/random.h"
#include "engine/base/app_services.h"

namespace engine {

class Console;

class HeadlessApp : public AppServices {
public:
    HeadlessApp(Console& console, uint64_t seed);

    void quit() override { quitRequested_ = true; }
    void quitWithStatus(int exitStatus) override {
        quitRequested_ = true;
        exitStatus_ = exitStatus;
    }
    bool quitRequested() const override { return quitRequested_; }
    int exitStatus() const override { return exitStatus_; }
    bool openUrl(const std::string& url) override;

    std::string version() const override { return version_; }
    std::string deviceModel() const override { return deviceModel_; }
    std::string osDescription() const override { return osDescription_; }

    ScreenOrientation orientation() const override { return orientation_; }
    void setOrientation(ScreenOrientation o) override { orientation_ = o; }
    /// A window taller than wide is portrait, any other landscape left; nothing changes once the
    /// orientation is pinned (a device setting of the run).
    void followWindowShape(int width, int height) {
        if (!orientationPinned_)
            orientation_ = height > width ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
    }
    void pinOrientation(ScreenOrientation o) {
        orientation_ = o;
        orientationPinned_ = true;
    }
    InternetReachability internetReachability() const override { return reachability_; }
    void setInternetReachability(InternetReachability r) { reachability_ = r; }
    int sleepTimeout() const override { return sleepTimeout_; }
    void setSleepTimeout(int seconds) override { sleepTimeout_ = seconds; }

    Random& random() override { return random_; }
    /// The built-in table of the window's font, unless other metrics were set.
    const TextMetrics& textMetrics() const override;
    /// Measures texts with `metrics` (kept by the caller), or again with the table when null.
    void setTextMetrics(const TextMetrics* metrics) { textMetrics_ = metrics; }

    /// The system's clock, unless one was set or the clock follows a run. The clock may be read
    /// and set from any thread.
    int64_t utcMilliseconds() const override;
    /// From now on the clock reads `startMs` plus the run time last handed to setRunTime, so a run
    /// that plays minutes in milliseconds sees minutes pass. Setting or advancing the clock then
    /// moves it relative to the run; useSystemClock stops following.
    void followRunTime(int64_t startMs);
    /// The run's unscaled simulated time, in seconds.
    void setRunTime(double unscaledSeconds);
    /// Stands the clock at `ms` (earlier or later than now, as a user setting the device clock
    /// would); it stays there until set, advanced or handed back to the system.
    void setUtcMilliseconds(int64_t ms);
    /// Moves the clock by `ms` (negative: back); a system clock is first stood at its reading.
    void advanceUtcMilliseconds(int64_t ms);
    void useSystemClock();

    void setVersion(std::string v) { version_ = std::move(v); }
    void setDeviceModel(std::string m) { deviceModel_ = std::move(m); }
    void setOsDescription(std::string d) { osDescription_ = std::move(d); }
    /// Every link handed to openUrl, in order.
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

private:
    Console& console_;
    Random random_;
    bool quitRequested_ = false;
    int exitStatus_ = 0;
    std::string version_;
    std::string deviceModel_ = "Headless";
    std::string osDescription_;
    ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;  // the game is laid out landscape
    bool orientationPinned_ = false;
    InternetReachability reachability_ = InternetReachability::ViaLocalAreaNetwork;
    int sleepTimeout_ = kSleepSystemSetting;
    std::vector<std::string> openedUrls_;
    // kSystemClock while the system's clock is read.
    static constexpr int64_t kSystemClock = INT64_MIN;
    std::atomic<int64_t> setClock_{kSystemClock};
    std::atomic<bool> following_{false};
    std::atomic<int64_t> followBaseMs_{0};
    std::atomic<int64_t> runMs_{0};
    const TextMetrics* textMetrics_ = nullptr;
};

}  // namespace engine
