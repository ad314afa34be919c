/*
 * Polls the stored coin count every frame and rewrites the label only when the number differs from
 * the one last written.
 */
#include "screens/coin_balance.h"

#include "core/pref_keys.h"
#include "engine/base/console.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/text.h"

namespace snipwell {

void CoinBalance::bind(engine::TypeBuilder<CoinBalance>& t) {
    t.field("prefix", &CoinBalance::prefix);
}

void CoinBalance::start() {
    if (!getComponent<engine::Text>()) logError("the object has no Text");
    show();
}

void CoinBalance::update() {
    show();
}

void CoinBalance::show() {
    const int coins = readPref(world().prefs(), prefkey::kCoins);
    // shown_ starts at -1, so a balance of 0 still counts as a change and is written the first
    // time.
    if (coins == shown_) return;
    if (engine::Text* text = getComponent<engine::Text>()) {
        text->text = prefix + std::to_string(coins);
        shown_ = coins;
    }
}

}  // namespace snipwell
