// Fuzzes the asset-manifest reader: any bytes give either one fatal message and no entries, or
// entries with usable sizes and lengths plus one message per skipped entry; never a crash, a
// stack overflow or a hang.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/assets/manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const engine::Manifest m =
        engine::parseManifest(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    if (!m.fatal.empty()) {
        if (!m.sprites.empty() || !m.clips.empty() || !m.errors.empty()) std::abort();
        if (m.fatal.rfind("asset manifest 'fuzz.json': ", 0) != 0) std::abort();
        return 0;
    }
    for (const engine::Sprite& s : m.sprites)
        if (!(s.pixelSize.x > 0 && s.pixelSize.y > 0 && s.pixelsPerUnit > 0) || !std::isfinite(s.pixelSize.x) ||
            !std::isfinite(s.pixelSize.y) || !std::isfinite(s.pixelsPerUnit))
            std::abort();
    for (const engine::AudioClip& c : m.clips)
        if (!(c.seconds >= 0) || !std::isfinite(c.seconds)) std::abort();
    for (const std::string& e : m.errors)
        if (e.rfind("asset manifest 'fuzz.json': ", 0) != 0) std::abort();
    return 0;
}
