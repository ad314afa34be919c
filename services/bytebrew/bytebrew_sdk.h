#pragma once
// What the game needs of the ByteBrew analytics SDK, as an interface: the static ByteBrew facade
// forwards to the one installed implementation (the simulated one on the desktop).

#include <string>

#include "services/bytebrew/bytebrew_types.h"

namespace snipwell {

class ByteBrewSdk {
public:
    virtual ~ByteBrewSdk() = default;

    /// Starts initialising; the result arrives later, on the main thread at the frame's service point.
    virtual void initialize() = 0;
    /// Whether an initialisation call has been accepted (the SDK's IsInitilized flag).
    virtual bool isInitializationStarted() const = 0;
    /// Whether initialisation has finished successfully.
    virtual bool isInitialized() const = 0;
    virtual void newProgressionEvent(ByteBrewProgressionTypes type, const std::string& environment,
                                     const std::string& stage) = 0;
    virtual void newProgressionEvent(ByteBrewProgressionTypes type, const std::string& environment,
                                     const std::string& stage, const std::string& value) = 0;
    virtual void newCustomEvent(const std::string& eventName, const ByteBrewParameters& parameters) = 0;
    virtual void trackAdEvent(ByteBrewAdTypes type, const std::string& adLocation, const std::string& adId,
                              const std::string& adProvider) = 0;
};

}  // namespace snipwell
