/*
 * Ties each screen component class to a string name in the engine's type registry, the kind of
 * name that scene data gives as a button binding's "component". It adds to the registry it is
 * handed and keeps nothing itself.
 */
#include "screens/register_screen_types.h"

#include "engine/reflect/type_registry.h"
#include "screens/adsenabledisable.h"
#include "screens/att_dialog.h"
#include "screens/bg_check.h"
#include "screens/coin_balance.h"
#include "screens/custom_att.h"
#include "screens/customer_portrait.h"
#include "screens/daily_notification.h"
#include "screens/dummy_bar_loaded.h"
#include "screens/empty_star_model.h"
#include "screens/href_manager.h"
#include "screens/idle_offer.h"
#include "screens/init_vantrel.h"
#include "screens/item_selection_script.h"
#include "screens/legal_links.h"
#include "screens/loading_bar_controller.h"
#include "screens/my_state_tmer.h"
#include "screens/no_internet_dialog.h"
#include "screens/play_for_seconds.h"
#include "screens/rate_us_manager.h"
#include "screens/rate_us_orientation_manager.h"
#include "screens/rewarded_video_manger.h"
#include "screens/scene_switch.h"
#include "screens/splash_manage.h"
#include "screens/stay_on_top.h"
#include "screens/ui_level_selection.h"
#include "screens/ui_main_menu.h"
#include "screens/uin_controller.h"

namespace snipwell {

// A new screen component needs its include above and a line here. Class and string are separate:
// when a class is renamed in C++, the string has to stay as it is, or the scenes that use it must
// change too.
void registerScreenTypes(engine::TypeRegistry& registry) {
    registry.add<UINController>("UINController");
    registry.add<PlayForSeconds>("PlayForSeconds");
    registry.add<SceneSwitch>("SceneSwitch");
    registry.add<SplashManage>("SplashManage");
    // Unusual spellings, such as the underscore here or "MyStateTmer" below, are part of the
    // registered names and must be kept.
    registry.add<Init_Vantrel>("Init_Vantrel");
    registry.add<LoadingBarController>("LoadingBarController");
    registry.add<BgCheck>("BgCheck");
    registry.add<DummyBarLoaded>("DummyBarLoaded");
    registry.add<UIMainMenu>("UIMainMenu");
    registry.add<ItemSelectionScript>("ItemSelectionScript");
    registry.add<UILevelSelection>("UILevelSelection");
    // This type and MyStateTmer work as a pair: the first holds the second's countdown while a
    // video is up, and the second calls OnNo on the first when the countdown ends.
    registry.add<RewardedVideoManger>("RewardedVideoManger");
    registry.add<MyStateTmer>("MyStateTmer");
    registry.add<LegalLinks>("LegalLinks");
    registry.add<CoinBalance>("CoinBalance");
    registry.add<IdleOffer>("IdleOffer");
    registry.add<NoInternetDialog>("NoInternetDialog");
    registry.add<ATTDialog>("ATTDialog");
    registry.add<CustomATT>("CustomATT");
    // Two types with similar names: this one picks the dialog's layout, while RateUSManager, with
    // a capital S, handles the stars and the close button.
    registry.add<RateUsOrientationManager>("RateUsOrientationManager");
    registry.add<RateUSManager>("RateUSManager");
    registry.add<EmptyStarModel>("EmptyStarModel");
    registry.add<HrefManager>("HrefManager");
    registry.add<DailyNotification>("DailyNotification");
    registry.add<StayOnTop>("StayOnTop");
    registry.add<CustomerPortrait>("CustomerPortrait");
    registry.add<Adsenabledisable>("Adsenabledisable");
}

}  // namespace snipwell
