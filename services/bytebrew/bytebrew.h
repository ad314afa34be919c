#pragma once
// The ByteBrew analytics SDK as game code calls it: static operations, as in the SDK's own API,
//   ByteBrew::NewProgressionEvent(ByteBrewProgressionTypes::Started, "Male", "Shaving");
// Each forwards to the installed ByteBrewSdk; with none installed, calls do nothing and the SDK
// reads as not initialised. Main thread only.

#include <memory>
#include <string>

#include "services/bytebrew/bytebrew_types.h"

namespace snipwell {

class ByteBrewSdk;

class ByteBrew {
public:
    ByteBrew() = delete;

    /// Starts the SDK's asynchronous initialisation.
    static void InitializeByteBrew();
    /// True once initialisation has finished successfully.
    static bool IsByteBrewInitialized();
    /// True once an initialisation call has been accepted, before it has finished.
    static bool IsInitilized();
    static void NewProgressionEvent(ByteBrewProgressionTypes type, const std::string& environment,
                                    const std::string& stage);
    static void NewProgressionEvent(ByteBrewProgressionTypes type, const std::string& environment,
                                    const std::string& stage, const std::string& value);
    static void NewCustomEvent(const std::string& eventName);
    static void NewCustomEvent(const std::string& eventName, const ByteBrewParameters& parameters);
    static void TrackAdEvent(ByteBrewAdTypes type, const std::string& adLocation, const std::string& adId,
                             const std::string& adProvider);

    /// Routes every call to `sdk` from now on (null: to nothing). Returns the one it replaces.
    static std::shared_ptr<ByteBrewSdk> install(std::shared_ptr<ByteBrewSdk> sdk);
    static ByteBrewSdk* installed();
};

/// Installs an implementation for its own lifetime and puts the previous one back after.
class ScopedByteBrew {
public:
    explicit ScopedByteBrew(std::shared_ptr<ByteBrewSdk> sdk) : previous_(ByteBrew::install(std::move(sdk))) {}
    ~ScopedByteBrew() { ByteBrew::install(std::move(previous_)); }
    ScopedByteBrew(const ScopedByteBrew&) = delete;
    ScopedByteBrew& operator=(const ScopedByteBrew&) = delete;

private:
    std::shared_ptr<ByteBrewSdk> previous_;
};

}  // namespace snipwell
