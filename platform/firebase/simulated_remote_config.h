#pragma once
// A stand-in for Firebase Remote Config. In-app defaults; fetch and activate as two steps; a fetch
// within the cache expiration (12 hours as the layer asks) reuses the last fetched values, which
// are kept with the active ones and the recent fetch times in DATA_DIR/remote_config.json; the
// server throttles after too many fetches in its window; fetches fail offline or when the sandbox
// says so. The server's values come from a template file (see remote_config_template.h), read
// again at each server fetch so a tester's edit is served by the next one, and served for this
// device: its install id (made once, kept in the state file), first-open time (the first start
// of the stand-in on this data folder), and the version, build, platform and language given.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/firebase/remote_config_condition.h"
#include "platform/runtime/simulated_service.h"
#include "platform/runtime/state_file.h"
#include "platform/sandbox/sandbox.h"
#include "services/firebase/remote_config.h"

namespace snipwell {

class SimulatedRemoteConfig : public firebase::FirebaseRemoteConfig, public SimulatedService {
public:
    /// `templateFile`: the server's values (missing: the server serves nothing). `stateFile` empty:
    /// nothing persisted.
    SimulatedRemoteConfig(std::shared_ptr<ServiceRuntime> runtime, RemoteConfigSandbox settings,
                          std::filesystem::path templateFile, std::filesystem::path stateFile,
                          std::function<bool()> online = {}, DeviceSandbox device = {});

    void SetDefaultsAsync(const firebase::Defaults& defaults,
                          std::function<void(const firebase::TaskResult&)> onDone) override;
    void FetchAsync(std::chrono::seconds cacheExpiration,
                    std::function<void(const firebase::TaskResult&)> onDone) override;
    void ActivateAsync(std::function<void(const firebase::TaskResult&, bool activated)> onDone) override;
    firebase::ConfigValue GetValue(const std::string& key) const override;
    std::vector<std::string> Keys() const override;
    firebase::ConfigInfo Info() const override { return info_; }

    RemoteConfigSandbox& settings() { return settings_; }
    /// The server's template, read again at each server fetch (a tester may point it elsewhere).
    const std::filesystem::path& templateFile() const { return template_; }
    void setTemplateFile(std::filesystem::path file) { template_ = std::move(file); }
    /// How many fetches reached the server (tests).
    int serverFetches() const { return serverFetches_; }
    /// What the server is told about this install.
    const RemoteConfigDevice& device() const { return device_; }

private:
    void save();
    void finish(const std::string& callback, std::function<void(const firebase::TaskResult&)> cb,
                firebase::TaskResult result, Params p);

    RemoteConfigSandbox settings_;
    std::filesystem::path template_;
    StateFile file_;
    std::function<bool()> online_;
    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> fetched_;
    std::map<std::string, std::string> active_;
    bool hasFetched_ = false;
    std::vector<int64_t> recentFetches_;  // server fetch times, ms since the epoch
    firebase::ConfigInfo info_;
    int serverFetches_ = 0;
    RemoteConfigDevice device_;
    // Conditions already reported as unevaluable, by name and expression.
    std::set<std::string> reported_;
};

}  // namespace snipwell
