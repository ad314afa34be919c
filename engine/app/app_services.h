#pragma once
// What the game asks of the device and operating system, behind one small interface. The headless
// implementation records and simulates; the window build plugs in a desktop one.

#include <string>

namespace engine {

class Random;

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
    virtual bool quitRequested() const = 0;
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
};

}  // namespace engine
