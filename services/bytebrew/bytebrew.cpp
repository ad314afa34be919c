/*
 * Forwards the static ByteBrew calls to one shared implementation held in a single slot. Each call
 * looks the slot up afresh, so a swap through install takes effect from the next call, and an
 * empty slot turns events into no-ops and state queries into false.
 */
#include "services/bytebrew/bytebrew.h"

#include "engine/core/process_state.h"
#include "services/bytebrew/bytebrew_sdk.h"

namespace snipwell {

namespace {
std::shared_ptr<ByteBrewSdk>& current() {
    static engine::ProcessValue<std::shared_ptr<ByteBrewSdk>> sdk{nullptr};
    return *sdk;
}
}  // namespace

void ByteBrew::InitializeByteBrew() {
    if (auto& sdk = current()) sdk->initialize();
}

bool ByteBrew::IsByteBrewInitialized() {
    const auto& sdk = current();
    return sdk && sdk->isInitialized();
}

bool ByteBrew::IsInitilized() {
    const auto& sdk = current();
    return sdk && sdk->isInitializationStarted();
}

void ByteBrew::NewProgressionEvent(ByteBrewProgressionTypes type, const std::string& environment,
                                   const std::string& stage, const std::string& value) {
    if (auto& sdk = current()) sdk->newProgressionEvent(type, environment, stage, value);
}

void ByteBrew::TrackAdEvent(ByteBrewAdTypes type, const std::string& adLocation, const std::string& adId,
                            const std::string& adProvider) {
    if (auto& sdk = current()) sdk->trackAdEvent(type, adLocation, adId, adProvider);
}

void ByteBrew::NewProgressionEvent(ByteBrewProgressionTypes type, const std::string& environment,
                                   const std::string& stage) {
    // Forwarded to its own overload rather than with an empty value, so the implementation can
    // tell a missing value from an empty one.
    if (auto& sdk = current()) sdk->newProgressionEvent(type, environment, stage);
}

void ByteBrew::NewCustomEvent(const std::string& eventName) {
    NewCustomEvent(eventName, {});
}

void ByteBrew::NewCustomEvent(const std::string& eventName, const ByteBrewParameters& parameters) {
    if (auto& sdk = current()) sdk->newCustomEvent(eventName, parameters);
}

// Ownership of the old implementation passes to the caller, which may hand it back later, as
// ScopedByteBrew does in its destructor; discarding the result can destroy it.
std::shared_ptr<ByteBrewSdk> ByteBrew::install(std::shared_ptr<ByteBrewSdk> sdk) {
    std::shared_ptr<ByteBrewSdk> previous = std::move(current());
    current() = std::move(sdk);
    return previous;
}

// Borrowed pointer, null when nothing is installed; it doesn't keep the implementation alive
// across a later install.
ByteBrewSdk* ByteBrew::installed() {
    return current().get();
}

}  // namespace snipwell
