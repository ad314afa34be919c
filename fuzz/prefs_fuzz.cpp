// Arbitrary bytes as the text of a prefs file: reading never crashes, a text that is unusable as a
// whole yields no values, and whatever values it yields write back and read back unchanged.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/prefs/prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::Prefs;
    const Prefs::Parsed parsed = Prefs::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed.error.empty() && (!parsed.values.empty() || !parsed.badEntries.empty())) std::abort();

    const std::string written = Prefs::serialize(parsed.values);
    const Prefs::Parsed reread = Prefs::parse(written);
    if (!reread.error.empty() || !reread.badEntries.empty() || reread.values != parsed.values) std::abort();
    if (Prefs::serialize(reread.values) != written) std::abort();
    return 0;
}
