#pragma once
// A stand-in for Firebase Analytics. It applies the service's naming rules and answers as the
// service does, never throwing: an event with a bad name is dropped, a bad parameter (bad name,
// text longer than 100 characters, beyond the 25th) is dropped from its event, and each such
// error is recorded. Accepted events are appended to DATA_DIR/analytics_pending.jsonl at once and
// stay there until a simulated upload (every few seconds while online) takes them, so a crash
// loses at most the event being written. The file is a data file: one that cannot be read (not a
// regular file, a link out of the folder, larger than data_limits::kPendingFile) is moved aside
// with one console line and storing starts anew; lines that hold no event (longer than
// data_limits::kPendingLine, nested too deep, not an object naming an event) are skipped with one.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/data_file.h"

#include "platform/runtime/simulated_service.h"
#include "platform/sandbox/sandbox.h"
#include "services/firebase/firebase_analytics.h"

namespace snipwell {

class SimulatedAnalytics : public firebase::FirebaseAnalytics, public SimulatedService {
public:
    /// `pendingFile` empty: pending events are kept in memory only.
    SimulatedAnalytics(std::shared_ptr<ServiceRuntime> runtime, AnalyticsSandbox settings,
                       std::filesystem::path pendingFile, std::function<bool()> online = {});
    ~SimulatedAnalytics() override;

    using FirebaseAnalytics::LogEvent;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::vector<firebase::Parameter>& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetUserId(const std::string& userId) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;

    /// Why a name breaks the rules ("" when it is fine). `event` applies the reserved event names.
    static std::string nameError(const std::string& name, bool event);

    struct Logged {
        std::string name;
        nlohmann::ordered_json parameters;
    };
    /// Events accepted this run, in order (tests).
    const std::vector<Logged>& logged() const { return logged_; }
    /// Every rule broken this run, as "name: reason".
    const std::vector<std::string>& errors() const { return errors_; }
    size_t pendingCount() const { return pending_; }
    size_t uploadedCount() const { return uploaded_; }
    AnalyticsSandbox& settings() { return settings_; }

    /// What the text of a pending-events file holds: the events still due, and the non-empty
    /// lines that hold none.
    struct StoredEvents {
        size_t events = 0;
        size_t skipped = 0;
    };
    static StoredEvents readStoredEvents(std::string_view text);

private:
    void store(const nlohmann::ordered_json& event);
    void scheduleUpload();
    void upload();
    /// Opens the pending file, taking the events a previous run left there.
    void openStore();

    AnalyticsSandbox settings_;
    std::filesystem::path file_;
    std::function<bool()> online_;
    engine::DataFile out_;
    /// Checked before the next event: at open, and after a write that may have left part of a line.
    bool checkTail_ = true;
    bool collection_ = true;
    size_t pending_ = 0;
    size_t uploaded_ = 0;
    ServiceRuntime::TimerId uploadTimer_ = 0;
    std::vector<Logged> logged_;
    std::vector<std::string> errors_;
};

}  // namespace snipwell
