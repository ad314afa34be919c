#pragma once
// What the game asks of the device and operating system, behind one small interface. The headless
// implementation records and simulates; the window build plugs in a desktop one.

#include <cstdint>
#include <string>

namespace engine {

class Random;
class TextMetrics;

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };
enum class InternetReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

/// Screen sleep timeout values with a special meaning.
inline constexpr int kSleepNever = -1;
inline constexpr int kSleepSystemSetting = -2;

class AppServices {
public:
    virtual ~AppServices() = default;

    /// Asks the application to end after the current frame.
    virtual void quit() = 0;
    /// The same, ending the process with `exitStatus` (non-zero: the run failed). Saved
    /// preferences are flushed as on any other end of the run.
    virtual void quitWithStatus(int exitStatus) = 0;
    virtual bool quitRequested() const = 0;
    /// The status the process ends with: 0 unless quitWithStatus asked for another.
    virtual int exitStatus() const = 0;
    /// Hands a link to the system (browser, store, mail). Returns false when refused.
    virtual bool openUrl(const std::string& url) = 0;

    virtual std::string version() const = 0;
    virtual std::string deviceModel() const = 0;
    virtual std::string osDescription() const = 0;

    virtual ScreenOrientation orientation() const = 0;
    virtual void setOrientation(ScreenOrientation o) = 0;
    virtual InternetReachability internetReachability() const = 0;
    virtual int sleepTimeout() const = 0;
    virtual void setSleepTimeout(int seconds) = 0;

    virtual Random& random() = 0;
    /// How texts are measured: in the font they are drawn with.
    virtual const TextMetrics& textMetrics() const = 0;

    /// UTC wall-clock time in milliseconds since 1970-01-01 00:00 UTC. It jumps when the user or
    /// the network sets the clock, backwards too: keep game timing on World::time, and read a
    /// negative gap between two readings as a clock set back, not as time gone by.
    virtual int64_t utcMilliseconds() const = 0;
    double utcSeconds() const { return static_cast<double>(utcMilliseconds()) / 1000.0; }
};

}  // namespace engine
