#pragma once
// What the sandbox panel changes while the game runs, as a --sandbox file would set it: the
// connection, each network's fill rate and forced load and show errors (the networks' own codes),
// the thread callbacks arrive on, a fault on the ad networks' callbacks, the consent status an
// update settles on and a consent reset, and the server's remote values, fetched again past the
// device's cache (the server's throttling still applies). Each change goes to the live services
// at once and to the event log (service "sandbox", kind "panel", the setting's path in the
// sandbox file as the event), and into a Sandbox that save() writes as a file that reproduces it.
//
// Main thread only; a fetch's answer from another thread is handed back through the world's
// main-thread queue.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/sandbox/sandbox.h"

namespace engine {
class MainThreadQueue;
}

namespace snipwell {

class SimulatedPlatform;

class SandboxControls {
public:
    enum class Id {
        Connection,
        AdmobFill,
        AdmobLoadError,
        AdmobShowError,
        MaxFill,
        MaxLoadError,
        MaxShowError,
        Thread,
        Fault,
        FaultChance,
        ConsentStatus,
        ConsentReset,
        RemoteKey,
        RemoteValue,
        RemoteFetch,
        Save,
    };
    struct Control {
        Id id;
        std::string label;
        std::string value;
        /// Enter runs it (a reset, a fetch, a save); the others step through their choices.
        bool action = false;
    };

    /// `initial`: the sandbox the run was started with. The panel's files go into `dataDir`.
    SandboxControls(SimulatedPlatform& platform, Sandbox initial, std::filesystem::path dataDir,
                    std::shared_ptr<engine::MainThreadQueue> queue);
    ~SandboxControls();
    SandboxControls(const SandboxControls&) = delete;
    SandboxControls& operator=(const SandboxControls&) = delete;

    std::vector<Control> controls() const;
    /// The next (+1) or previous (-1) choice of a setting; an action runs on either.
    void step(Id id, int direction);
    /// Enter on a control: runs an action, steps a setting forward.
    void activate(Id id);

    /// Reads the server's template again (the panel opening), unless it is the panel's own copy.
    void reloadTemplate();

    /// The sandbox the run's changes amount to.
    const Sandbox& sandbox() const { return sandbox_; }
    /// Where save() writes: DATA_DIR/sandbox-panel.json.
    std::filesystem::path saveFile() const { return dataDir_ / "sandbox-panel.json"; }
    /// What the last action said ("Saved to ...", "Fetch: throttled"), for the panel to show.
    const std::string& status() const { return status_; }
    /// Goes up with every change the panel must redraw for.
    uint64_t version() const { return version_; }

private:
    struct RemoteParameter {
        std::string key;
        std::string type;  ///< BOOLEAN, NUMBER, STRING, JSON
        nlohmann::ordered_json* node = nullptr;
    };
    void changed(const std::string& setting, nlohmann::ordered_json value);
    void setStatus(std::string status);
    void adoptSavedFault();
    void applyNetwork(bool max);
    void applySteering();
    void readTemplate();
    std::string remoteValue(const RemoteParameter& p) const;
    void editRemote(int direction);
    void fetchAgain();
    void save();

    SimulatedPlatform& platform_;
    Sandbox sandbox_;
    std::filesystem::path dataDir_;
    std::shared_ptr<engine::MainThreadQueue> queue_;
    std::string status_;
    uint64_t version_ = 1;
    // The panel's own fault on the ad networks (none, duplicate, late, lost) and its chance.
    int fault_ = 0;
    int faultChance_ = 0;
    /// The ad networks' fault rules of the run's file, which the panel's rule is added to.
    std::vector<FaultRule> fileFaults_[2];
    nlohmann::ordered_json template_;
    std::vector<RemoteParameter> remote_;
    size_t remoteAt_ = 0;
    std::string templateProblem_;
    /// Answers that come after the panel is gone find it gone.
    std::shared_ptr<SandboxControls*> self_;
};

}  // namespace snipwell
