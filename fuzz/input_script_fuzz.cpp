// Fuzzes the input-script reader: any bytes either give events in time order with finite positions,
// or one error line naming the script and a line; never a crash, a stack overflow or a hang.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/input/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const engine::InputScriptParse parsed =
        engine::parseInputScript(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.jsonl");
    if (!parsed.ok()) {
        if (!parsed.script.events.empty()) std::abort();
        if (parsed.error.rfind("input script 'fuzz.jsonl' line ", 0) != 0) std::abort();
        return 0;
    }
    double last = 0.0;
    for (const engine::ScriptEvent& e : parsed.script.events) {
        if (!(e.at >= last) || e.line < 1) std::abort();
        last = e.at;
        if (!std::isfinite(e.pixels.x) || !std::isfinite(e.pixels.y) || !(e.seconds >= 0.0)) std::abort();
        for (const engine::ScriptPoint& p : e.through)
            if (p.path.empty() && (!std::isfinite(p.pixels.x) || !std::isfinite(p.pixels.y))) std::abort();
    }
    return 0;
}
