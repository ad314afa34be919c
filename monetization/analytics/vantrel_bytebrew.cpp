/*
 * Forwards custom, ad and level events to ByteBrew's static functions. initByteBrew() has to come
 * first: the other methods ask IsByteBrewInitialized() on each call and drop the event while it is
 * false, with no queue to send it later. Ad events differ by ad type and level events by
 * progression type; the rest is passed through as given.
 */
#include "monetization/analytics/vantrel_bytebrew.h"

#include "engine/base/console.h"
#include "engine/core/world.h"
#include "monetization/core/layer_host.h"
#include "monetization/core/log_text.h"
#include "services/bytebrew/bytebrew.h"

namespace vantrel {

using snipwell::ByteBrew;
using snipwell::ByteBrewAdTypes;
using snipwell::ByteBrewProgressionTypes;

Vantrel_ByteBrew& Vantrel_ByteBrew::Instance() {
    static Vantrel_ByteBrew bridge;  // stateless: nothing to reset between runs
    return bridge;
}

// The two flags are printed without a space between them: "Is byte bre Init TrueFalse" means
// IsInitilized() was true and IsByteBrewInitialized(), the one the other methods check, was still
// false.
void Vantrel_ByteBrew::initByteBrew() {
    ByteBrew::InitializeByteBrew();
    // Straight to the console: this line is written whatever the layer's logging switch says.
    if (LayerHost* facade = LayerHost::current())
        facade->hostWorld().console().info(std::string("Is byte bre Init ") + flagText(ByteBrew::IsInitilized()) +
                                           flagText(ByteBrew::IsByteBrewInitialized()));
}

void Vantrel_ByteBrew::logSimpleEvent(const std::string& eventname) {
    if (ByteBrew::IsByteBrewInitialized()) ByteBrew::NewCustomEvent(eventname);
}

void Vantrel_ByteBrew::logParametierizedEvent(const std::string& eventname, const std::string& paramName,
                                              const std::string& value) {
    if (ByteBrew::IsByteBrewInitialized()) ByteBrew::NewCustomEvent(eventname, {{paramName, value}});
}

// reportMaxPaid() sends medium rectangles here, so they count as the Banner type.
void Vantrel_ByteBrew::trackBannerAd(const std::string& adLocation, const std::string& AdID,
                                     const std::string& adProvider) {
    if (ByteBrew::IsByteBrewInitialized())
        ByteBrew::TrackAdEvent(ByteBrewAdTypes::Banner, adLocation, AdID, adProvider);
}

void Vantrel_ByteBrew::trackInterAd(const std::string& adLocation, const std::string& AdID,
                                    const std::string& adProvider) {
    if (ByteBrew::IsByteBrewInitialized())
        ByteBrew::TrackAdEvent(ByteBrewAdTypes::Interstitial, adLocation, AdID, adProvider);
}

// reportAdmobPaid() sends rewarded interstitials here, so they count as the Reward type.
void Vantrel_ByteBrew::trackRVAd(const std::string& adLocation, const std::string& AdID,
                                 const std::string& adProvider) {
    if (ByteBrew::IsByteBrewInitialized())
        ByteBrew::TrackAdEvent(ByteBrewAdTypes::Reward, adLocation, AdID, adProvider);
}

// The fixed location is what tells these events apart from interstitials, which share their ad
// type.
void Vantrel_ByteBrew::trackOpenAd(const std::string& AdID, const std::string& adProvider) {
    if (ByteBrew::IsByteBrewInitialized())
        ByteBrew::TrackAdEvent(ByteBrewAdTypes::Interstitial, "OpenAd", AdID, adProvider);
}

// The level number travels as text under the fixed name "LevelNo": mode "Easy" and level "7" give
// Started, "Easy", "LevelNo", "7".
void Vantrel_ByteBrew::levelStarted(const std::string& mode, const std::string& levelNo) {
    if (ByteBrew::IsByteBrewInitialized())
        ByteBrew::NewProgressionEvent(ByteBrewProgressionTypes::Started, mode, "LevelNo", levelNo);
}

void Vantrel_ByteBrew::levelCompleted(const std::string& mode, const std::string& levelNo) {
    if (ByteBrew::IsByteBrewInitialized())
        ByteBrew::NewProgressionEvent(ByteBrewProgressionTypes::Completed, mode, "LevelNo", levelNo);
}

// Same shape as the other two level events; nothing here checks that a start was sent before.
void Vantrel_ByteBrew::levelFailed(const std::string& mode, const std::string& levelNo) {
    if (ByteBrew::IsByteBrewInitialized())
        ByteBrew::NewProgressionEvent(ByteBrewProgressionTypes::Failed, mode, "LevelNo", levelNo);
}

}  // namespace vantrel
