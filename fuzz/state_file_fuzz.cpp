// Fuzzes the files the simulated services keep in the data folder: any bytes as consent.json,
// remote_config.json and analytics_pending.jsonl are read (or refused and moved aside), and the
// services then run with what they took for a while: never a crash, a hang or undefined
// behaviour (the stored times go into time arithmetic).

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "engine/base/console.h"
#include "platform/firebase/simulated_analytics.h"
#include "platform/firebase/simulated_remote_config.h"
#include "platform/googlemobileads/simulated_consent.h"
#include "platform/runtime/service_runtime.h"
#include "platform/runtime/state_file.h"
#include "services/clock/utc_clock.h"

namespace {

namespace fs = std::filesystem;

/// A scratch folder for the files, removed when the fuzzer ends.
struct Folder {
    Folder() {
        // In memory where there is such a folder: the services sync what they save.
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "snipwell-state-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path = pattern;
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

const fs::path& folder() {
    static const Folder dir;
    return dir.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    nlohmann::json state;
    const std::string problem = snipwell::StateFile::problemWith(text, state);
    if (!state.is_object() || (!problem.empty() && !state.empty())) std::abort();
    const auto stored = snipwell::SimulatedAnalytics::readStoredEvents(text);
    size_t lines = 0;
    for (char c : text) lines += c == '\n';
    if (stored.events + stored.skipped > lines + 1) std::abort();

    const fs::path& dir = folder();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
    for (const char* name : {"consent.json", "remote_config.json", "analytics_pending.jsonl"})
        std::ofstream(dir / name, std::ios::binary) << text;

    engine::Console console;
    console.setEcho(false);
    auto runtime =
        snipwell::ServiceRuntime::standalone(nullptr, console, std::make_shared<snipwell::ManualUtcClock>(), size);
    snipwell::SimulatedConsent consent(runtime, {}, dir / "consent.json");
    snipwell::SimulatedRemoteConfig remote(runtime, {}, "", dir / "remote_config.json");
    snipwell::AnalyticsSandbox analyticsSettings;
    analyticsSettings.uploadIntervalSeconds = 1;
    snipwell::SimulatedAnalytics analytics(runtime, analyticsSettings, dir / "analytics_pending.jsonl");
    consent.Update({}, {});
    remote.FetchAsync(std::chrono::hours(12), {});
    analytics.LogEvent("level_start");
    for (int step = 0; step < 5; ++step) runtime->advanceTo(runtime->now() + 1.0);
    remote.FetchAsync(std::chrono::seconds(0), {});
    runtime->advanceTo(runtime->now() + 1.0);
    return 0;
}
