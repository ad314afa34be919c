#pragma once
// The layer's bridge to ByteBrew: custom, ad and progression events. Every call but the start is
// skipped while ByteBrew has not finished initialising. Holds no state; main thread only.

#include <string>

namespace vantrel {

class Vantrel_ByteBrew {
public:
    /// The one bridge, made on first use.
    static Vantrel_ByteBrew& Instance();

    /// Starts ByteBrew and writes its two readiness flags straight to the console.
    void initByteBrew();
    void logSimpleEvent(const std::string& eventname);
    void logParametierizedEvent(const std::string& eventname, const std::string& paramName, const std::string& value);
    void trackBannerAd(const std::string& adLocation, const std::string& AdID, const std::string& adProvider);
    void trackInterAd(const std::string& adLocation, const std::string& AdID, const std::string& adProvider);
    void trackRVAd(const std::string& adLocation, const std::string& AdID, const std::string& adProvider);
    /// An interstitial-type ad event at location "OpenAd".
    void trackOpenAd(const std::string& AdID, const std::string& adProvider);
    void levelStarted(const std::string& mode, const std::string& levelNo);
    void levelCompleted(const std::string& mode, const std::string& levelNo);
    void levelFailed(const std::string& mode, const std::string& levelNo);
};

}  // namespace vantrel
