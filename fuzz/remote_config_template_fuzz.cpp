// Fuzzes the Remote Config template: any bytes give the values that can be served (with the rest
// named) and those values read in every type; never a crash, a leak or undefined behaviour.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/firebase/remote_config_template.h"
#include "services/firebase/remote_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> errors;
    const snipwell::RemoteConfigTemplate t =
        snipwell::parseRemoteConfigTemplate(std::string_view(reinterpret_cast<const char*>(data), size), errors);
    for (const auto& [key, text] : t.values) {
        const snipwell::firebase::ConfigValue v{text, snipwell::firebase::ValueSource::RemoteValue};
        (void)v.BooleanValue();
        (void)v.LongValue();
        (void)v.DoubleValue();
    }
    return 0;
}
