#pragma once
// What the game needs of the ByteBrew analytics SDK, as an interface: the static ByteBrew facade
// forwards to the one installed implementation (the simulated one on the desktop).

#include <string>

#include "services/bytebrew/bytebrew_types.h"

namespace snipwell {

class ByteBrewSdk {
public:
    virtual ~ByteBrewSdk() = default;

    /// Starts initialising; the result arrives later, on the main thread (see onFrame).
    virtual void initialize() = 0;
    /// Whether initialisation has finished successfully.
    virtual bool isInitialized() const = 0;
    virtual void newProgressionEvent(ByteBrewProgressionTypes type, const std::string& environment,
                                     const std::string& stage) = 0;
    virtual void newCustomEvent(const std::string& eventName, const ByteBrewParameters& parameters) = 0;

    /// The SDK's main-thread work (finishing initialisation, callbacks), run once per frame at a
    /// fixed point by ByteBrewPump; `unscaledNow` is the frame's unscaled time in seconds.
    virtual void onFrame(double unscaledNow) = 0;
};

}  // namespace snipwell
