/*
 * Reads and writes preferences through PrefKey, so callers need not repeat a key's default.
 */
#include "core/pref_keys.h"

#include "engine/prefs/prefs.h"

namespace snipwell {

int32_t readPref(const engine::Prefs& prefs, PrefKey key) {
    return prefs.getInt(key.key, key.defaultValue);
}

void writePref(engine::Prefs& prefs, PrefKey key, int32_t value) {
    prefs.setInt(key.key, value);
}

}  // namespace snipwell
