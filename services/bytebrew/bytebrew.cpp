#include "services/bytebrew/bytebrew.h"

#include "services/bytebrew/bytebrew_sdk.h"

namespace snipwell {

namespace {
std::shared_ptr<ByteBrewSdk>& current() {
    static std::shared_ptr<ByteBrewSdk> sdk;
    return sdk;
}
}  // namespace

void ByteBrew::InitializeByteBrew() {
    if (auto& sdk = current()) sdk->initialize();
}

bool ByteBrew::IsByteBrewInitialized() {
    const auto& sdk = current();
    return sdk && sdk->isInitialized();
}

void ByteBrew::NewProgressionEvent(ByteBrewProgressionTypes type, const std::string& environment,
                                   const std::string& stage) {
    if (auto& sdk = current()) sdk->newProgressionEvent(type, environment, stage);
}

void ByteBrew::NewCustomEvent(const std::string& eventName) {
    NewCustomEvent(eventName, {});
}

void ByteBrew::NewCustomEvent(const std::string& eventName, const ByteBrewParameters& parameters) {
    if (auto& sdk = current()) sdk->newCustomEvent(eventName, parameters);
}

std::shared_ptr<ByteBrewSdk> ByteBrew::install(std::shared_ptr<ByteBrewSdk> sdk) {
    std::shared_ptr<ByteBrewSdk> previous = std::move(current());
    current() = std::move(sdk);
    return previous;
}

ByteBrewSdk* ByteBrew::installed() {
    return current().get();
}

void ByteBrew::runMainThreadWork(double unscaledNow) {
    // A copy: the work may install another implementation.
    if (std::shared_ptr<ByteBrewSdk> sdk = current()) sdk->onFrame(unscaledNow);
}

}  // namespace snipwell
