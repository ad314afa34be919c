#pragma once
// How the layer's log lines write numbers: reals with up to 15 significant digits and no trailing
// zeros ("2", "0.5", "-3569.999"), flags as "True" / "False".

#include <cstdio>
#include <string>

namespace vantrel {

inline std::string realText(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

inline const char* flagText(bool value) {
    return value ? "True" : "False";
}

}  // namespace vantrel
